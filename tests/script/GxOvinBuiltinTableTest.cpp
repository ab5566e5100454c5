// Builtins registered from outside the script folder: the dispatcher finds
// them by name within their group's index range and calls them with their
// arguments; a name without a handler, or outside its range, stops the
// worker as it always has.
#include <gtest/gtest.h>

#include "GxOvinVmFixture.h"
#include "base/GxString.h"
#include "script/GxOvinBuiltinCall.h"
#include "support/GxTestSupport.h"
#include "task/GxTaskTestSupport.h"

namespace {

// The index given to the print builtin token in every line these tests build.
constexpr int64_t kPrint = 6;
// A builtin's index places it in a group's range; the tests add offsets to these starts.
constexpr int64_t kSelectFirst = 2000;  // the choice builtins' range
constexpr int64_t kSoundFirst = 1500;   // the sound builtins' range
constexpr int64_t kSystemFirst = 500;   // the system builtins' range

// A token that carries only its type.
GxOvinToken T(uint16_t type)
{
    return Tok(type);
}

// print(name(arguments))
std::vector<GxOvinToken> PrintCall(std::u16string_view name, int64_t index, std::vector<GxOvinToken> arguments)
{
    // Builds print ( name ( arguments ) ), so the builtin's result is printed.
    std::vector<GxOvinToken> line = {Builtin(u"print", kPrint), T(TOKEN_OPEN_PAREN), Builtin(name, index),
                                     T(TOKEN_OPEN_PAREN)};
    line.insert(line.end(), arguments.begin(), arguments.end());
    line.push_back(T(TOKEN_CLOSE_PAREN));
    line.push_back(T(TOKEN_CLOSE_PAREN));
    return line;
}

// print(name(21, "x"))
std::vector<GxOvinToken> PrintCall(std::u16string_view name, int64_t index)
{
    return PrintCall(name, index, {Int(21), T(TOKEN_COMMA), Tok(TOKEN_STRING, 0, u"x")});
}

class GxOvinBuiltinTableTest : public GxOvinVmTest {
protected:
    // Runs MAIN: the lines, then a print that only a worker still running reaches.
    std::string Run(std::vector<std::vector<GxOvinToken>> lines, GxOvinBuiltinEx& builtins)
    {
        // Clears definitions, reports and run state, so each Run starts fresh inside one test.
        m_Ovin.ClearDefinitions();
        m_Ovin.m_Reports.clear();
        m_Ovin.ResetRunState();
        lines.insert(lines.begin(), {Tok(TOKEN_LABEL, 0, u"MAIN")});
        // The closing print(7) is reached only if the worker runs past the tested line, so
        // "print|7" in the output shows that it did not stop.
        lines.push_back({Builtin(u"print", kPrint), T(TOKEN_OPEN_PAREN), Int(7), T(TOKEN_CLOSE_PAREN)});
        AddScript(u"s.txt", std::move(lines));
        EXPECT_TRUE(StartAt(u"MAIN"));
        // Steps the worker until Run returns false.
        while (m_Worker.Run(&builtins)) {
        }
        return GxUtf16ToUtf8(m_Ovin.Joined());
    }

    std::string Run(std::u16string_view name, int64_t index) { return Run({PrintCall(name, index)}, m_Builtins); }

    // Notes each call's name and arguments and answers twice the first.
    GxOvinBuiltinHandler Recorder()
    {
        // Records each call as name(first,second) and answers twice the first argument: 21 and "x"
        // give "sel.hash(21,x)" and a printed 42.
        return [this](GxOvinBuiltinCall& call) {
            m_Seen.push_back(GxUtf16ToUtf8(call.name) + "(" + std::to_string(call.Arg(0).GetInt64()) + "," +
                             GxUtf16ToUtf8(call.Arg(1).GetStr()) + ")");
            call.result.SetInt(call.Arg(0).GetInt64() * 2);
            return true;
        };
    }

    std::vector<std::string> m_Seen;
};

}  // namespace

TEST_F(GxOvinBuiltinTableTest, HandlerRegisteredFromOutsideIsCalledWithItsArguments)
{
    ASSERT_TRUE(m_Builtins.GetHandlers().Register(u"sel.hash", Recorder()));
    // kSelectFirst + 6, that is 2006, lies in the choice range where sel.hash is registered.
    EXPECT_EQ(Run(u"sel.hash", kSelectFirst + 6), "print|42\nprint|7\n");
    EXPECT_EQ(m_Seen, std::vector<std::string>{"sel.hash(21,x)"});
    EXPECT_FALSE(m_Ovin.m_ErrorStop);
}

