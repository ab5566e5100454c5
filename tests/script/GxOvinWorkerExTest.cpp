// The adventure worker and the message builtins against a screen that
// records what it is told: the speaker by name-identify mode, read flags by
// script and line, backlog entries, character commands and their errors, and
// the parts of the message builtins a printed run does not show.
#include <gtest/gtest.h>

#include "GxOvinVmFixture.h"
#include "base/GxString.h"
#include "data/GxSystemConfig.h"
#include "data/GxUserState.h"
#include "script/GxOvinMessagePost.h"
#include "script/GxOvinWorkerEx.h"
#include "support/GxTestSupport.h"
#include "task/GxTaskManage.h"

namespace {

// Every message builtin in these tests is called with this one index, so the name passed to Call
// is what tells msg, msgn, msg.hide, msg.clear, msg.show and text apart.
constexpr int64_t kSystemFirst = 500;  // msg, msgn, text and the rest are named in this range
// The character-command builtins are defined from this index upward: sp.color at 1000, sp.alpha at
// 1001 and sp.lcg at 1003.
constexpr int64_t kStandFirst = 1000;

// Turns each screen call into one string so a test can compare the whole sequence at once; in
// "start(first,010)" the three digits are alreadyRead, ignoreKinsoku and noAutoNewline, so that
// call was unread, ignored kinsoku and kept auto newline.
class RecordingScreen : public GxOvinMessageScreen {
public:
    void StartMessage(std::u16string_view text, bool alreadyRead, bool ignoreKinsoku, bool noAutoNewline) override
    {
        m_Calls.push_back(GxFormatText(u"start(%s,%d%d%d)", text, alreadyRead, ignoreKinsoku, noAutoNewline));
    }
    void ClearMessage() override { m_Calls.push_back(u"clear"); }
    void SetSpeakerName(std::u16string_view name, int mode) override
    {
        m_Calls.push_back(GxFormatText(u"speaker(%s,%d)", name, mode));
    }
    void HideSpeakerName() override { m_Calls.push_back(u"hide"); }

    // Every call is followed by a single space, so expected strings end in a space, and no calls
    // gives an empty string.
    std::u16string Joined() const
    {
        std::u16string joined;
        for (const std::u16string& call : m_Calls) {
            joined += call + u" ";
        }
        return joined;
    }

    std::vector<std::u16string> m_Calls;
};

// Arguments go in exactly as given, so a caller passing two arguments must also pass the
// TOKEN_COMMA between them, as the msgn and text lines do.
std::vector<GxOvinToken> Call(std::u16string_view name, int64_t index, std::vector<GxOvinToken> arguments = {})
{
    std::vector<GxOvinToken> line = {Tok(TOKEN_COMMAND_START), Builtin(name, index), Tok(TOKEN_OPEN_PAREN)};
    line.insert(line.end(), arguments.begin(), arguments.end());
    line.push_back(Tok(TOKEN_CLOSE_PAREN));
    return line;
}

// A string literal used as a builtin argument, unlike Text below.
GxOvinToken Str(std::u16string_view text)
{
    return Tok(TOKEN_STRING, 0, text);
}

// A bare text line, which the worker shows as a message through the screen.
GxOvinToken Text(std::u16string_view text)
{
    return Tok(TOKEN_TEXT, 0, text);
}

// The worker shows messages on the recording screen and keeps flags, logs and read marks in
// m_State; m_Config reaches the builtins through m_Manage, so loading setting.ini later changes
// how they behave.
class GxOvinWorkerExTest : public GxGameFolderTest {
protected:
    GxOvinWorkerExTest()
    {
        m_Worker.SetMessageScreen(&m_Screen);
        m_Worker.SetUserState(&m_State);
        m_Manage.SetSystemConfig(&m_Config);
    }

    // Runs MAIN of the scripts added so far until the worker stops.
    void RunMain()
    {
        // Variables are set up again on every run, so each RunMain starts from their initial
        // values while m_State keeps its contents.
        m_Ovin.InitExternVariables();
        m_Worker.InitVariables();
        ASSERT_TRUE(m_Worker.Start(u"MAIN", nullptr));
        // Run is called until it returns false; the cap of 100 steps keeps a worker that never
        // stops from hanging the test.
        for (int steps = 0; steps < 100 && m_Worker.Run(&m_Builtins); ++steps) {
        }
    }

