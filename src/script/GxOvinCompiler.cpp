/*
 * Turns tokens into a postfix list of GxOvinVariable entries. Each operation is an opcode entry
 * placed after its operands' entries, followed where needed by its int or string operands.
 * Phase_Expr enters at the loosest level. Each BinaryLevel compiles its operands with the next
 * tighter level, down to Phase_SingleOp and Term. Term dispatches on the token kind and recurses
 * into Phase_Expr for brackets, parentheses, argument lists and assignments. All levels share
 * m_Pos, moved in place by Step. Every error goes through Fail, so each caller stops at the first
 * one and leaves what it already emitted in m_Out.
 */
#include "script/GxOvinCompiler.h"

#include <bit>

#include "base/GxFormat.h"
#include "script/GxOvin.h"
#include "script/GxOvinOpcode.h"
#include "script/GxOvinScriptWalk.h"
#include "script/GxOvinTokenText.h"

namespace {

// Tokens that end an expression. Phase_Expr requires one after the expression but never consumes
// it, so the caller still sees the ")", "," or ";" that stopped it.
bool IsTerminator(uint16_t type)
{
    return type == TOKEN_END_OF_SCRIPT || type == TOKEN_SEMICOLON || type == TOKEN_COMMA ||
           type == TOKEN_CLOSE_BRACE || type == TOKEN_CLOSE_BRACKET || type == TOKEN_CLOSE_PAREN;
}

// Tokens that may begin the right operand of an operator. Phase_IsTermRight checks them one token
// ahead, before the operator is consumed.
bool StartsTerm(uint16_t type)
{
    switch (type) {
    case TOKEN_BUILTIN:
    case TOKEN_UNKNOWN_WORD:
    case TOKEN_INT:
    case TOKEN_FLOAT:
    case TOKEN_STRING:
    case TOKEN_NULL:
    case TOKEN_VARIABLE:
    case TOKEN_ARRAY_VARIABLE:
    case TOKEN_ARRAY:
    case TOKEN_OPEN_PAREN:
    case TOKEN_UNARY_PLUS:
    case TOKEN_UNARY_MINUS:
    case TOKEN_COMPLEMENT:
    case TOKEN_NOT:
    case TOKEN_PRE_INCREMENT:
    case TOKEN_PRE_DECREMENT: return true;
    default: return false;
    }
}

bool IsUnaryOperator(uint16_t type)
{
    return type == TOKEN_UNARY_PLUS || type == TOKEN_UNARY_MINUS || type == TOKEN_COMPLEMENT || type == TOKEN_NOT;
}

// Relies on the assignment tokens being contiguous from TOKEN_ASSIGN to TOKEN_XOR_ASSIGN.
// Phase_AssignOp adds the same offset to OPC_ASSIGN, so the assignment opcodes must keep the same
// order.
bool IsAssignOperator(uint16_t type)
{
    return type >= TOKEN_ASSIGN && type <= TOKEN_XOR_ASSIGN;
}

// Only called after IsUnaryOperator succeeded, so the default case is TOKEN_NOT.
int32_t UnaryOpcode(uint16_t type)
{
    switch (type) {
    case TOKEN_UNARY_PLUS: return OPC_UNARY_PLUS;
    case TOKEN_UNARY_MINUS: return OPC_NEGATE;
    case TOKEN_COMPLEMENT: return OPC_COMPLEMENT;
    default: return OPC_NOT;
    }
}

} // namespace

// An array variable token is not listed: Phase_IsTermLeft sees the "]" that TermVariable requires
// after it instead.
bool GxOvinTokenEndsTerm(uint16_t type)
{
    switch (type) {
    case TOKEN_INT:
    case TOKEN_FLOAT:
    case TOKEN_STRING:
    case TOKEN_NULL:
    case TOKEN_VARIABLE:
    case TOKEN_CLOSE_BRACKET:
    case TOKEN_CLOSE_PAREN:
    case TOKEN_POST_INCREMENT:
    case TOKEN_POST_DECREMENT: return true;
    default: return false;
    }
}

GxOvinCompiler::GxOvinCompiler(GxOvin& ovin, const GxOvinScript& script, GxOvinRunPos& pos,
                               std::vector<GxOvinVariable>& out, uint32_t flags)
    : m_Ovin(ovin), m_Script(script), m_Pos(pos), m_Out(out), m_Flags(flags)
{
}

const GxOvinToken* GxOvinCompiler::Current() const
{
    return GxOvinTokenAt(m_Script, m_Pos);
}