TEST_F(GxOvinBuiltinTableTest, UnhandledNamesAndFailingHandlersStopTheWorker)
{
    ASSERT_TRUE(m_Builtins.GetHandlers().Register(u"bg", Recorder()));
    ASSERT_TRUE(m_Builtins.GetHandlers().Register(u"sel.cancel", [](GxOvinBuiltinCall& call) {
        return call.Fail(u"%s", u"refused");
    }));
    struct Case {
        const char* what;
        std::u16string_view name;
        int64_t index;
        const char* report;
    };
    const Case cases[] = {
        {"a name of its range without a handler", u"sel.hash", kSelectFirst + 6,
         "err|s.txt|2|sel.hash:この実行環境では使用できない命令です\n"},
        {"a handler whose name is outside the index's range", u"bg", kSoundFirst,
         "err|s.txt|2|関数実行時にエラーが発生したので停止します[builtin:bg]"},
        {"a handler that fails", u"sel.cancel", kSelectFirst + 5, "err|s.txt|2|sel.cancel:refused\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string reports = Run(c.name, c.index);
        EXPECT_TRUE(m_Ovin.m_ErrorStop);
        EXPECT_NE(reports.find(c.report), std::string::npos) << reports;
        // No "print|" appears in the reports, so neither the call's print nor the closing print(7)
        // ran.
        EXPECT_EQ(reports.find("print|"), std::string::npos) << reports;
    }
    // Recorder was registered for "bg" but never ran: that name's only call used kSoundFirst,
    // outside its range.
    EXPECT_TRUE(m_Seen.empty());
}

TEST_F(GxOvinBuiltinTableTest, ANameRegisteredTwiceKeepsItsFirstHandler)
{
    GxLogRecorder records;
    {
        const GxLogSession session(nullptr, &records);
        // Register returns false for a name that is already registered and logs the duplicate.
        EXPECT_FALSE(m_Builtins.GetHandlers().Register(u"getdebugmodeflag", Recorder()));
    }
    EXPECT_TRUE(records.Contains(u"GxOvinBuiltinTable::Register/命令名重複を検出 (getdebugmodeflag)"));
    // 509 is kSystemFirst + 9. The handler registered first still answers, printing 1, and
    // Recorder is never called.
    EXPECT_EQ(Run(u"getdebugmodeflag", 509), "print|1\nprint|7\n");
    EXPECT_TRUE(m_Seen.empty());
}

// The system builtins that moved into the table read the task manager as
// they did, and a host without one reports them as it did.
TEST_F(GxOvinBuiltinTableTest, SequenceBuiltinsReadTheTaskManagerOrReportItsAbsence)
{
    GxCallLog calls;
    GxTaskManage manage;
    auto* root = new GxTaskFolder(&manage);
    for (const char16_t* name : {u"SeqTitle", u"SeqAvgMain"}) {
        (new GxRecordingFolder(root, "seq", calls, name))->MakeSequence();
    }
    // After these two changes the current sequence is SeqAvgMain with param 4 and the previous one
    // is SeqTitle with param 3, which the prints below read back.
    manage.ChangeSequenceByName(u"SeqTitle", 3);
    manage.ApplySequenceChange();
    manage.ChangeSequenceByName(u"SeqAvgMain", 4);
    manage.ApplySequenceChange();
    GxOvinBuiltinEx withManage(GxOvinSystemContext{true, u"", &manage, 1});
    const std::vector<GxOvinToken> none;
    EXPECT_EQ(Run({PrintCall(u"getcurseqname", kSystemFirst, none), PrintCall(u"getprevseqname", kSystemFirst, none),
                   PrintCall(u"getcurseqparam0", kSystemFirst, none), PrintCall(u"getprevseqparam0", kSystemFirst, none),
                   PrintCall(u"getcurseqparam1", kSystemFirst, none), PrintCall(u"jumptotitle", 10000, none)},
                  withManage),
              "print|SeqAvgMain\nprint|SeqTitle\nprint|4\nprint|3\nprint|0\nprint|\nprint|7\n");
    // jumptotitle prints an empty value and leaves SeqTitle pending.
    EXPECT_EQ(manage.GetPendingSequenceName(), u"SeqTitle");

    // m_Builtins has no task manager.
    GxLogRecorder records;
    {
        const GxLogSession session(nullptr, &records);
        // Without a task manager, jumptotitle logs the missing sequence and prints empty, but the
        // worker still reaches print(7).
        EXPECT_EQ(Run({PrintCall(u"jumptotitle", 10000, none)}, m_Builtins), "print|\nprint|7\n");
    }
    EXPECT_TRUE(records.Contains(u"遷移先のシーケンスが見つかりません(SeqTitle)"));
    // getprevseqparam1 is reported as unavailable in this host, and getpassedlabel called with no
    // argument reports that a label name is required.
    EXPECT_NE(Run({PrintCall(u"getprevseqparam1", kSystemFirst, none)}, m_Builtins)
                  .find("err|s.txt|2|getprevseqparam1:この実行環境では使用できない命令です\n"),
              std::string::npos);
    EXPECT_NE(Run({PrintCall(u"getpassedlabel", kSystemFirst, none)}, m_Builtins)
                  .find("err|s.txt|2|getpassedlabel:ラベル名を指定してください\n"),
              std::string::npos);
}
