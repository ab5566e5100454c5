// Evaluating expressions: compile the tokens at a position into the top
// frame's opcode list, then run the list on the worker's value stack.
#pragma once

class GxOvin;
class GxOvinBuiltinBase;
class GxOvinRunPos;
class GxOvinScriptEntity;
class GxOvinVariable;
class GxOvinWorker;

// `result` (optional) receives the single value left on the stack, or Null.
// `end` (optional) receives the position where the expression ended; it is
// written before the opcodes run. False (error stop set) on any error.
bool Eval_Token(GxOvin& ovin, GxOvinVariable* result, GxOvinBuiltinBase* builtin, GxOvinWorker* worker,
                const GxOvinRunPos& start, GxOvinRunPos* end, bool warn);
// Runs the top frame's opcode list from its opcode position: 1 when it ran
// to its end (or a builtin left the frame), 0 on error.
int Exec_Opcode(GxOvinBuiltinBase* builtin, GxOvinScriptEntity* entity, GxOvin& ovin, GxOvinWorker* worker,
                bool warn);
