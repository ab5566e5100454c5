// gxengine as scripts and authors run it: its options, exit statuses and
// messages, checked on the real binary.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "base/GxString.h"
#include "platform/GxPlatformSingleInstance.h"
#include "support/GxProcess.h"
#include "support/GxTestSupport.h"

namespace {

class GxEngineCommandLineTest : public GxGameFolderTest {
protected:
    void SetUp() override
    {
        GxGameFolderTest::SetUp();
        // The process id keeps the title unique per test process; the single-instance test
        // acquires its lock under this same title.
        m_Title = "EngineCli" + std::to_string(getpid());
        // With APP_SAVEDIR=save and SAVE_TO_MYDOCUMENTS=0, the tests look for the game's save
        // folder as Path("save").
        WriteFile("system/sysconf.ini", "APP_TITLE=" + m_Title + "\nSAVE_TO_MYDOCUMENTS=0\nAPP_SAVEDIR=save\n");
    }

    GxProcessResult Run(std::vector<std::string> arguments,
                        const std::vector<std::pair<std::string, std::string>>& environment = {})
    {
        // `--game` always comes first, so Run({"--help"}) runs `gxengine --game <folder> --help`.
        arguments.insert(arguments.begin(), {"--game", m_Folder});
        return GxRunProcess(GxBinaryFolder() + "/gxengine", arguments, environment);
    }

    std::string m_Title;
};

}  // namespace

TEST_F(GxEngineCommandLineTest, HelpGoesToStandardOutputWithAnExample)
{
    const GxProcessResult help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: gxengine"), std::string::npos);
    EXPECT_NE(help.out.find("--screenshot N:FILE"), std::string::npos);
    EXPECT_NE(help.out.find("example:"), std::string::npos);
    EXPECT_EQ(help.err, "");
}

TEST_F(GxEngineCommandLineTest, UnusableCommandLinesExitTwoBeforeAnythingStarts)
{
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number, not \"ten\""},
        {{"--screenshot", "0:shot.png"}, "frame numbers count from 1"},
        {{"--input", "/nonexistent/input.txt"}, "cannot read the input file /nonexistent/input.txt"},
    };
    // Every case must exit with status 2 and print its message on standard error.
    for (const auto& c : cases) {
        const GxProcessResult run = Run(c.arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // No save folder after all cases shows that none of them got as far as starting the game.
    EXPECT_FALSE(std::filesystem::exists(Path("save")));
}

TEST_F(GxEngineCommandLineTest, BadInputLineIsNamedByFileAndLine)
{
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"5 jump", "unknown event \"jump\""},
        {"5 key down F13", "unknown key \"F13\""},
        {"5 mouse move ten 20", "\"ten\" is not a coordinate"},
        {"5 mouse down thumb 1 2", "unknown mouse button \"thumb\""},
        {"5 wheel 0", "not a non-zero number of wheel notches"},
        {"2 close", "frame 2 comes after frame 3 (frames must not go backwards)"},
        {"zero close", "\"zero\" is not a frame number"},
    };
    for (const auto& c : cases) {
        WriteFile("in.txt", std::string("# two good lines first\n3 key down RETURN\n\n") + c.line + "\n");
        const GxProcessResult run = Run({"--headless", "--input", "in.txt"});
        EXPECT_EQ(run.status, 2) << c.line;
        EXPECT_NE(run.err.find("in.txt:4: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(Path("save")));
}

TEST_F(GxEngineCommandLineTest, SecondInstanceExitsOneSayingWhy)
{
    GxPlatformSingleInstance running;
    // Holding the lock under the game's title makes the engine started next a second instance.
    ASSERT_TRUE(running.Acquire(GxUtf8ToUtf16(m_Title)));
    const GxProcessResult run = Run({"--headless", "--frames", "5"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("start-up failed: 既に起動中です"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(Path("save")));
}

TEST_F(GxEngineCommandLineTest, NoDisplayWithoutHeadlessExitsOne)
{
    // DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are set to empty, so the engine has no display
    // to use.
    const GxProcessResult run = Run({"--frames", "5"}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no display found"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--headless runs without one"), std::string::npos) << run.err;
}

TEST_F(GxEngineCommandLineTest, ScreenshotsAreTakenAfterTheirFrameAndFailuresAreReported)
{
    WriteFile("in.txt", "3 close\n");
    // The input closes the game at frame 3. The frame 2 screenshot is written, and the frame 50
    // one is reported as never drawn, yet the status is still 0.
    const GxProcessResult closed = Run({"--headless", "--fixed-step", "--frames", "100", "--input", "in.txt",
                                        "--screenshot", "2:" + Path("two.png"), "--screenshot", "50:" + Path("fifty.png")});
    EXPECT_EQ(closed.status, 0) << closed.err;
    EXPECT_TRUE(std::filesystem::exists(Path("two.png")));
    EXPECT_NE(closed.err.find("frame 50 was never drawn (the run ended after frame 3)"), std::string::npos)
        << closed.err;

    // The folder for the screenshot does not exist, so the run fails with status 1 and error.log
    // is written.
    const GxProcessResult missing = Run({"--headless", "--frames", "2", "--screenshot", Path("nowhere/shot.png")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("the folder " + Path("nowhere") + " does not exist"), std::string::npos)
        << missing.err;
    EXPECT_NE(ReadFile("save/error.log"), "");
}

// SIGTERM (and Ctrl+C) end the game through its normal shutdown: the
// player's settings and permanent data are written and the status is 0.
TEST_F(GxEngineCommandLineTest, SigtermEndsTheGameWritingThePlayersFiles)
{
    const GxProcessResult run = GxRunProcess(
        GxBinaryFolder() + "/gxengine", {"--game", m_Folder, "--headless"}, {}, {}, [&](int pid) {
            // The device log is begun once the window is there, and with it
            // the signal handling of the window system.
            for (int waited = 0; waited < 600 && !std::filesystem::exists(Path("save/device.log")); ++waited) {
                // The wait is at most 600 × 100 ms, which is 60 s, for device.log to appear.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            kill(pid, SIGTERM);
        });
    // Status 0 means the engine handled SIGTERM and shut down normally instead of being killed by
    // it.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(Path("save/userconf.dat")));
    EXPECT_TRUE(std::filesystem::exists(Path("save/permanent.dat")));
}