void GxOvinCompiler::Step()
{
    GxOvinStepOver(m_Script, m_Pos);
}

void GxOvinCompiler::EmitOpcode(int32_t opcode)
{
    m_Out.emplace_back().SetOpcode(opcode);
}

void GxOvinCompiler::EmitInt(int64_t value)
{
    m_Out.push_back(GxOvinVariable::FromInt(value));
}

void GxOvinCompiler::EmitStr(std::u16string_view text)
{
    m_Out.push_back(GxOvinVariable::FromStr(text));
}

// Adds a description of the token at m_Pos to the message, or a placeholder when there is none,
// and reports it with the current line. It returns false so that callers can write return
// Fail(...).
bool GxOvinCompiler::Fail(const char16_t* message)
{
    const GxOvinToken* token = Current();
    const std::u16string description = token ? GxOvinDescribeToken(*token) : u"トークン無し";
    m_Ovin.Error(m_Script.m_ScriptName, m_Pos.m_Line, GxFormatText(u"%s[%s]", message, description));
    return false;
}

bool GxOvinCompiler::NoToken(const char16_t* level)
{
    return Fail(GxFormatText(u"%s 指定位置にトークンが存在しません", level).c_str());
}

// True when the flag is clear; with the flag set it reports the message and gives false.
bool GxOvinCompiler::CheckFlag(uint32_t flag, const char16_t* message)
{
    return (m_Flags & flag) == 0 || Fail(message);
}

bool GxOvinCompiler::Phase_Skip(uint16_t type)
{
    const GxOvinToken* token = Current();
    if (!token) {
        return Fail(u"Phase_Skip 指定位置にトークンが存在しません");
    }
    if (token->GetType() != type) {
        return Fail(GxFormatText(u"Phase_Skip 次に来るべき記号 %s がありません", GxOvinTokenTypeName(type)).c_str());
    }
    Step();
    return true;
}

// Looks at the token after the operator through a copy of the position. m_Pos stays on the
// operator for Phase_IsTermLeft and for the Step that follows.
bool GxOvinCompiler::Phase_IsTermRight()
{
    GxOvinRunPos next = m_Pos;
    GxOvinStepOver(m_Script, next);
    const GxOvinToken* token = GxOvinTokenAt(m_Script, next);
    return (token && StartsTerm(token->GetType())) || Fail(u"Phase_IsTermRight 右側に項が存在しないか不正な式です");
}

// Looks one token back from the operator, again through a copy, leaving m_Pos unchanged.
bool GxOvinCompiler::Phase_IsTermLeft()
{
    GxOvinRunPos previous = m_Pos;
    --previous.m_Pos;
    const GxOvinToken* token = GxOvinExistingTokenAt(m_Script, previous);
    return (token && GxOvinTokenEndsTerm(token->GetType())) || Fail(u"Phase_IsTermLeft 左側に項が存在しないか不正な式です");
}

// Succeeds only when the expression stops at a terminator. "1 2" fails here because every level
// returns on seeing the second int, which is none of their operators.
bool GxOvinCompiler::Phase_Expr()
{
    if (!Current()) {
        return NoToken(u"Phase_Expr");
    }
    if (!Phase_LogicalOp()) {
        return false;
    }
    const GxOvinToken* token = Current();
    if (!token) {
        return NoToken(u"Phase_Expr");
    }
    return IsTerminator(token->GetType()) || Fail(u"Phase_Expr 式に間違いがあります");
}

// Left-associative loop for one precedence level. It compiles an operand, then, while the current
// token is one of this level's operators, checks both sides, steps over the operator, compiles the
// next operand and emits the opcode after it. So "a - b - c" gives a, b, SUBTRACT, c, SUBTRACT.
// Running out of tokens ends the level with success and leaves the report to Phase_Expr.
bool GxOvinCompiler::BinaryLevel(const char16_t* name, std::initializer_list<BinaryOperator> operators,
                                 Level operand)
{
    if (!Current()) {
        return NoToken(name);
    }
    if (!(this->*operand)()) {
        return false;
    }
    for (;;) {
        const GxOvinToken* token = Current();
        if (!token) {
            return true;
        }
        const BinaryOperator* found = nullptr;
        for (const BinaryOperator& candidate : operators) {
            if (candidate.token == token->GetType()) {
                found = &candidate;
            }
        }
        if (!found) {
            return true;
        }
        // Both sides are checked while m_Pos still sits on the operator. The right side goes
        // first, so only its error is reported when both fail.
        if (!Phase_IsTermRight() || !Phase_IsTermLeft()) {
            return false;
        }
        Step();
        if (!(this->*operand)()) {
            return false;
        }
        EmitOpcode(found->opcode);
    }
}

