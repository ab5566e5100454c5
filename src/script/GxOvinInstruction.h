// One opcode of an opcode list with its operands read out, as the runner
// executes it. A list the compiler made is read out once, when it is
// cached; a list from a saved game is read one opcode at a time as it runs,
// with the checks that a damaged list needs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/GxOvinVariable.h"

struct GxOvinInstruction {
    int32_t opcode = 0;
    // Where the opcode stands in its list, and how many entries it takes
    // with its operands.
    int32_t pc = 0;
    int32_t width = 1;
    // The pushed value, or a builtin's index; null when the list ends first.
    const GxOvinVariable* value = nullptr;
    // Assignments and increments: OPC_ALTER_VAR or OPC_ALTER_VARARY; 0 when
    // the marker is missing or is something else.
    int32_t marker = 0;
    // A variable's or builtin's name; `hasName` is false when the list ends
    // before it.
    std::u16string_view name;
    bool hasName = false;
};

enum class GxOvinDecodeResult { Ok, NotOpcode, BadOpcode };

// Reads the instruction at `pc` (inside `list`). A name operand that is not
// a text is converted into `storage`, which the name then points into.
GxOvinDecodeResult GxOvinDecodeInstruction(const std::vector<GxOvinVariable>& list, int32_t pc,
                                           GxOvinInstruction& out, std::u16string& storage);

// Every instruction of a list, in order; empty when any of them is broken or
// needs a converted name, so such a list is always read as it runs.
std::vector<GxOvinInstruction> GxOvinDecodeList(const std::vector<GxOvinVariable>& list);
