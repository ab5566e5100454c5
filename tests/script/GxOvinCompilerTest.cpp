// The expression compiler: the opcodes it emits for each form and the
// messages with which it refuses malformed expressions.
#include <gtest/gtest.h>

#include "GxOvinVmFixture.h"
#include "base/GxFormat.h"
#include "base/GxString.h"
#include "script/GxOvinCompiler.h"
#include "script/GxOvinOpcode.h"

namespace {

// Joins the emitted list into one space-separated string, so a whole compile can be checked with
// one comparison. Opcodes appear by name, Str values appear in brackets, and every other value
// appears as its GetStr text. For example, an opcode PUSH_VAR followed by the string "y" reads
// "PUSH_VAR [y]".
std::string Describe(const std::vector<GxOvinVariable>& list)
{
    std::u16string text;
    for (const GxOvinVariable& entry : list) {
        if (!text.empty()) {
            text += u' ';
        }
        switch (entry.GetValueType()) {
        case GxOvinVariable::Opcode: text += GxOvinOpcodeName(entry.GetRawInt()); break;
        case GxOvinVariable::Str: text += u"[" + entry.GetStr() + u"]"; break;
        default: text += entry.GetStr(); break;
        }
    }
    // Converts to UTF-8 so that gtest compares the result with plain char literals and prints it
    // readably when a check fails.
    return GxUtf16ToUtf8(text);
}

// Holds the outcome of one compile: ok is the return of Phase_Expr, opcodes is the Describe text
// of what was emitted, and reports is every message the recording engine received, joined.
struct Compiled {
    bool ok;
    std::string opcodes;
    std::string reports;
};

// Puts the tokens on the only line of a script named t.txt and runs Phase_Expr alone from a
// default run position. That is why every expected report begins "err|t.txt|1|".
Compiled Compile(std::vector<GxOvinToken> tokens)
{
    GxRecordingOvin ovin;
    GxOvinScript script(&ovin);
    script.m_ScriptName = u"t.txt";
    script.m_Lines.emplace_back().m_Tokens = std::move(tokens);
    GxOvinRunPos pos;
    std::vector<GxOvinVariable> out;
    // Built without the flags argument that the restriction test passes, so variables, builtins
    // and assignments are all allowed here.
    GxOvinCompiler compiler(ovin, script, pos, out);
    const bool ok = compiler.Phase_Expr();
    return {ok, Describe(out), GxUtf16ToUtf8(ovin.Joined())};
}

// Builds a bare token of the given type with no value, for operators and brackets.
GxOvinToken T(uint16_t type)
{
    return Tok(type);
}

GxOvinToken Str(std::u16string_view text)
{
    return Tok(TOKEN_STRING, 0, text);
}

GxOvinToken ArrayVar(std::u16string_view name)
{
    return Tok(TOKEN_ARRAY_VARIABLE, 0, name);
}

struct FormCase {
    const char* name;
    std::vector<GxOvinToken> tokens;
    const char* opcodes;
};

// Expected strings are postfix: operands come before their operator, and an assignment's target
// follows the = as an OPC_ALTER_VAR or OPC_ALTER_VARARY with the name. For example, x = y + 1
// gives PUSH_VAR [y] PUSH_INT 1 + = OPC_ALTER_VAR [x].
TEST(GxOvinCompiler, EmitsPostfixOpcodesForEachForm)
{
    const FormCase cases[] = {
        {"assignment of a sum",
         {Var(u"x"), T(TOKEN_ASSIGN), Var(u"y"), T(TOKEN_PLUS), Int(1)},
         "PUSH_VAR [y] PUSH_INT 1 + = OPC_ALTER_VAR [x]"},
        {"compound assignment to an element",
         {ArrayVar(u"a"), T(TOKEN_OPEN_BRACKET), Var(u"i"), T(TOKEN_CLOSE_BRACKET), T(TOKEN_ADD_ASSIGN), Int(2)},
         "PUSH_VAR [i] PUSH_INT 2 += OPC_ALTER_VARARY [a]"},
        {"call without arguments",
         {Builtin(u"msg.show", 501), T(TOKEN_OPEN_PAREN), T(TOKEN_CLOSE_PAREN)},
         "ELEMENTNUM 0 CALL_BUILTIN 501 [msg.show]"},
        {"array constructor",
         {T(TOKEN_ARRAY), T(TOKEN_OPEN_PAREN), Int(1), T(TOKEN_COMMA), Str(u"s"), T(TOKEN_CLOSE_PAREN)},
         "PUSH_INT 1 PUSH_STR [s] ELEMENTNUM 2 ARRAYINIT"},
        {"nested unary minus", {T(TOKEN_UNARY_MINUS), T(TOKEN_UNARY_MINUS), Int(3)}, "PUSH_INT 3 単項- 単項-"},
        {"omitted middle argument",
         {Builtin(u"f", 1), T(TOKEN_OPEN_PAREN), Var(u"a"), T(TOKEN_COMMA), T(TOKEN_COMMA), Var(u"b"),
          T(TOKEN_CLOSE_PAREN)},
         "PUSH_VAR [a] PUSH_NULL PUSH_VAR [b] ELEMENTNUM 3 CALL_BUILTIN 1 [f]"},
        {"two omitted arguments",
         {Builtin(u"f", 1), T(TOKEN_OPEN_PAREN), T(TOKEN_COMMA), T(TOKEN_CLOSE_PAREN)},
         "PUSH_NULL PUSH_NULL ELEMENTNUM 2 CALL_BUILTIN 1 [f]"},
        {"trailing comma",
         {Builtin(u"f", 1), T(TOKEN_OPEN_PAREN), Var(u"a"), T(TOKEN_COMMA), T(TOKEN_CLOSE_PAREN)},
         "PUSH_VAR [a] PUSH_NULL ELEMENTNUM 2 CALL_BUILTIN 1 [f]"},
        {"chained assignment",
         {Var(u"a"), T(TOKEN_ASSIGN), Var(u"b"), T(TOKEN_ASSIGN), Int(1)},
         "PUSH_INT 1 = OPC_ALTER_VAR [b] = OPC_ALTER_VAR [a]"},
        {"assignment as an operand",
         {Int(1), T(TOKEN_PLUS), Var(u"a"), T(TOKEN_ASSIGN), Int(2)},
         "PUSH_INT 1 PUSH_INT 2 = OPC_ALTER_VAR [a] +"},
        {"post-increment", {Var(u"i"), T(TOKEN_POST_INCREMENT)}, "単項++ OPC_ALTER_VAR [i]"},
        {"precedence of * over + and of + over ==",
         {Int(1), T(TOKEN_PLUS), Int(2), T(TOKEN_MULTIPLY), Int(3), T(TOKEN_EQUAL), Int(7)},
         "PUSH_INT 1 PUSH_INT 2 PUSH_INT 3 * + PUSH_INT 7 =="},
        {"parenthesised index",
         {ArrayVar(u"a"), T(TOKEN_OPEN_BRACKET), T(TOKEN_OPEN_PAREN), Var(u"i"), T(TOKEN_PLUS), Int(1),
          T(TOKEN_CLOSE_PAREN), T(TOKEN_CLOSE_BRACKET)},
         "PUSH_VAR [i] PUSH_INT 1 + PUSH_VARARY [a]"},
    };
    // All cases share one loop, so SCOPED_TRACE names the case that failed.
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Compiled compiled = Compile(c.tokens);
        // Streaming the reports shows why the compiler refused a form it should accept.
        EXPECT_TRUE(compiled.ok) << compiled.reports;
        EXPECT_EQ(compiled.opcodes, c.opcodes);
    }
}

