// The register form of an opcode list: the same computation, with the value
// stack's slots as numbered registers, so the depth of every value is known
// before the list runs. A literal or a variable that an operation uses right
// away is read by that operation instead of being pushed first, and the
// argument count of a call or an array is read when the program is made.
// The slots are the worker's value stack itself, so wherever a builtin or a
// saved game can look, it holds what the stack form would have left there.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "script/GxOvinBuiltinBase.h"
#include "script/GxOvinInstruction.h"
#include "script/GxOvinLabelCache.h"

struct GxOvinOpcodeList;

// Where an operation takes one of its values from.
struct GxOvinRegisterOperand {
    enum class Kind : uint8_t { Register, Constant, Variable };
    Kind kind = Kind::Register;
    // The stack slot the value occupies in the stack form.
    uint16_t slot = 0;
    // Constant and Variable: the push the operand stands for.
    const GxOvinInstruction* push = nullptr;
};

enum class GxOvinRegisterOpKind : uint8_t {
    Load,           // slot `base` <- a
    Binary,         // base <- a (base) OP b (base + 1)
    Unary,          // base <- OP a
    LoadElement,    // base <- variable[a]
    Assign,         // base <- (variable[b] OP)= a; b absent for the whole variable
    PostIncrement,  // base <- variable[a]++ (a absent for the whole variable)
    CallBuiltin,    // base <- builtin(registers base .. base + count - 1)
    MakeArray,      // base <- [registers base .. base + count - 1]
};

struct GxOvinRegisterOp {
    GxOvinRegisterOpKind kind = GxOvinRegisterOpKind::Load;
    bool hasA = false;
    bool hasB = false;
    uint16_t base = 0;
    uint32_t count = 0;
    GxOvinRegisterOperand a;
    GxOvinRegisterOperand b;
    // The instruction the operation carries out (for a Load, the push).
    const GxOvinInstruction* in = nullptr;
    // CallBuiltin: the function the dispatcher with the identity `boundBy`
    // bound it to (null: through the dispatcher); bound at its first run.
    mutable uint64_t boundBy = 0;
    mutable GxOvinBuiltinFunction bound = nullptr;
    // CallBuiltin: the labels a bound jump or call found here; made by the
    // first one.
    mutable std::unique_ptr<GxOvinCallSiteLabels> labels;
};

struct GxOvinRegisterProgram {
    std::vector<GxOvinRegisterOp> ops;
    // The deepest the stack gets, and how many values it holds at the end.
    uint32_t slotCount = 0;
    uint32_t resultCount = 0;
};

// The register form of a list whose instructions were all read out; null
// when the list holds something only the stack form reports (a stack that
// runs short, a stray target marker, a count that is not a literal).
std::unique_ptr<const GxOvinRegisterProgram> GxOvinMakeRegisterProgram(
    const std::vector<GxOvinInstruction>& instructions);
