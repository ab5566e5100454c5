// What the screens' folder adds to the engine at start-up: each screen puts
// its sequence into the registry, which the core then creates under the root
// task in registration order, and the builtin groups that drive the screens
// put their handlers into the script dispatcher's table.
#pragma once

class GxSequenceRegistry;
class GxOvinBuiltinTable;
class GxTaskManage;

void GxRegisterSequences(GxSequenceRegistry& registry);
// The handlers find the screens they act on through `manage`.
void GxRegisterSeqBuiltins(GxOvinBuiltinTable& table, GxTaskManage& manage);