// && and || share the loosest level and group left to right, with no precedence between them.
bool GxOvinCompiler::Phase_LogicalOp()
{
    return BinaryLevel(u"Phase_LogicalOp", {{TOKEN_LOGICAL_AND, OPC_LOGICAL_AND}, {TOKEN_LOGICAL_OR, OPC_LOGICAL_OR}},
                       &GxOvinCompiler::Phase_BitOp);
}

// Bit operators sit looser than comparisons, so "a == b & c" compiles as (a == b) & c.
bool GxOvinCompiler::Phase_BitOp()
{
    return BinaryLevel(u"Phase_BitOp",
                       {{TOKEN_BIT_AND, OPC_BIT_AND}, {TOKEN_BIT_OR, OPC_BIT_OR}, {TOKEN_BIT_XOR, OPC_BIT_XOR}},
                       &GxOvinCompiler::Phase_CompEqNeOp);
}

bool GxOvinCompiler::Phase_CompEqNeOp()
{
    return BinaryLevel(u"Phase_CompEqNeOp", {{TOKEN_EQUAL, OPC_EQUAL}, {TOKEN_NOT_EQUAL, OPC_NOT_EQUAL}},
                       &GxOvinCompiler::Phase_CompLeGeOp);
}

bool GxOvinCompiler::Phase_CompLeGeOp()
{
    return BinaryLevel(u"Phase_CompLeGeOp",
                       {{TOKEN_GREATER, OPC_GREATER},
                        {TOKEN_GREATER_EQUAL, OPC_GREATER_EQUAL},
                        {TOKEN_LESS, OPC_LESS},
                        {TOKEN_LESS_EQUAL, OPC_LESS_EQUAL}},
                       &GxOvinCompiler::Phase_BitShiftOp);
}

bool GxOvinCompiler::Phase_BitShiftOp()
{
    return BinaryLevel(u"Phase_BitShiftOp",
                       {{TOKEN_SHIFT_LEFT, OPC_SHIFT_LEFT}, {TOKEN_SHIFT_RIGHT, OPC_SHIFT_RIGHT}},
                       &GxOvinCompiler::Phase_AddOp);
}

bool GxOvinCompiler::Phase_AddOp()
{
    return BinaryLevel(u"Phase_AddOp",
                       {{TOKEN_PLUS, OPC_ADD}, {TOKEN_MINUS, OPC_SUBTRACT}, {TOKEN_CONCAT, OPC_CONCAT}},
                       &GxOvinCompiler::Phase_MulOp);
}

bool GxOvinCompiler::Phase_MulOp()
{
    return BinaryLevel(u"Phase_MulOp",
                       {{TOKEN_MULTIPLY, OPC_MULTIPLY}, {TOKEN_DIVIDE, OPC_DIVIDE}, {TOKEN_MODULO, OPC_MODULO}},
                       &GxOvinCompiler::Phase_SingleOp);
}

// A unary operator takes a single term, not a product, so "-a * b" compiles as (-a) * b. The
// opcode follows its operand.
bool GxOvinCompiler::Phase_SingleOp()
{
    const GxOvinToken* token = Current();
    if (!token) {
        return NoToken(u"Phase_SingleOp");
    }
    const uint16_t type = token->GetType();
    if (!IsUnaryOperator(type)) {
        return Phase_Term();
    }
    if (!Phase_IsTermRight()) {
        return false;
    }
    Step();
    // A second unary operator, as in "- -a", reaches Phase_SingleOp again through Term.
    if (!Phase_Term()) {
        return false;
    }
    EmitOpcode(UnaryOpcode(type));
    return true;
}

// Every nested parenthesis, bracket, argument list and unary operator passes through here, so
// m_Depth bounds the recursion. The counter is restored on failure as well as on success.
bool GxOvinCompiler::Phase_Term()
{
    if (m_Depth >= kMaxDepth) {
        return Fail(u"Phase_Term 式の入れ子が深すぎます");
    }
    ++m_Depth;
    const bool ok = Term();
    --m_Depth;
    return ok;
}