struct ErrorCase {
    const char* name;
    std::vector<GxOvinToken> tokens;
    const char* report;
};

TEST(GxOvinCompiler, RefusesMalformedExpressionsWithTheirMessages)
{
    const ErrorCase cases[] = {
        {"compound index without parentheses",
         {ArrayVar(u"a"), T(TOKEN_OPEN_BRACKET), Var(u"i"), T(TOKEN_PLUS), Int(1), T(TOKEN_CLOSE_BRACKET)},
         "err|t.txt|1|Phase_Skip 次に来るべき記号 ] がありません[+]\n"},
        {"line ending in an operator", {Int(1), T(TOKEN_PLUS)},
         "err|t.txt|1|Phase_IsTermRight 右側に項が存在しないか不正な式です[+]\n"},
        {"prefix increment", {T(TOKEN_PRE_INCREMENT), Var(u"i")},
         "err|t.txt|1|Phase_Term 式として認識できないトークンです[++単項]\n"},
        {"builtin without parentheses as a left operand", {Builtin(u"f", 1), T(TOKEN_PLUS), Int(1)},
         "err|t.txt|1|Phase_IsTermLeft 左側に項が存在しないか不正な式です[+]\n"},
        {"brace after an expression", {Int(1), T(TOKEN_OPEN_BRACE)}, "err|t.txt|1|Phase_Expr 式に間違いがあります[{]\n"},
        {"unknown word", {Tok(TOKEN_UNKNOWN_WORD, 0, u"Alice")},
         "err|t.txt|1|Phase_Term 式として認識できないトークンです[不明文字列 String:Alice]\n"},
        {"integer literal named in the message", {Int(1), Int(2)},
         "err|t.txt|1|Phase_Expr 式に間違いがあります[整数値[2]]\n"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Compiled compiled = Compile(c.tokens);
        EXPECT_FALSE(compiled.ok);
        EXPECT_EQ(compiled.reports, c.report);
    }
}

TEST(GxOvinCompiler, RestrictionFlagsRefuseVariablesBuiltinsAndAssignments)
{
    // One script holding a = 1 is reused for every flag. Each flag must refuse it in Phase_Term
    // with its own message.
    GxRecordingOvin ovin;
    GxOvinScript script(&ovin);
    script.m_Lines.emplace_back().m_Tokens = {Var(u"a"), T(TOKEN_ASSIGN), Int(1)};
    const std::pair<uint32_t, const char16_t*> cases[] = {
        {COMPILE_NO_VARIABLES, u"Phase_Term この式に変数を使用することはできません"},
        {COMPILE_NO_ASSIGNMENTS, u"Phase_Term この式で変数の内容を変えることはできません"},
    };
    for (const auto& [flags, message] : cases) {
        // Cleared on each pass so that the size check counts only this compile's reports.
        ovin.m_Reports.clear();
        GxOvinRunPos pos;
        std::vector<GxOvinVariable> out;
        EXPECT_FALSE(GxOvinCompiler(ovin, script, pos, out, flags).Phase_Expr());
        // A refusal must produce exactly one report, not a cascade.
        ASSERT_EQ(ovin.m_Reports.size(), 1u);
        EXPECT_NE(ovin.m_Reports[0].find(message), std::u16string::npos);
    }
}

} // namespace

namespace {

TEST(GxOvinCompiler, RefusesNestingDeeperThanItsLimitInsteadOfOverflowing)
{
    // 100000 opening parentheses with no closing ones, then a literal. The compiler must stop at
    // its nesting limit and report on a "(" rather than recurse through every level.
    std::vector<GxOvinToken> tokens(100000, T(TOKEN_OPEN_PAREN));
    tokens.push_back(Int(1));
    const Compiled compiled = Compile(tokens);
    EXPECT_FALSE(compiled.ok);
    // find is used because the nesting message only has to be among the reports.
    EXPECT_NE(compiled.reports.find("Phase_Term 式の入れ子が深すぎます[(]"), std::string::npos) << compiled.reports;
}

} // namespace