    // A fresh engine state with one script "main.txt" whose line 0 is MAIN.
    void Load(std::vector<std::vector<GxOvinToken>> lines)
    {
        // Definitions are cleared here, so builtin definitions a test adds must come after Load
        // and before RunMain.
        m_Ovin.ClearDefinitions();
        m_Ovin.ResetRunState();
        m_Ovin.m_Reports.clear();
        m_Screen.m_Calls.clear();
        lines.insert(lines.begin(), {Tok(TOKEN_LABEL, 0, u"MAIN")});
        GxAddTokenScript(m_Ovin, u"main.txt", std::move(lines));
    }

    std::string Reports() const { return GxUtf16ToUtf8(m_Ovin.Joined()); }
    std::string Calls() const { return GxUtf16ToUtf8(m_Screen.Joined()); }

    GxUserState m_State{GxSystemConfig::kChoiceCount};
    RecordingScreen m_Screen;
    GxRecordingOvin m_Ovin;
    GxOvinWorkerEx m_Worker{&m_Ovin, u"MAIN_WORKER"};
    GxSystemConfig m_Config;
    GxTaskManage m_Manage;
    GxOvinBuiltinEx m_Builtins{GxOvinSystemContext{true, u"", &m_Manage, 1}};
};

} // namespace

// Mode 1 splits at the first bracket even when no name comes before it; mode 2 splits only for
// アリス, the name given a picture under cg/name; mode 3 splits when there is a name and hides
// otherwise; modes 0 and 7 hide and keep the whole line. The logged name always matches the
// speaker passed.
TEST_F(GxOvinWorkerExTest, TheSpeakerIsSplitOffByTheNameIdentifyMode)
{
    WriteFile("cg/name/アリス.png", "a name picture");
    struct Case {
        int mode;
        std::u16string_view line;
        const char* calls;
        const char* loggedName;
    };
    const Case cases[] = {
        {1, u"ひよりん「やあ」", "speaker(ひよりん,1) start(「やあ」,000) ", "ひよりん"},
        {1, u"アリス（小声で）", "speaker(アリス,1) start(（小声で）,000) ", "アリス"},
        {1, u"「名無し」", "speaker(,1) start(「名無し」,000) ", ""},
        {0, u"ひよりん「やあ」", "hide start(ひよりん「やあ」,000) ", ""},
        {2, u"アリス「おはよう」", "speaker(アリス,2) start(「おはよう」,000) ", "アリス"},
        {2, u"ひよりん「やあ」", "speaker(,2) start(ひよりん「やあ」,000) ", ""},
        {3, u"ひよりん「やあ」", "speaker(ひよりん,3) start(「やあ」,000) ", "ひよりん"},
        {3, u"地の文だけの行", "hide start(地の文だけの行,000) ", ""},
        {7, u"ひよりん「やあ」", "hide start(ひよりん「やあ」,000) ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls);
        // Read flags persist in m_State across Load, so they are cleared in each case to keep
        // alreadyRead at 0.
        m_State.perman.m_ReadedMessageFlags.clear();
        m_State.data.m_NameIdentifyMode = c.mode;
        Load({{Text(c.line)}});
        RunMain();
        EXPECT_EQ(Calls(), c.calls);
        // Every case must add a log entry, including those that hide the speaker.
        ASSERT_FALSE(m_State.data.m_MessageLog.empty());
        EXPECT_EQ(GxUtf16ToUtf8(m_State.data.m_MessageLog.back().m_Name), c.loggedName);
        EXPECT_EQ(Reports(), "");
    }
}

TEST_F(GxOvinWorkerExTest, ReadFlagsAreKeyedByScriptAndLine)
{
    Load({{Text(u"first")}, Call(u"jump", 64, {Str(u"B")})});
    GxAddTokenScript(m_Ovin, u"b.txt", {{Tok(TOKEN_LABEL, 0, u"B")}, {Text(u"second")}});
    // Shows up as the middle digit: "010" for an unread first pass.
    m_State.data.m_IgnoreKinsoku = true;
    RunMain();
    // Both texts stand on line 2 (the first line is 1), in different scripts.
    EXPECT_EQ(Calls(), "hide start(first,010) hide start(second,010) ");
    EXPECT_TRUE(m_State.perman.IsMessageRead(u"main.txt", 2));
    EXPECT_TRUE(m_State.perman.IsMessageRead(u"b.txt", 2));
    EXPECT_FALSE(m_State.perman.IsMessageRead(u"b.txt", 1));
    m_Screen.m_Calls.clear();
    // The second run reads the same lines, and the marks kept in m_State turn the first digit to
    // 1.
    RunMain();
    EXPECT_EQ(Calls(), "hide start(first,110) hide start(second,110) ");
}

TEST_F(GxOvinWorkerExTest, BacklogEntriesCarryTheVoicesAndKeepTheNewestHundred)
{
    m_State.data.m_NameIdentifyMode = 1;
    // Voices recorded before the text go into the next log entry at the slot given: slot 0 gets
    // alice with char ID 3, slot 3 gets char ID 5, and slot 1 stays empty.
    m_State.data.RecordSound(GxSoundRecordKind::Voice, 0, {u"voices/alice/a001.ogg", 0, 0, 0, 0, 3});
    m_State.data.RecordSound(GxSoundRecordKind::Voice, 3, {u"voices/bob/b001.ogg", 0, 0, 0, 0, 5});
    Load({{Text(u"アリス「おはよう」")}});
    RunMain();
    ASSERT_EQ(m_State.data.m_MessageLog.size(), 1u);
    const GxMessageLogElement& entry = m_State.data.m_MessageLog.front();
    EXPECT_EQ(entry.m_Name, u"アリス");
    EXPECT_EQ(entry.m_Message, u"「おはよう」");
    EXPECT_FALSE(entry.m_IgnoreKinsoku);
    EXPECT_FALSE(entry.m_DisenableAutoNewline);
    EXPECT_TRUE(entry.m_ShowNameByText);
    EXPECT_EQ(entry.m_Voices[0].m_VoiceFileName, u"voices/alice/a001.ogg");
    EXPECT_EQ(entry.m_Voices[0].m_VoiceCharID, 3);
    EXPECT_EQ(entry.m_Voices[1].m_VoiceFileName, u"");
    EXPECT_EQ(entry.m_Voices[3].m_VoiceCharID, 5);

    // Adding exactly kBacklogCapacity more entries pushes the アリス entry out; size stays at
    // capacity and "0" is now the oldest, so the oldest entry is dropped first.
    for (int i = 0; i < GxSystemConfig::kBacklogCapacity; ++i) {
        const std::u16string text = GxFormatText(u"%d", i);
        GxOvinAddMessageLog(m_State.data, {u"", text, false, false});
    }
    ASSERT_EQ(m_State.data.m_MessageLog.size(), static_cast<size_t>(GxSystemConfig::kBacklogCapacity));
    EXPECT_EQ(m_State.data.m_MessageLog.front().m_Message, u"0");
}

TEST_F(GxOvinWorkerExTest, ATextLineWithoutAScreenStopsTheWorker)
{
    m_Worker.SetMessageScreen(nullptr);
    Load({{Text(u"nowhere to show this")}, Call(u"print", 6, {Str(u"not reached")})});
    RunMain();
    EXPECT_EQ(Reports(), "err|main.txt|2|この実行環境では使用できない命令です\n");
    EXPECT_TRUE(m_Ovin.m_ErrorStop);
}

// The recorder writes the builtin name and then every argument, with NULL for a null one, and
// returns true so the script runs on to the print.
TEST_F(GxOvinWorkerExTest, ACharacterCommandCallsItsBuiltinWithTheCharacterFirst)
{
    std::vector<std::u16string> seen;
    const auto recorder = [&seen](GxOvinBuiltinCall& call) {
        std::u16string arguments = std::u16string(call.name);
        for (uint32_t i = 0; i < call.Count(); ++i) {
            arguments += u"|" + (call.Arg(i).IsNull() ? u"NULL" : call.Arg(i).GetStr());
        }
        seen.push_back(arguments);
        return true;
    };
    ASSERT_TRUE(m_Builtins.GetHandlers().Register(u"sp.color", recorder));
    ASSERT_TRUE(m_Builtins.GetHandlers().Register(u"sp.lcg", recorder));
    // "chars/Alice.x.COLOR" reaches sp.color with "Alice" as its first argument; the empty slot
    // between the two commas arrives as NULL. "Bob", which has no dot, reaches sp.lcg with no
    // other arguments.
    Load({{Tok(TOKEN_COMMAND_START), Tok(TOKEN_UNKNOWN_WORD, 0, u"chars/Alice.x.COLOR"), Tok(TOKEN_OPEN_PAREN),
           Int(5), Tok(TOKEN_COMMA), Tok(TOKEN_COMMA), Str(u"s"), Tok(TOKEN_CLOSE_PAREN), Int(9)},
          {Tok(TOKEN_COMMAND_START), Tok(TOKEN_UNKNOWN_WORD, 0, u"Bob"), Tok(TOKEN_OPEN_PAREN),
           Tok(TOKEN_CLOSE_PAREN)},
          Call(u"print", 6, {Str(u"after")})});
    // Added after Load, because Load clears all definitions.
    for (const auto& [name, index] : {std::pair{u"sp.color", kStandFirst}, std::pair{u"sp.lcg", kStandFirst + 3}}) {
        GxOvinBuiltinDefinition definition;
        definition.m_Name = name;
        definition.m_BuiltinIndex = static_cast<int32_t>(index);
        m_Ovin.AddBuiltinDefinition(definition);
    }
    RunMain();
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"sp.color|Alice|5|NULL|s", u"sp.lcg|Bob"}));
    // The 9 after the ")" is ignored.
    EXPECT_EQ(Reports(), "print|after\n");
}

