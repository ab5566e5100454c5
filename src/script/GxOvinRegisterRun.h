// Runs the register form of the top frame's opcode list, which must stand at
// its start: 1 when it ran to its end (or a builtin left the frame), 0 on
// error, as the stack form answers.
#pragma once

class GxOvin;
class GxOvinBuiltinBase;
class GxOvinScriptEntity;
class GxOvinWorker;
struct GxOvinRegisterProgram;

int GxOvinRunRegisterProgram(const GxOvinRegisterProgram& program, GxOvinBuiltinBase* builtin,
                             GxOvinScriptEntity* entity, GxOvin& ovin, GxOvinWorker& worker, bool warn);
