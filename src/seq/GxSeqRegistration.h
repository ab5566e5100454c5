// What the screens' folder adds to the engine at start-up: each screen puts
// its sequence into the registry, which the core then creates under the root
// task in registration order, and the builtin groups that drive the screens
// put their handlers into the script dispatcher's table.
#pragma once

class GxGame;
class GxSequenceRegistry;
class GxOvinBuiltinTable;

// Every screen is made with the game it shows.
void GxRegisterSequences(GxSequenceRegistry& registry, GxGame& game);
// The handlers act on `game`, and find the screens through its task tree.
void GxRegisterSeqBuiltins(GxOvinBuiltinTable& table, GxGame& game);
