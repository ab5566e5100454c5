// The expression compiler: recursive descent over the tokens of one script
// line, one function per precedence level, emitting postfix opcodes. Each
// function is named after the prefix of its error messages.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "script/GxOvinToken.h"
#include "script/GxOvinVariable.h"

class GxOvin;
class GxOvinScript;

enum GxOvinCompileFlags : uint32_t {
    COMPILE_NO_VARIABLES = 1,
    COMPILE_NO_BUILTINS = 4,
    COMPILE_NO_ASSIGNMENTS = 8,
};

// Token types that can end a term (the left operand of a binary operator).
bool GxOvinTokenEndsTerm(uint16_t type);

class GxOvinCompiler {
public:
    // Reads `script` from `pos` (advanced in place), appends to `out` and
    // reports errors through `ovin`.
    GxOvinCompiler(GxOvin& ovin, const GxOvinScript& script, GxOvinRunPos& pos, std::vector<GxOvinVariable>& out,
                   uint32_t flags = 0);

    bool Phase_Expr();
    bool Phase_Element();
    bool Phase_LogicalOp();
    bool Phase_BitOp();
    bool Phase_CompEqNeOp();
    bool Phase_CompLeGeOp();
    bool Phase_BitShiftOp();
    bool Phase_AddOp();
    bool Phase_MulOp();
    bool Phase_SingleOp();
    bool Phase_Term();
    bool Phase_AssignOp();
    bool Phase_Skip(uint16_t type);
    bool Phase_IsTermLeft();
    bool Phase_IsTermRight();

    // Whether a breakpoint token was compiled (it marks the engine's break).
    bool HitBreakpoint() const { return m_HitBreakpoint; }

    // For callers that build statements of their own (character commands).
    void EmitOpcode(int32_t opcode);
    void EmitInt(int64_t value);
    void EmitStr(std::u16string_view text);

private:
    struct BinaryOperator {
        uint16_t token;
        int32_t opcode;
    };
    using Level = bool (GxOvinCompiler::*)();

    bool Term();
    bool BinaryLevel(const char16_t* name, std::initializer_list<BinaryOperator> operators, Level operand);
    bool TermVariable(const GxOvinToken& token, int32_t marker, int32_t pushOpcode);
    bool TermBuiltin(const GxOvinToken& token);
    bool TermArray();
    bool TermBracket();
    bool TermParenthesis();
    bool CheckFlag(uint32_t flag, const char16_t* message);
    bool NoToken(const char16_t* level);
    bool Fail(const char16_t* message);
    const GxOvinToken* Current() const;
    void Step();

    // Every recursion of the grammar passes through Phase_Term; a line of
    // thousands of "(" from a damaged image must not exhaust the stack.
    static constexpr int kMaxDepth = 256;

    GxOvin& m_Ovin;
    const GxOvinScript& m_Script;
    GxOvinRunPos& m_Pos;
    std::vector<GxOvinVariable>& m_Out;
    uint32_t m_Flags;
    int m_Depth = 0;
    bool m_HitBreakpoint = false;
};
