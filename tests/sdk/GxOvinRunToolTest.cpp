// ovinrun end to end: an image written by the engine's own writer or the
// compiler, run in a game folder, with its output and exit statuses.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "GxZdvCompiler.h"
#include "data/GxContentBinaryWriter.h"
#include "script/GxOvin.h"
#include "support/GxContentSamples.h"
#include "support/GxMemoryFile.h"
#include "support/GxTestSupport.h"

namespace {

// Shorthand for one token of the given type, value and text, built through GxSampleToken.
GxOvinToken Tok(uint16_t type, int64_t value = 0, std::u16string_view text = {})
{
    return GxSampleToken(type, value, text);
}

// name("text")
std::vector<GxOvinToken> Call(std::u16string_view name, int64_t index, std::u16string_view text)
{
    // The builtin token carries the builtin's number as its value; the callers pass 6 for print
    // and 8 for errorlog, the numbers the prelude test pins.
    return {Tok(TOKEN_BUILTIN, index, name), Tok(TOKEN_OPEN_PAREN), Tok(TOKEN_STRING, 0, text),
            Tok(TOKEN_CLOSE_PAREN)};
}

// Builds in memory an image of one script, main.txt, with five lines, and saves it through the
// binary writer; the bytes are what the tests write as bincode/ovincode.zar.
std::string ImageBytes()
{
    GxOvin ovin;
    auto script = std::make_unique<GxOvinScript>(&ovin);
    script->m_ScriptName = u"main.txt";
    // The index of each line is the line number its label records: MAIN sits at 0 and BROKEN at 4,
    // which the error output later shows as line=5.
    const std::vector<std::vector<GxOvinToken>> lines = {
        {Tok(TOKEN_LABEL, 0, u"MAIN"), Tok(TOKEN_TEXT, 0, u"アリス「おはよう」")},
        Call(u"print", 6, u"%s%d %n"),
        Call(u"errorlog", 8, u"to the error log"),
        {Tok(TOKEN_END_OF_SCRIPT)},
        {Tok(TOKEN_LABEL, 0, u"BROKEN"), Tok(TOKEN_WHILE)},
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        script->m_Lines.emplace_back().m_Tokens = lines[i];
        GxOvinLabelDefinition label;
        label.m_Name = lines[i][0].GetStr();
        label.m_Pos.m_ScriptName = u"main.txt";
        label.m_Pos.m_Line = static_cast<int32_t>(i);
        label.m_Pos.m_Pos = 0;
        // Only lines that open with a label token register a label, so MAIN and BROKEN become run
        // targets and the other lines do not.
        if (lines[i][0].GetType() == TOKEN_LABEL) {
            ovin.AddLabel(label);
        }
    }
    // The image takes ownership of the script, so the pointer is left empty here.
    ovin.AddScript(std::move(script));
    GxMemoryFile file;
    GxContentBinaryWriter writer(file.Get());
    EXPECT_TRUE(ovin.SaveImage(writer));
    return file.Bytes();
}

class GxOvinRunToolTest : public GxGameFolderTest {
protected:
    // Runs ovinrun on a game folder (relative to the test's folder), with the
    // temporary folder and the home inside the test's folder; its standard
    // output.
    std::string Run(const std::string& args, int& status, const std::string& game = ".")
    {
        // Beside this test program: the discovered tests do not all see GX_BIN_DIR.
        const std::string binFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
        // TMPDIR and HOME point inside the test's folder so a later test can check nothing was
        // written there; standard error is discarded, so only standard output is compared.
        const std::string command = "TMPDIR=" + Path("tmp") + " HOME=" + Path("home") + " " + binFolder +
                                    "/ovinrun --game " + game + " " + args + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        std::string out;
        char buffer[256];
        // Reads until fread returns 0, at end of output or on error.
        for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;) {
            out.append(buffer, n);
        }
        // pclose returns the child's wait status; WEXITSTATUS takes the exit code out of it.
        status = WEXITSTATUS(pclose(pipe));
        return out;
    }

    // Every file and folder under the test's folder, relative to it.
    std::vector<std::string> Tree() const
    {
        std::vector<std::string> paths;
        // The listing is sorted, so the comparison does not depend on the order the directory walk
        // yields.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_Folder)) {
            paths.push_back(std::filesystem::relative(entry.path(), m_Folder).string());
        }
        std::sort(paths.begin(), paths.end());
        return paths;
    }
};

TEST_F(GxOvinRunToolTest, PrintsTextLinesScriptPrintsAndErrorsWithItsExitStatuses)
{
    WriteFile("bincode/ovincode.zar", ImageBytes());
    int status = -1;
    // The print text comes out unchanged, format characters and all, and the errorlog text also
    // reaches standard output; the run still ends with status 0.
    EXPECT_EQ(Run("MAIN", status), "アリス「おはよう」\n%s%d %n\nto the error log\n");
    EXPECT_EQ(status, 0);
    // WHILE is not implemented, so BROKEN stops with status 1; line=5 is its index 4 plus one.
    EXPECT_EQ(Run("BROKEN", status), "err:[Script=\"main.txt\"/line=5] 未実装の制御構造です[WHILE]\n");
    EXPECT_EQ(status, 1);
    // An unknown label gives status 2, the same status as a wrong command line.
    Run("NOWHERE", status);
    EXPECT_EQ(status, 2);
}

