// Compiled expressions of one script, kept by the position where each
// starts. The tokens of a loaded image never change, so an expression that
// compiled once compiles to the same opcodes every time; a statement run in
// a loop then skips the compiler. Failed compilations are not kept, so
// their messages are reported again each time the statement runs.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "script/GxOvinInstruction.h"
#include "script/GxOvinRegisterProgram.h"
#include "script/GxOvinToken.h"
#include "script/GxOvinVariable.h"
#include "script/GxOvinVariableTable.h"

// An opcode list as frames run it. Lists are shared by frames and the cache
// and never change once made; only the variable lookups their runs
// remember are updated.
struct GxOvinOpcodeList {
    std::vector<GxOvinVariable> entries;
    // The entries read out once, for lists whose every opcode reads cleanly;
    // empty otherwise. They point into `entries`.
    std::vector<GxOvinInstruction> instructions;
    // The register form of `instructions`, when it has one.
    std::unique_ptr<const GxOvinRegisterProgram> program;
    // By the position of a name operand; sized when first used.
    mutable std::vector<GxOvinVariableLookup> lookups;
};

// Where an IF or ELSE IF goes on after its condition; worked out from the
// condition's end the first time it runs compiled, since neither the tokens
// nor the end ever change.
struct GxOvinBranchTargets {
    GxOvinRunPos taken;
    // Not taken: where the statement goes on, or the ELSE of the next
    // condition of the chain.
    GxOvinRunPos notTaken;
    bool notTakenIsCondition = false;
    // The branch has no end to skip to; reported each time it is skipped.
    bool notTakenBroken = false;
};

struct GxOvinCompiledExpression {
    // Shared with every frame that runs it; never changed once stored.
    std::shared_ptr<const GxOvinOpcodeList> opcodes;
    // Where the expression ended.
    GxOvinRunPos end;
    // The expression held a breakpoint, which compiling it marks.
    bool setsBreak = false;
    // For the condition of an IF or ELSE IF.
    mutable std::optional<GxOvinBranchTargets> branches;
    // For a statement: the compiled statement that the walk from `end`
    // reaches (past empty lines, labels and command starts), once seen.
    mutable const GxOvinCompiledExpression* nextStatement = nullptr;
};

class GxOvinExpressionCache {
public:
    // Null when nothing is kept for `start`.
    const GxOvinCompiledExpression* Find(const GxOvinRunPos& start) const
    {
        if (start.m_Line < 0 || static_cast<size_t>(start.m_Line) >= m_Lines.size() || start.m_Pos < 0) {
            return nullptr;
        }
        const auto& row = m_Lines[start.m_Line];
        if (static_cast<size_t>(start.m_Pos) >= row.size()) {
            return nullptr;
        }
        const GxOvinCompiledExpression& entry = row[start.m_Pos];
        return entry.opcodes ? &entry : nullptr;
    }
    // Keeps `compiled` for `start` when that is a place in `lines` (a line
    // and a token index up to the line's length); positions outside are
    // not kept.
    void Store(const std::vector<GxOvinScriptStep>& lines, const GxOvinRunPos& start,
               GxOvinCompiledExpression compiled);
    void Clear() { m_Lines.clear(); }

private:
    // [line][token]; a line's row is made when it first gets an entry.
    std::vector<std::vector<GxOvinCompiledExpression>> m_Lines;
};
