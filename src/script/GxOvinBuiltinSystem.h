// The system builtins the script folder answers by itself: the random
// generator, the save folder, the debug flag, the current and previous
// sequence, the jump to the title and those that read or change the game
// state. Without a task manager the sequence builtins, and without a game
// state the game-data builtins, report that the host lacks them.
#pragma once

#include <random>

#include "script/GxOvinSystemContext.h"

class GxOvinBuiltinTable;

// The handlers read `context` and draw from `random` when called, so both
// must outlive the table.
void GxOvinRegisterSystemBuiltins(GxOvinBuiltinTable& table, const GxOvinSystemContext& context,
                                  std::mt19937_64& random);
// Those of them that read or change the current game state.
void GxOvinRegisterGameDataBuiltins(GxOvinBuiltinTable& table);
