// The system builtins the script folder answers by itself: the random
// generator, the save folder, the debug flag, the current and previous
// sequence, the jump to the title and the passed-label check. Without a task
// manager the sequence builtins report that the host lacks them.
#pragma once

#include <random>

#include "script/GxOvinSystemContext.h"

class GxOvinBuiltinTable;

// The handlers read `context` and draw from `random` when called, so both
// must outlive the table.
void GxOvinRegisterSystemBuiltins(GxOvinBuiltinTable& table, const GxOvinSystemContext& context,
                                  std::mt19937_64& random);