TEST_F(GxOvinRunToolTest, WritesNothingIntoTheGameFolderTheHomeOrTheTemporaryFolder)
{
    // The image sits in a game subfolder here, and every run below names that folder.
    WriteFile("game/bincode/ovincode.zar", ImageBytes());
    std::filesystem::create_directories(Path("tmp"));
    std::filesystem::create_directories(Path("home"));
    int status = -1;
    // MAIN writes to the error log, BROKEN stops with an error.
    for (const char* label : {"MAIN", "BROKEN"}) {
        Run(label, status, "game");
    }
    // The status is that of the last run, BROKEN.
    EXPECT_EQ(status, 1);
    // Only the entries this test made itself may exist after both runs.
    EXPECT_EQ(Tree(), (std::vector<std::string>{"game", "game/bincode", "game/bincode/ovincode.zar", "home", "tmp"}));
}

// What the script cases cannot hold: files of the game folder beside the
// scripts, and choices that cannot be taken.
TEST_F(GxOvinRunToolTest, StoryModeReadsTheGameFolderAndTakesOnlyOfferedChoices)
{
    // Written as source and compiled below with GxZdvCompileFolder, because story mode needs real
    // game-folder files beside the scripts.
    WriteFile("scripts/main.txt", "*MAIN\n"
                                  "# setnameidentifymode(2)\n"
                                  "アリス「おはよう」\n"
                                  "ボブ「やあ」\n"
                                  "*CHOICE\n"
                                  "# sel.visible(1, 0)\n"
                                  "# sel(\"はい\", \"いいえ\")\n"
                                  "*VOICE\n"
                                  "# text(\"アリス\", \"a001\")\n"
                                  "声のない台詞\n"
                                  "# endtext\n");
    // Only the file's existence counts: Alice's line then shows as "アリス: " while Bob's keeps its
    // brackets.
    WriteFile("cg/name/アリス.png", "a name picture");
    GxZdvRunOptions compile;
    compile.scriptsFolder = "scripts";
    compile.bincodeFolder = "bincode";
    GxZdvDiagnostics diagnostics;
    ASSERT_TRUE(GxZdvCompileFolder(compile, diagnostics)) << diagnostics.Format();
    int status = -1;
    // Only Alice has a name picture; MAIN runs on into CHOICE.
    EXPECT_EQ(Run("--choose 2 MAIN", status),
              "アリス: 「おはよう」\nボブ「やあ」\n[sel] 1. はい\n"
              "err:[Script=\"main.txt\"/line=7] sel:--choose: choice 2 is not offered here\n"
              "err:[Script=\"main.txt\"/line=7] 関数実行時にエラーが発生したので停止します[builtin:sel][pc=6]\n");
    EXPECT_EQ(status, 1);
    // A zero, a non-number in the list and a missing value are all refused before the run starts,
    // with no output and status 2.
    for (const char* wrong : {"--choose 0 MAIN", "--choose 1,x MAIN", "--choose MAIN"}) {
        EXPECT_EQ(Run(wrong, status), "") << wrong;
        EXPECT_EQ(status, 2) << wrong;
    }
    // With the default settings a missing voice file a001 is not an error, and the line is still
    // shown.
    EXPECT_EQ(Run("VOICE", status), "アリス: 声のない台詞\n");
    // ErrorStopNotFound_VO=1 turns the missing voice into an error that stops the script.
    WriteFile("setting.ini", "ErrorStopNotFound_VO=1\r\n");
    EXPECT_EQ(Run("VOICE", status),
              "err:[Script=\"main.txt\"/line=9] text:ボイスファイルが見つかりません[a001]\n"
              "err:[Script=\"main.txt\"/line=9] 関数実行時にエラーが発生したので停止します[builtin:text][pc=6]\n");
}

TEST_F(GxOvinRunToolTest, BothExecutionFormsRunAndTheStateTraceIsWrittenOrReported)
{
    WriteFile("bincode/ovincode.zar", ImageBytes());
    int status = -1;
    const std::string expected = "アリス「おはよう」\n%s%d %n\nto the error log\n";
    // The stack and register forms must print the same output for the same image.
    EXPECT_EQ(Run("--form stack --seed 7 MAIN", status), expected);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Run("--form register --state-trace " + Path("trace.bin") + " MAIN", status), expected);
    EXPECT_EQ(status, 0);
    // A good trace path must get a non-empty file.
    EXPECT_GT(std::filesystem::file_size(Path("trace.bin")), 0u);
    // Each of these is a bad option value or an unwritable trace path, rejected before the run
    // with status 2.
    const std::vector<std::string> wrongs = {"--form fast MAIN", "--seed -1 MAIN", "--seed x MAIN",
                                             "--state-trace " + Path("no/such/folder/trace.bin") + " MAIN"};
    for (const std::string& wrong : wrongs) {
        EXPECT_EQ(Run(wrong, status), "") << wrong;
        EXPECT_EQ(status, 2) << wrong;
    }
    // The device that is always full: the run goes on, then says it failed.
    Run("--state-trace /dev/full MAIN", status);
    EXPECT_EQ(status, 1);
}

TEST_F(GxOvinRunToolTest, AMissingImageCannotBeRun)
{
    int status = -1;
    // With no image written at all, the run cannot start and ends with status 2.
    Run("MAIN", status);
    EXPECT_EQ(status, 2);
}

} // namespace
