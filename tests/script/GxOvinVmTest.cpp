// The virtual machine over images written token by token: statements,
// conditions, frames, messages, saved state, and images that load but are
// broken, which must stop the worker with a message.
#include <gtest/gtest.h>

#include "GxOvinVmFixture.h"
#include "base/GxString.h"
#include "data/GxContentBinaryReader.h"
#include "data/GxContentBinaryWriter.h"
#include "script/GxOvinEval.h"
#include "script/GxOvinInstruction.h"
#include "script/GxOvinOpcode.h"
#include "support/GxContentSamples.h"
#include "support/GxMemoryFile.h"
#include "support/GxTestSupport.h"

namespace {

// Builtin indexes carried as token values; the print test below also passes 7 and 8 directly.
constexpr int64_t kPrint = 6;
constexpr int64_t kJump = 64;
constexpr int64_t kGosub = 66;

GxOvinToken T(uint16_t type)
{
    return Tok(type);
}

GxOvinToken Label(std::u16string_view name)
{
    return Tok(TOKEN_LABEL, 0, name);
}

GxOvinToken Text(std::u16string_view text)
{
    return Tok(TOKEN_TEXT, 0, text);
}

// print($name)
std::vector<GxOvinToken> PrintVar(std::u16string_view name)
{
    return {Builtin(u"print", kPrint), T(TOKEN_OPEN_PAREN), Var(name), T(TOKEN_CLOSE_PAREN)};
}

// Builds name("label"): a builtin call with one string argument.
std::vector<GxOvinToken> Call(std::u16string_view name, int64_t index, std::u16string_view label)
{
    return {Builtin(name, index), T(TOKEN_OPEN_PAREN), Tok(TOKEN_STRING, 0, label), T(TOKEN_CLOSE_PAREN)};
}

// Writes a target line and column into one position slot. IF and ELSE read slot 1 to find their
// condition, and an opening brace reads slot 0 to find its closing brace.
GxOvinToken WithPosition(GxOvinToken token, int index, int32_t line, int32_t pos)
{
    token.Position(index).m_Line = line;
    token.Position(index).m_Pos = pos;
    return token;
}

// UTF-8, so a failed comparison prints readably.
std::string Reports(const GxRecordingOvin& ovin)
{
    return GxUtf16ToUtf8(ovin.Joined());
}

TEST_F(GxOvinVmTest, AssignmentCreatesAWarnedLocalThatAJumpDrops)
{
    AddScript(u"a.txt", {{Label(u"MAIN"), Var(u"x"), T(TOKEN_ASSIGN), Int(1)},
                         PrintVar(u"x"),
                         Call(u"jump", kJump, u"NEXT"),
                         {Label(u"NEXT"), Builtin(u"print", kPrint), T(TOKEN_OPEN_PAREN), Var(u"x"),
                          T(TOKEN_CLOSE_PAREN)}});
    ASSERT_TRUE(StartAt(u"MAIN"));
    RunAll();
    EXPECT_FALSE(m_Worker.IsRunning());
    EXPECT_FALSE(m_Ovin.m_ErrorStop);
    EXPECT_EQ(Reports(m_Ovin), "warn|a.txt|1|ローカル変数 $x を作成しました[pc=2]\n"
                               "print|1\n"
                               "warn|a.txt|4|ローカル変数 $x を作成しました[pc=0]\n"
                               "print|\n");
}

TEST_F(GxOvinVmTest, StatementErrorsStopTheWorkerWithTheirMessages)
{
    struct Case {
        const char* name;
        std::vector<GxOvinToken> line;
        const char* report;
    };
    const Case cases[] = {
        {"element -1",
         {Tok(TOKEN_ARRAY_VARIABLE, 0, u"a"), T(TOKEN_OPEN_BRACKET), T(TOKEN_UNARY_MINUS), Int(1),
          T(TOKEN_CLOSE_BRACKET), T(TOKEN_ASSIGN), Int(5)},
         "err|s.txt|2|OPC_ASSIGN 変数の要素 $a[-1] に代入できません[pc=5]\n"},
        {"WHILE", {T(TOKEN_WHILE)}, "err|s.txt|2|未実装の制御構造です[WHILE]\n"},
        {"ELSE without IF", {T(TOKEN_ELSE)}, "err|s.txt|2|不正なELSE文です\n"},
        {"semicolon after a statement", {Var(u"x"), T(TOKEN_ASSIGN), Int(1), T(TOKEN_SEMICOLON)},
         "warn|s.txt|2|ローカル変数 $x を作成しました[pc=2]\nerr|s.txt|2|処理できないトークンです[;]\n\n"},
        {"unimplemented block end", {Tok(TOKEN_CLOSE_BRACE, 1)}, "err|s.txt|2|未実装のブロック終端です[}]\n"},
        {"gosub to a missing label", Call(u"gosub", kGosub, u"NOWHERE"),
         "err|s.txt|2|gosub:飛び先のラベルが見つかりません[NOWHERE]\n"
         "err|s.txt|2|関数実行時にエラーが発生したので停止します[builtin:gosub][pc=4]\n"},
        {"name outside its index range", {Builtin(u"msg", 1500), T(TOKEN_OPEN_PAREN), T(TOKEN_CLOSE_PAREN)},
         "err|s.txt|2|関数実行時にエラーが発生したので停止します[builtin:msg][pc=2]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no scripts, no reports and no error stop. Otherwise the same
        // script name and earlier flags would carry over.
        m_Ovin.ClearDefinitions();
        m_Ovin.m_Reports.clear();
        m_Ovin.ResetRunState();
        AddScript(u"s.txt", {{Label(u"MAIN")}, c.line, PrintVar(u"never")});
        ASSERT_TRUE(StartAt(u"MAIN"));
        RunAll();
        EXPECT_TRUE(m_Ovin.m_ErrorStop);
        // After an error stop, further Run calls keep returning false.
        EXPECT_FALSE(m_Worker.Run(&m_Builtins));
        EXPECT_EQ(Reports(m_Ovin), c.report);
    }
}

// IF (0) { A } ELSE IF (1) { B } ELSE { C } then D, one line per part.
// Statements are compiled once and then taken from the script's cache; a
// second and third run must look exactly like the first. (Value-stack
// messages carry line 0.)
TEST_F(GxOvinVmTest, StatementsRunAgainReportTheSameAndMarkTheSameBreaks)
{
    // Three entry points in one script: BAD ends in a dangling plus, BREAK has a breakpoint token
    // inside parentheses, and GOOD assigns 2 and prints it.
    AddScript(u"m.txt", {{Label(u"BAD"), Var(u"x"), T(TOKEN_ASSIGN), Int(1), T(TOKEN_PLUS)},
                         {Label(u"BREAK"), Var(u"x"), T(TOKEN_ASSIGN), T(TOKEN_OPEN_PAREN), T(TOKEN_BREAKPOINT),
                          T(TOKEN_CLOSE_PAREN)},
                         {Label(u"GOOD"), Var(u"x"), T(TOKEN_ASSIGN), Int(2)}, PrintVar(u"x")});
    const struct {
        const char16_t* label;
        bool breaks;
        std::string report;
    } cases[] = {
        {u"BAD", false, "err|m.txt|1|Phase_IsTermRight 右側に項が存在しないか不正な式です[+]\n"},
        {u"BREAK", true,
         "err|m.txt|1|Exec_IsValueLastOne 計算スタックに必要なパラメータが積まれていません[pc=0]\n"},
        {u"GOOD", false, "warn|m.txt|3|ローカル変数 $x を作成しました[pc=2]\nprint|2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GxUtf16ToUtf8(c.label));
        // The first run compiles the line and the later two take it from the cache, so any
        // difference between runs would show up here.
        for (int run = 0; run < 3; ++run) {
            m_Ovin.ResetRunState();
            m_Ovin.m_Reports.clear();
            ASSERT_TRUE(StartAt(c.label));
            RunAll();
            EXPECT_EQ(Reports(m_Ovin), c.report);
            EXPECT_EQ(m_Ovin.m_Break, c.breaks);
        }
    }
}

TEST_F(GxOvinVmTest, OnlyTheFirstTrueBranchRuns)
{
    std::vector<std::vector<GxOvinToken>> lines = {
        {Label(u"MAIN")},
        {WithPosition(T(TOKEN_IF), 1, 1, 2), T(TOKEN_OPEN_PAREN), Int(0), T(TOKEN_CLOSE_PAREN),
         WithPosition(T(TOKEN_OPEN_BRACE), 0, 3, 0)},
        {Text(u"A")},
        {Tok(TOKEN_CLOSE_BRACE, 3), WithPosition(T(TOKEN_ELSE), 1, 3, 4), T(TOKEN_IF), T(TOKEN_OPEN_PAREN), Int(1),
         T(TOKEN_CLOSE_PAREN), WithPosition(T(TOKEN_OPEN_BRACE), 0, 5, 0)},
        {Text(u"B")},
        {Tok(TOKEN_CLOSE_BRACE, 3), WithPosition(T(TOKEN_ELSE), 1, -1, 0), WithPosition(T(TOKEN_OPEN_BRACE), 0, 7, 0)},
        {Text(u"C")},
        {Tok(TOKEN_CLOSE_BRACE, 4)},
        {Text(u"D")},
    };
    AddScript(u"if.txt", lines);
    ASSERT_TRUE(StartAt(u"MAIN"));
    RunAll();
    EXPECT_EQ(Reports(m_Ovin), "print|B\nprint|D\n");

    // The same chain with every condition false runs the plain ELSE.
    m_Ovin.ClearDefinitions();
    m_Ovin.m_Reports.clear();
    lines[3][4] = Int(0);
    AddScript(u"if.txt", lines);
    ASSERT_TRUE(StartAt(u"MAIN"));
    RunAll();
    EXPECT_EQ(Reports(m_Ovin), "print|C\nprint|D\n");
}

TEST_F(GxOvinVmTest, PostIncrementPushesTheOldValueAndStoresAnInt)
{
    AddScript(u"p.txt", {{Label(u"MAIN"), T(TOKEN_LOCAL_DECLARATION), Var(u"s"), T(TOKEN_ASSIGN),
                          Tok(TOKEN_STRING, 0, u"7")},
                         {Var(u"old"), T(TOKEN_ASSIGN), Var(u"s"), T(TOKEN_POST_INCREMENT)}});
    ASSERT_TRUE(StartAt(u"MAIN"));
    // One Run per line: the declaration, then the increment.
    ASSERT_TRUE(m_Worker.Run(&m_Builtins));
    ASSERT_TRUE(m_Worker.Run(&m_Builtins));
    const GxOvinVariableTable& locals = m_Worker.GetTopFrame()->m_Locals;
    EXPECT_EQ(locals.Find(u"old")->m_Value.GetValueType(), GxOvinVariable::Str);
    EXPECT_EQ(locals.Find(u"s")->m_Value.GetValueType(), GxOvinVariable::Int);
    EXPECT_EQ(locals.Find(u"s")->m_Value.GetInt64(), 8);
}

TEST_F(GxOvinVmTest, GosubReturnsAfterTheCallAndTheLastReturnEndsTheWorker)
{
    // gosub pushes a frame, and return in the sub resumes after the call. return(9) in MAIN leaves
    // no frame, so the worker ends with result 9.
    AddScript(u"g.txt", {{Label(u"MAIN")},
                         Call(u"gosub", kGosub, u"@sub"),
                         {Text(u"back")},
                         {Builtin(u"return", 68), T(TOKEN_OPEN_PAREN), Int(9), T(TOKEN_CLOSE_PAREN)},
                         {Label(u"@sub"), Text(u"in sub")},
                         {Builtin(u"return", 68), T(TOKEN_OPEN_PAREN), T(TOKEN_CLOSE_PAREN)}});
    ASSERT_TRUE(StartAt(u"MAIN"));
    RunAll();
    EXPECT_EQ(Reports(m_Ovin), "print|in sub\nprint|back\n");
    EXPECT_FALSE(m_Worker.IsRunning());
    EXPECT_EQ(m_Worker.m_Result.GetInt64(), 9);
    EXPECT_FALSE(m_Ovin.m_ErrorStop);
}

// A call site's remembered label answers only for the same text from the
// same script, and never after the labels were cleared, even when the
// script and the names are the same again.
TEST_F(GxOvinVmTest, ARememberedJumpLabelFollowsTheTextAndTheLabelsOfItsScript)
{
    AddScript(u"j.txt", {{Label(u"MAIN")}, {}, {Label(u"@x")}, {Label(u"@y")}});
    ASSERT_TRUE(StartAt(u"MAIN"));
    GxOvinLabelCache cache;
    ASSERT_TRUE(m_Worker.Jump(u"@x", nullptr, &cache));
    EXPECT_EQ(m_Worker.GetLine(), 2);
    ASSERT_TRUE(m_Worker.Jump(u"@y", nullptr, &cache));
    EXPECT_EQ(m_Worker.GetLine(), 3);
    // A name that no label has fails, even with a cache.
    EXPECT_FALSE(m_Worker.Jump(u"@z", nullptr, &cache));

    GxOvinScript& script = *m_Ovin.GetScripts().at(u"j.txt");
    script.Clear();
    script.m_ScriptName = u"j.txt";
    script.m_Lines.resize(4);
    script.m_pLabelDefine.emplace(u"@y", GxSampleLabel(u"@y", u"j.txt", 1));
    ASSERT_TRUE(m_Worker.Jump(u"@y", nullptr, &cache));
    EXPECT_EQ(m_Worker.GetLine(), 1);
}

TEST_F(GxOvinVmTest, BrokenControlPositionsStopTheWorkerWithAMessage)
{
    struct Case {
        const char* name;
        std::vector<GxOvinToken> line;
    };
    const Case cases[] = {
        {"brace pointing outside the script",
         {WithPosition(T(TOKEN_IF), 1, 1, 2), T(TOKEN_OPEN_PAREN), Int(0), T(TOKEN_CLOSE_PAREN),
          WithPosition(T(TOKEN_OPEN_BRACE), 0, 99, 0)}},
        {"brace pointing backwards",
         {WithPosition(T(TOKEN_IF), 1, 1, 2), T(TOKEN_OPEN_PAREN), Int(0), T(TOKEN_CLOSE_PAREN),
          WithPosition(T(TOKEN_OPEN_BRACE), 0, 0, 0)}},
        {"condition outside the script", {WithPosition(T(TOKEN_IF), 1, 7, 0), T(TOKEN_OPEN_BRACE)}},
        {"IF without positions", {T(TOKEN_IF), T(TOKEN_OPEN_BRACE)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Ovin.ClearDefinitions();
        m_Ovin.m_Reports.clear();
        m_Ovin.ResetRunState();
        AddScript(u"b.txt", {{Label(u"MAIN")}, c.line});
        ASSERT_TRUE(StartAt(u"MAIN"));
        // Fewer than five steps shows the worker stopped at once rather than running on.
        EXPECT_LT(RunAll(), 5);
        EXPECT_TRUE(m_Ovin.m_ErrorStop);
        EXPECT_NE(m_Ovin.Joined().find(u"制御位置が不正です"), std::u16string::npos) << Reports(m_Ovin);
    }
}

TEST_F(GxOvinVmTest, ALabelPastTheEndStopsTheWorker)
{
    AddScript(u"l.txt", {{Label(u"MAIN")}});
    GxOvinLabelDefinition broken;
    broken.m_Name = u"FAR";
    broken.m_Pos.m_ScriptName = u"l.txt";
    broken.m_Pos.m_Line = 50;
    broken.m_Pos.m_Pos = 0;
    m_Ovin.AddLabel(broken);
    ASSERT_TRUE(StartAt(u"FAR"));
    EXPECT_FALSE(m_Worker.Run(&m_Builtins));
    EXPECT_TRUE(m_Ovin.m_ErrorStop);
    EXPECT_EQ(Reports(m_Ovin), "err|l.txt|51|実行位置がスクリプトの範囲外です\n");
}

TEST_F(GxOvinVmTest, BrokenOpcodeListsStopEvaluationWithAMessage)
{
    AddScript(u"o.txt", {{Label(u"MAIN")}});
    struct Case {
        const char* name;
        std::vector<GxOvinVariable> list;
        const char* report;
        bool readsOut;  // every opcode reads cleanly, so the list is read out once
    };
    // Builds an opcode entry; plain FromInt and FromStr values are operands.
    const auto op = [](int32_t code) {
        GxOvinVariable value;
        value.SetOpcode(code);
        return value;
    };
    const Case cases[] = {
        {"opcode number past the table", {op(52)}, "err|o.txt|1|Exec_Opcode 不正な演算コードです[pc=0]\n", false},
        {"an operand where an opcode belongs", {GxOvinVariable::FromInt(2)},
         "err|o.txt|1|Exec_Opcode Opcodeではないパラメータを演算しようとしました[pc=0]\n", false},
        {"binary operator on an empty stack", {op(OPC_ADD)},
         "err|o.txt|1|Exec_IsValueLastTwo 計算スタックに必要なパラメータが積まれていません[pc=0]\n", true},
        {"argument count beyond the stack",
         {op(OPC_ELEMENTNUM), GxOvinVariable::FromInt(5), op(OPC_CALL_BUILTIN), GxOvinVariable::FromInt(6),
          GxOvinVariable::FromStr(u"print")},
         "err|o.txt|1|Exec_IsValueLastOne 計算スタックに必要なパラメータが積まれていません[pc=2]\n", true},
        {"array size beyond the stack", {op(OPC_ELEMENTNUM), GxOvinVariable::FromInt(3), op(OPC_ARRAYINIT)},
         "err|o.txt|1|Exec_IsValueLastOne 計算スタックに必要なパラメータが積まれていません[pc=2]\n", true},
        {"operand missing at the end", {op(OPC_PUSH_INT)}, "err|o.txt|1|Exec_Opcode 不正な演算コードです[pc=0]\n", false},
        {"broken assignment marker", {op(OPC_PUSH_INT), GxOvinVariable::FromInt(1), op(OPC_ASSIGN), op(3),
                                      GxOvinVariable::FromStr(u"x")},
         "err|o.txt|1|OPC_ASSIGN Opecodeが壊れています[pc=2]\n", false},
        {"a number where a name belongs", {op(OPC_PUSH_VAR), GxOvinVariable::FromInt(7), op(OPC_ADD)},
         "warn|o.txt|1|ローカル変数 $7 を作成しました[pc=0]\n"
         "err|o.txt|1|Exec_IsValueLastTwo 計算スタックに必要なパラメータが積まれていません[pc=2]\n", false},
        {"a builtin past the argument check",
         {op(OPC_PUSH_INT), GxOvinVariable::FromInt(0), op(OPC_CALL_BUILTIN), GxOvinVariable::FromInt(71),
          GxOvinVariable::FromStr(u"result"), op(OPC_NOT_EQUAL)},
         "err|o.txt|1|Exec_IsValueLastTwo 計算スタックに必要なパラメータが積まれていません[pc=5]\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Ovin.m_Reports.clear();
        ASSERT_TRUE(StartAt(u"MAIN"));
        GxOvinExecStackElement& frame = *m_Worker.GetTopFrame();
        // Read as it runs, then read out once beforehand: the same reports.
        for (const bool readOut : {false, true}) {
            m_Ovin.m_Reports.clear();
            auto list = std::make_shared<GxOvinOpcodeList>();
            list->entries = c.list;
            if (readOut) {
                // Reading gives an empty result whenever any entry cannot be read, and readsOut
                // says whether it should succeed.
                list->instructions = GxOvinDecodeList(list->entries);
                EXPECT_EQ(!list->instructions.empty(), c.readsOut);
            }
            // A fresh list, no locals and an empty value stack, so each pass starts from the same
            // state.
            frame.SetOpcodes(list);
            frame.m_Locals.Clear();
            m_Worker.m_ValueStack.clear();
            Exec_Opcode(&m_Builtins, frame.m_pScriptEntity, m_Ovin, &m_Worker, true);
            EXPECT_EQ(Reports(m_Ovin), c.report) << (readOut ? "read out" : "read as it runs");
        }
    }
}

TEST_F(GxOvinVmTest, SavedStateRestoresFramesLocalsAndStacks)
{
    AddScript(u"m.txt", {{Label(u"MAIN")}, Call(u"gosub", kGosub, u"@sub"), {Text(u"after"), Builtin(u"end", 70)},
                         {Label(u"@sub"), Var(u"v"), T(TOKEN_ASSIGN), Int(4)}, {Text(u"sub")},
                         {Builtin(u"return", 68)}});
    ASSERT_TRUE(StartAt(u"MAIN"));
    // The first Run performs the gosub and the second assigns $v in the sub, leaving two frames.
    ASSERT_TRUE(m_Worker.Run(&m_Builtins));
    ASSERT_TRUE(m_Worker.Run(&m_Builtins));
    GxMemoryFile file;
    GxContentBinaryWriter writer(file.Get());
    ASSERT_TRUE(m_Worker.SaveState(writer));
    const std::string bytes = file.Bytes();

    GxOvinWorker restored(&m_Ovin, u"MAIN_WORKER");
    restored.InitVariables();
    GxContentBinaryReader reader(bytes.data(), bytes.size());
    // A new worker restores the frames, the sub's locals and the return point. Running it prints
    // the sub text and then the text after the gosub.
    ASSERT_TRUE(restored.LoadState(reader));
    ASSERT_EQ(restored.GetExecStack().size(), 2u);
    EXPECT_EQ(restored.GetTopFrame()->m_Locals.Find(u"v")->m_Value.GetInt64(), 4);
    m_Ovin.m_Reports.clear();
    while (restored.Run(&m_Builtins)) {
    }
    EXPECT_EQ(Reports(m_Ovin), "print|sub\nprint|after\n");
}

TEST_F(GxOvinVmTest, SavedStateWithAnOpcodePositionOutsideItsListIsRefused)
{
    AddScript(u"m.txt", {{Label(u"MAIN"), Var(u"v"), T(TOKEN_ASSIGN), Int(4)}});
    ASSERT_TRUE(StartAt(u"MAIN"));
    m_Worker.GetTopFrame()->m_OpcodePos = 3;  // the list is empty
    GxMemoryFile file;
    GxContentBinaryWriter writer(file.Get());
    ASSERT_TRUE(m_Worker.SaveState(writer));
    const std::string bytes = file.Bytes();
    GxOvinWorker restored(&m_Ovin, u"MAIN_WORKER");
    GxContentBinaryReader reader(bytes.data(), bytes.size());
    // Position 3 does not fit the empty opcode list, so loading refuses the saved state.
    EXPECT_FALSE(restored.LoadState(reader));
}

TEST_F(GxOvinVmTest, DumpListsEveryTableWithItsScopes)
{
    GxOvinVariableDefinition global;
    global.m_Name = u"pair";
    // A two-element global array in the in-game scope; its elements are listed as Null.
    global.m_Scope = SCOPE_GLOBAL_INGAME;
    global.m_ArraySize = 2;
    m_Ovin.AddVariableDefinition(global);
    // A float token carries the double's bits as its integer value.
    AddScript(u"d.txt", {{Label(u"MAIN"), Var(u"f"), T(TOKEN_ASSIGN), Tok(TOKEN_FLOAT, std::bit_cast<int64_t>(1.5))}});
    ASSERT_TRUE(StartAt(u"MAIN"));
    ASSERT_TRUE(m_Worker.Run(&m_Builtins));
    std::u16string out;
    // The engine dumps at depth 0 and the worker at depth 1. As the expected text shows, each
    // nesting level adds two dashes to a header.
    m_Ovin.DumpVariables(out, 0);
    m_Worker.DumpVariables(out, 1);
    EXPECT_EQ(GxUtf16ToUtf8(out), "--OvinInstance:\n"
                                  "----Worker:MAIN_WORKER\n"
                                  "Scope:GLOBAL_INGAME\n"
                                  "  $pair[2]=(Array)\n"
                                  "    $[0]=Null\n"
                                  "    $[1]=Null\n"
                                  "------Script:d.txt\n"
                                  "------ExecStack:0\n"
                                  "Scope:LOCAL\n"
                                  "    $f=1.500000(Float)\n");
}

} // namespace

namespace {

// Outside debug mode print (6) and debuglog (7) are silent; errorlog (8) writes.
TEST_F(GxOvinVmTest, PrintBuiltinsFollowTheDebugMode)
{
    // Captures log output for the life of the session.
    GxLogRecorder records;
    const GxLogSession session(nullptr, &records);
    // Builtins with debug mode off; the fixture's own builtins have it on.
    GxOvinBuiltinEx quiet(GxOvinSystemContext{false, u"", nullptr, 1});
    AddScript(u"q.txt", {{Label(u"MAIN")},
                         Call(u"print", 6, u"six"),
                         Call(u"debuglog", 7, u"seven"),
                         Call(u"errorlog", 8, u"eight")});
    ASSERT_TRUE(StartAt(u"MAIN"));
    // Runs with the quiet builtins; RunAll would use the fixture's.
    while (m_Worker.Run(&quiet)) {
    }
    EXPECT_FALSE(m_Ovin.m_ErrorStop);
    EXPECT_EQ(Reports(m_Ovin), "");
    ASSERT_EQ(records.m_Texts.size(), 1u);
    EXPECT_EQ(records.m_Texts[0].text, u"eight\n");

    // The second run uses debug mode: print reports "six", and debuglog and errorlog both reach
    // the log, "seven" first.
    records.Clear();
    ASSERT_TRUE(StartAt(u"MAIN"));
    RunAll();
    EXPECT_EQ(Reports(m_Ovin), "print|six\n");
    ASSERT_EQ(records.m_Texts.size(), 2u);
    EXPECT_EQ(records.m_Texts[0].text, u"seven\n");
}

} // namespace