TEST_F(GxOvinWorkerExTest, CharacterCommandErrorsStopTheWorker)
{
    ASSERT_TRUE(m_Builtins.GetHandlers().Register(u"sp.alpha",
                                                  [](GxOvinBuiltinCall& call) { return call.Fail(u"%s", u"refused"); }));
    struct Case {
        std::vector<GxOvinToken> line;
        const char* report;
    };
    const GxOvinToken word = Tok(TOKEN_UNKNOWN_WORD, 0, u"Alice.alpha");
    const Case cases[] = {
        {{Tok(TOKEN_UNKNOWN_WORD, 0, u"Alice.Bogus"), Tok(TOKEN_OPEN_PAREN), Tok(TOKEN_CLOSE_PAREN)},
         "err|main.txt|2|レイヤー操作に使用できない命令です[sp.bogus]\n"},
        {{word, Int(1)}, "err|main.txt|2|Phase_Skip 次に来るべき記号 ( がありません[整数値[1]]\n"},
        {{word, Tok(TOKEN_OPEN_PAREN), Int(1)},
         "err|main.txt|2|Phase_Element 式に予期しない記号を見つけました。式が間違っています[スクリプト終端]\n"},
        {{word, Tok(TOKEN_OPEN_PAREN), Tok(TOKEN_CLOSE_PAREN)},
         "err|main.txt|2|sp.alpha:refused\n"
         "err|main.txt|2|関数実行時にエラーが発生したので停止します[builtin:sp.alpha][pc=4]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        // Every case line is prefixed with the command start, so the cases hold only what follows
        // it.
        std::vector<GxOvinToken> line = {Tok(TOKEN_COMMAND_START)};
        line.insert(line.end(), c.line.begin(), c.line.end());
        Load({line, Call(u"print", 6, {Str(u"not reached")})});
        GxOvinBuiltinDefinition alpha;
        alpha.m_Name = u"sp.alpha";
        // Defined again in each case because each Load clears the definitions.
        alpha.m_BuiltinIndex = kStandFirst + 1;
        m_Ovin.AddBuiltinDefinition(alpha);
        RunMain();
        EXPECT_EQ(Reports(), c.report);
        EXPECT_TRUE(m_Ovin.m_ErrorStop);
    }
}

TEST_F(GxOvinWorkerExTest, MessageBuiltinsShowRecordAndSwitchTheWindow)
{
    Load({Call(u"msg", kSystemFirst, {Str(u"plain")}),
          Call(u"msgn", kSystemFirst, {Str(u"ボブ"), Tok(TOKEN_COMMA), Str(u"hi")}),
          Call(u"msg.hide", kSystemFirst),
          Call(u"msg.clear", kSystemFirst),
          Call(u"text", kSystemFirst, {Str(u"アリス")}),
          {Text(u"one")},
          {Tok(TOKEN_COMMAND_START), Tok(TOKEN_UNKNOWN_WORD, 0, u"two"), Str(u"three")},
          {Tok(TOKEN_COMMAND_START), Builtin(u"endtext", 0)},
          Call(u"text", kSystemFirst),
          {Tok(TOKEN_COMMAND_START), Builtin(u"endtext", 0)}});
    RunMain();
    EXPECT_EQ(Calls(), "hide start(plain,000) speaker(ボブ,3) start(hi,000) clear "
                       "speaker(アリス,3) start(one%rtwo%rthree,011) speaker(,3) start(,011) ");
    EXPECT_TRUE(m_State.data.m_HideWindowByCommandFlag);
    EXPECT_EQ(Reports(), "");
    ASSERT_EQ(m_State.data.m_MessageLog.size(), 4u);
    EXPECT_EQ(m_State.data.m_MessageLog[1].m_Name, u"ボブ");
    EXPECT_TRUE(m_State.data.m_MessageLog[2].m_IgnoreKinsoku);
    EXPECT_TRUE(m_State.data.m_MessageLog[2].m_DisenableAutoNewline);
    // The block's statement is the one marked read, not its lines.
    EXPECT_TRUE(m_State.perman.IsMessageRead(u"main.txt", 6));
    EXPECT_FALSE(m_State.perman.IsMessageRead(u"main.txt", 7));

    // m_State keeps the hide flag across Load, so only msg.show clears it.
    Load({Call(u"msg.show", kSystemFirst)});
    RunMain();
    EXPECT_FALSE(m_State.data.m_HideWindowByCommandFlag);
}

TEST_F(GxOvinWorkerExTest, TextBlocksStopAtATokenNoBlockHoldsOrAMissingVoiceWhenMissingVoicesStop)
{
    Load({Call(u"text", kSystemFirst), {Text(u"one")}, {Int(3)}, {Text(u"not reached")}});
    RunMain();
    EXPECT_NE(Reports().find("err|main.txt|2|text:ENDTEXTに到達する前に処理できないトークンがあります[整数値[3]]\n"),
              std::string::npos)
        << Reports();
    EXPECT_EQ(Calls(), "");

    // A missing voice is passed over unless setting.ini says it stops the game.
    const std::vector<std::vector<GxOvinToken>> voiced = {
        Call(u"text", kSystemFirst, {Str(u"アリス"), Tok(TOKEN_COMMA), Str(u"a001")}), {Text(u"hello")}};
    Load(voiced);
    RunMain();
    EXPECT_EQ(Calls(), "speaker(アリス,3) start(hello,011) ");
    // Written to the game folder and loaded into m_Config, which the builtins see through
    // m_Manage; the same voiced block then stops with a missing-voice error instead of showing.
    WriteFile("setting.ini", "ErrorStopNotFound_VO=1\r\n");
    ASSERT_TRUE(m_Config.LoadSetting());
    Load(voiced);
    RunMain();
    EXPECT_NE(Reports().find("err|main.txt|2|text:ボイスファイルが見つかりません[a001]\n"), std::string::npos)
        << Reports();
    EXPECT_EQ(Calls(), "");
}

// Here the message builtin itself fails, so its message is followed by the stop report for the
// failed call.
TEST_F(GxOvinWorkerExTest, MessageBuiltinsNeedAnAdventureWorkerWithAScreen)
{
    m_Worker.SetMessageScreen(nullptr);
    Load({Call(u"msg", kSystemFirst, {Str(u"plain")})});
    RunMain();
    EXPECT_EQ(Reports(), "err|main.txt|2|msg:この実行環境では使用できない命令です\n"
                         "err|main.txt|2|関数実行時にエラーが発生したので停止します[builtin:msg][pc=4]\n");
}