bool GxOvinCompiler::Term()
{
    const GxOvinToken* token = Current();
    if (!token) {
        return NoToken(u"Phase_Term");
    }
    const uint16_t type = token->GetType();
    switch (type) {
    case TOKEN_BUILTIN: return TermBuiltin(*token);
    case TOKEN_INT:
        EmitOpcode(OPC_PUSH_INT);
        EmitInt(token->m_Int);
        Step();
        return true;
    case TOKEN_FLOAT:
        EmitOpcode(OPC_PUSH_FLT);
        // A float token keeps its double's bits in m_Int, so they are reinterpreted, not
        // converted.
        m_Out.push_back(GxOvinVariable::FromFloat(std::bit_cast<double>(token->m_Int)));
        Step();
        return true;
    case TOKEN_STRING:
        EmitOpcode(OPC_PUSH_STR);
        EmitStr(token->GetStr());
        Step();
        return true;
    case TOKEN_NULL:
        EmitOpcode(OPC_PUSH_NULL);
        Step();
        return true;
    case TOKEN_VARIABLE: return TermVariable(*token, OPC_ALTER_VAR, OPC_PUSH_VAR);
    case TOKEN_ARRAY_VARIABLE: return TermVariable(*token, OPC_ALTER_VARARY, OPC_PUSH_VARARY);
    case TOKEN_ARRAY: return TermArray();
    // A breakpoint emits nothing. It sets the engine's break flag now and is recorded so that a
    // cached copy of this expression can set the flag again.
    case TOKEN_BREAKPOINT:
        m_Ovin.m_Break = true;
        m_HitBreakpoint = true;
        Step();
        return true;
    case TOKEN_OPEN_BRACKET: return TermBracket();
    case TOKEN_OPEN_PAREN: return TermParenthesis();
    default: break;
    }
    // A terminator where a term is expected emits nothing and succeeds. This lets Phase_Element
    // compile an empty item, which it fills with its own PUSH_NULL.
    if (IsTerminator(type)) {
        return true;
    }
    if (IsUnaryOperator(type)) {
        return Phase_SingleOp();
    }
    return Fail(u"Phase_Term 式として認識できないトークンです");
}

// Emits the arguments, their count, then the call. "f(1, 2)" emits PUSH_INT 1, PUSH_INT 2,
// ELEMENTNUM 2, CALL_BUILTIN, then the token's index and name. Without "(" the count is 0.
bool GxOvinCompiler::TermBuiltin(const GxOvinToken& token)
{
    if (!CheckFlag(COMPILE_NO_BUILTINS, u"Phase_Term この式に組み込み関数を使用することはできません")) {
        return false;
    }
    Step();
    const GxOvinToken* next = Current();
    if (next && next->GetType() == TOKEN_OPEN_PAREN) {
        Step();
        if (!Phase_Element()) {
            return false;
        }
    } else {
        EmitOpcode(OPC_ELEMENTNUM);
        EmitInt(0);
    }
    EmitOpcode(OPC_CALL_BUILTIN);
    EmitInt(token.m_Int);
    EmitStr(token.GetStr());
    // Phase_Element stops on ")" or "]" without consuming it; only a ")" is stepped over here.
    next = Current();
    if (next && next->GetType() == TOKEN_CLOSE_PAREN) {
        Step();
    }
    return true;
}

// `marker` and the name come after the operation. A plain read emits pushOpcode and name. "$x +=
// 1" emits the value's entries, the assignment opcode, then marker and name; "$x++" emits
// POST_INCREMENT, marker and name. An array index comes first, so "$a[0] = 5" gives PUSH_INT 0,
// PUSH_INT 5, ASSIGN, ALTER_VARARY, "a".
bool GxOvinCompiler::TermVariable(const GxOvinToken& token, int32_t marker, int32_t pushOpcode)
{
    if (!CheckFlag(COMPILE_NO_VARIABLES, u"Phase_Term この式に変数を使用することはできません")) {
        return false;
    }
    const std::u16string name = token.GetStr();
    Step();
    if (marker == OPC_ALTER_VARARY) {
        // The index is a single term, not a full expression. An index such as "$i + 1" stops at
        // "+" and fails the "]" check.
        if (!Phase_Skip(TOKEN_OPEN_BRACKET) || !Phase_Term() || !Phase_Skip(TOKEN_CLOSE_BRACKET)) {
            return false;
        }
    }
    const GxOvinToken* next = Current();
    // With no token left the type is TOKEN_UNDEFINED, which is neither an assignment nor a postfix
    // step, so the variable is read.
    const uint16_t type = next ? next->GetType() : uint16_t{TOKEN_UNDEFINED};
    if (IsAssignOperator(type)) {
        if (!CheckFlag(COMPILE_NO_ASSIGNMENTS, u"Phase_Term この式で変数の内容を変えることはできません") ||
            !Phase_AssignOp()) {
            return false;
        }
    } else if (type == TOKEN_POST_INCREMENT || type == TOKEN_POST_DECREMENT) {
        if (!CheckFlag(COMPILE_NO_ASSIGNMENTS, u"Phase_Term この式で変数の内容を変えることはできません")) {
            return false;
        }
        EmitOpcode(type == TOKEN_POST_INCREMENT ? OPC_POST_INCREMENT : OPC_POST_DECREMENT);
        Step();
    } else {
        EmitOpcode(pushOpcode);
        EmitStr(name);
        return true;
    }
    EmitOpcode(marker);
    EmitStr(name);
    return true;
}

// The token must be followed by a parenthesized list. Two elements emit their values, ELEMENTNUM
// 2, then ARRAYINIT.
bool GxOvinCompiler::TermArray()
{
    Step();
    if (!Phase_Skip(TOKEN_OPEN_PAREN) || !Phase_Element()) {
        return false;
    }
    EmitOpcode(OPC_ARRAYINIT);
    return Phase_Skip(TOKEN_CLOSE_PAREN);
}

// Accepted only when the token just before "[" is an array variable. The bracket holds a full
// expression, followed by ARRAYINDEX.
bool GxOvinCompiler::TermBracket()
{
    GxOvinRunPos previous = m_Pos;
    --previous.m_Pos;
    const GxOvinToken* before = GxOvinExistingTokenAt(m_Script, previous);
    if (!before || before->GetType() != TOKEN_ARRAY_VARIABLE) {
        return Fail(u"Phase_Term []演算子の前に配列変数名がありません");
    }
    Step();
    if (!Phase_Expr()) {
        return false;
    }
    EmitOpcode(OPC_ARRAYINDEX);
    return Phase_Skip(TOKEN_CLOSE_BRACKET);
}

bool GxOvinCompiler::TermParenthesis()
{
    Step();
    return Phase_Expr() && Phase_Skip(TOKEN_CLOSE_PAREN);
}

// The right side is a full expression running to a terminator, so "$a = $b = 1" assigns right to
// left and "$a = 1 + 2" assigns the whole sum. The n-th token after TOKEN_ASSIGN gives opcode
// OPC_ASSIGN + n.
bool GxOvinCompiler::Phase_AssignOp()
{
    const GxOvinToken* token = Current();
    const uint16_t type = token ? token->GetType() : uint16_t{TOKEN_UNDEFINED};
    if (!IsAssignOperator(type)) {
        return Fail(u"Phase_AssignOp 代入式が不正です");
    }
    if (!Phase_IsTermRight() || !Phase_IsTermLeft()) {
        return false;
    }
    Step();
    if (!Phase_Expr()) {
        return false;
    }
    EmitOpcode(OPC_ASSIGN + (type - TOKEN_ASSIGN));
    return true;
}

// Compiles a comma list up to ")" or "]" and counts its items, turning empty items into PUSH_NULL.
// "(,5)" gives NULL, 5; "(5,)" gives 5, NULL; "(1,,2)" gives 1, NULL, 2. Each list then gets
// ELEMENTNUM with its item count, and an empty list gives ELEMENTNUM 0. The closing token is left
// for the caller.
bool GxOvinCompiler::Phase_Element()
{
    int64_t count = 0;
    const GxOvinToken* token = Current();
    if (!token) {
        return Fail(u"Phase_Element 指定位置にトークンが存在しません");
    }
    const auto isClose = [](uint16_t type) { return type == TOKEN_CLOSE_PAREN || type == TOKEN_CLOSE_BRACKET; };
    if (!isClose(token->GetType())) {
        if (token->GetType() == TOKEN_COMMA) {
            EmitOpcode(OPC_PUSH_NULL);
        }
        for (;;) {
            if (!Phase_Expr()) {
                return false;
            }
            token = Current();
            if (!token) {
                return Fail(u"Phase_Element 指定位置にトークンが存在しません");
            }
            if (isClose(token->GetType())) {
                ++count;
                break;
            }
            if (token->GetType() != TOKEN_COMMA) {
                return Fail(u"Phase_Element 式に予期しない記号を見つけました。式が間違っています");
            }
            Step();
            const GxOvinToken* next = Current();
            // An item left empty before the next comma or ")" is filled here, since Phase_Expr
            // emits nothing for it.
            if (next && (next->GetType() == TOKEN_COMMA || next->GetType() == TOKEN_CLOSE_PAREN)) {
                EmitOpcode(OPC_PUSH_NULL);
            }
            ++count;
        }
    }
    EmitOpcode(OPC_ELEMENTNUM);
    EmitInt(count);
    return true;
}
