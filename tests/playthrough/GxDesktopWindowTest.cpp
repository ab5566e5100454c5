// The sample in a real X window, as a player has it: an Xvfb display (with
// openbox where only a window manager does the thing), and xdotool and wmctrl
// doing what the player's hands and desktop do. Each test skips, saying why,
// when the display or a tool cannot be started.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/GxProcess.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kTitle = "Sample Story";
constexpr const char* kSaveFolder = "Documents/SampleStory_SAVE";

// A program started in the background and ended with the test.
class Background {
public:
    Background() = default;
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;
    ~Background() { Stop(); }

    // `argv[0]` is looked up on the PATH; `display` becomes DISPLAY when given.
    bool Start(const std::vector<std::string>& argv, const std::string& display)
    {
        std::vector<char*> pointers;
        std::vector<std::string> copy = argv;
        for (std::string& text : copy) {
            pointers.push_back(text.data());
        }
        pointers.push_back(nullptr);
        m_Pid = fork();
        if (m_Pid == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            if (!display.empty()) {
                setenv("DISPLAY", display.c_str(), 1);
            }
            execvp(pointers[0], pointers.data());
            _exit(127);
        }
        return m_Pid > 0;
    }

    void Stop()
    {
        if (m_Pid > 0) {
            kill(m_Pid, SIGTERM);
            waitpid(m_Pid, nullptr, 0);
            m_Pid = -1;
        }
    }

    bool HasEnded() const
    {
        siginfo_t info{};
        return m_Pid <= 0 || (waitid(P_PID, static_cast<id_t>(m_Pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                              info.si_pid == m_Pid);
    }

private:
    pid_t m_Pid = -1;
};

// True once `pid` has ended (without taking its status, which the runner
// collects), waiting at most `limit`.
bool EndsWithin(int pid, std::chrono::milliseconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    do {
        siginfo_t info{};
        if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid) {
            return true;
        }
        std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    do {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(100ms);
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

uint32_t Brightness(unsigned long pixel)
{
    return static_cast<uint32_t>((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF));
}

class GxDesktopWindowTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (m_Connection) {
            XCloseDisplay(m_Connection);
        }
        m_WindowManager.Stop();
        m_Server.Stop();
        std::filesystem::remove_all(m_Home);
    }

    // An X display of `width` × `height` (its only mode), optionally with a
    // window manager; false (the test then skips) when it cannot start.
    bool StartDesktop(int width, int height, bool windowManager)
    {
        if (!std::filesystem::exists("/usr/bin/xdotool") || (windowManager && !std::filesystem::exists("/usr/bin/wmctrl"))) {
            return false;
        }
        m_Home = std::filesystem::temp_directory_path() / ("gxtest-desktop-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_Home + "/" + kSaveFolder);
        std::filesystem::create_directories(m_Home + "/run");
        std::filesystem::permissions(m_Home + "/run", std::filesystem::perms::owner_all);
        for (int number = 90 + getpid() % 50; number < 250 && !m_Connection; number += 50) {
            const std::string display = std::string(":").append(std::to_string(number));
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) {
                continue;
            }
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            if (!m_Server.Start({"Xvfb", display, "-screen", "0", screen, "-nolisten", "tcp"}, "")) {
                return false;
            }
            Eventually([&] { return (m_Connection = XOpenDisplay(display.c_str())) != nullptr || m_Server.HasEnded(); },
                       10s);
            if (m_Connection) {
                m_Display = display;
            } else {
                m_Server.Stop();
            }
        }
        if (!m_Connection) {
            return false;
        }
        if (windowManager) {
            if (!m_WindowManager.Start({"openbox"}, m_Display) ||
                !Eventually([&] { return Tool({"wmctrl", "-m"}).status == 0; }, 10s)) {
                return false;
            }
        }
        return true;
    }

    GxProcessResult Tool(const std::vector<std::string>& argv)
    {
        return GxRunProcess("/usr/bin/" + argv[0], {argv.begin() + 1, argv.end()}, {{"DISPLAY", m_Display}});
    }

    // The sample started at `label` in a window on this display; `play` acts
    // while it runs and must see it end (or the test kills it).
    GxProcessResult Play(const std::string& label, const std::function<void(int pid)>& play)
    {
        return GxRunProcess(
            GxBinaryFolder() + "/gxengine", {"--game", GX_SAMPLE_GAME_DIR, "--label", label},
            {{"DISPLAY", m_Display}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}, {"HOME", m_Home},
             {"XDG_CONFIG_HOME", m_Home + "/.config"}, {"XDG_RUNTIME_DIR", m_Home + "/run"}},
            {}, [&](int pid) {
                play(pid);
                if (!EndsWithin(pid, 20s)) {
                    ADD_FAILURE() << "the game did not end";
                    kill(pid, SIGKILL);
                }
            });
    }

    // The game's window once it is shown, or empty.
    std::string WaitForWindow()
    {
        std::string window;
        Eventually(
            [&] {
                const GxProcessResult found = Tool({"xdotool", "search", "--onlyvisible", "--name", kTitle});
                window = found.status == 0 ? found.out.substr(0, found.out.find('\n')) : "";
                return !window.empty();
            },
            60s);
        return window;
    }

    // X, Y, WIDTH and HEIGHT of a window, from xdotool.
    std::map<std::string, int> Geometry(const std::string& window)
    {
        std::map<std::string, int> values;
        std::istringstream lines(Tool({"xdotool", "getwindowgeometry", "--shell", window}).out);
        for (std::string line; std::getline(lines, line);) {
            const size_t equals = line.find('=');
            if (equals != std::string::npos && line.substr(0, equals) != "WINDOW" && line.substr(0, equals) != "SCREEN") {
                values[line.substr(0, equals)] = std::stoi(line.substr(equals + 1));
            }
        }
        return values;
    }

    // The brightness (r + g + b) of a pixel of the screen.
    uint32_t ScreenPixel(int x, int y)
    {
        XImage* image = XGetImage(m_Connection, DefaultRootWindow(m_Connection), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) {
            return 0;
        }
        const uint32_t brightness = Brightness(XGetPixel(image, 0, 0));
        XDestroyImage(image);
        return brightness;
    }

    // True when every pixel of the row is black.
    bool RowIsBlack(int left, int right, int y)
    {
        for (int x = left; x < right; x += 7) {
            if (ScreenPixel(x, y) != 0) {
                return false;
            }
        }
        return true;
    }

    bool PlayersFilesWritten() const
    {
        const std::string folder = m_Home + "/" + kSaveFolder;
        return std::filesystem::exists(folder + "/userconf.dat") && std::filesystem::exists(folder + "/permanent.dat");
    }

    Background m_Server;
    Background m_WindowManager;
    Display* m_Connection = nullptr;
    std::string m_Display;
    std::string m_Home;
};

#define GX_START_DESKTOP(width, height, windowManager)                                                          \
    if (!StartDesktop(width, height, windowManager)) {                                                          \
        GTEST_SKIP() << "no X desktop for this test: Xvfb" << ((windowManager) ? ", openbox, wmctrl" : "")     \
                     << " or xdotool could not start (scripts/install-deps.sh installs them)";                 \
    }

}  // namespace

// The window manager's close button asks first: the quit dialog opens and the
// game goes on; a close while it is open ends the game with the files written.
TEST_F(GxDesktopWindowTest, TheCloseButtonOpensTheQuitDialogAndTheSecondCloseEnds)
{
    GX_START_DESKTOP(1280, 1024, true);
    bool keptRunning = false;
    const GxProcessResult run = Play("SCENE1", [&](int pid) {
        ASSERT_FALSE(WaitForWindow().empty());
        std::this_thread::sleep_for(3s);
        Tool({"wmctrl", "-c", kTitle});
        keptRunning = !EndsWithin(pid, 3s);
        Tool({"wmctrl", "-c", kTitle});
    });
    EXPECT_TRUE(keptRunning) << "the first close ended the game";
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(PlayersFilesWritten());
}

// A window destroyed behind the game's back (here by xdotool) ends the game
// through its normal shutdown instead of an X error.
TEST_F(GxDesktopWindowTest, AWindowDestroyedFromOutsideEndsTheGameInOrder)
{
    GX_START_DESKTOP(1280, 1024, false);
    const GxProcessResult run = Play("SCENE1", [&](int) {
        const std::string window = WaitForWindow();
        ASSERT_FALSE(window.empty());
        std::this_thread::sleep_for(2s);
        Tool({"xdotool", "windowclose", window});
    });
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("X Error"), std::string::npos) << run.err;
    EXPECT_TRUE(PlayersFilesWritten());
}

// F4 on a display whose only mode is larger than the game's picture: the
// whole screen is the game's, the picture scaled to its width between black
// bars above and below; Alt+Enter gives the window back.
TEST_F(GxDesktopWindowTest, FullScreenOnALargerDisplayLetterboxesThePicture)
{
    // Full screen is the window manager's to grant.
    GX_START_DESKTOP(1280, 1024, true);
    // 1280 / 1024 = 1.25: the picture is 1280 × 960, 32 rows from the top.
    bool letterboxed = false;
    bool windowedAgain = false;
    const GxProcessResult run = Play("SCENE1", [&](int pid) {
        const std::string window = WaitForWindow();
        ASSERT_FALSE(window.empty());
        Tool({"xdotool", "windowfocus", "--sync", window});
        Tool({"xdotool", "key", "F4"});
        letterboxed = Eventually(
            [&] {
                return RowIsBlack(0, 1280, 2) && RowIsBlack(0, 1280, 29) && RowIsBlack(0, 1280, 994) &&
                       RowIsBlack(0, 1280, 1021) && ScreenPixel(3, 500) != 0 && ScreenPixel(1276, 500) != 0 &&
                       ScreenPixel(640, 35) != 0 && ScreenPixel(640, 989) != 0;
            },
            30s);
        Tool({"xdotool", "key", "alt+Return"});
        windowedAgain = Eventually(
            [&] {
                std::map<std::string, int> at = Geometry(window);
                return at["WIDTH"] == 1024 && at["HEIGHT"] == 768;
            },
            30s);
        kill(pid, SIGTERM);
    });
    EXPECT_TRUE(letterboxed);
    EXPECT_TRUE(windowedAgain);
    EXPECT_EQ(run.status, 0) << run.err;
}

// A window made tall and narrow shows the picture at its width, centred
// between black bars, and a click lands where the picture shows it: the quit
// dialog's "yes" ends the game.
TEST_F(GxDesktopWindowTest, ATallNarrowWindowLetterboxesAndMapsTheMouse)
{
    GX_START_DESKTOP(1280, 1024, false);
    bool letterboxed = false;
    const GxProcessResult run = Play("SCENE1", [&](int) {
        const std::string window = WaitForWindow();
        ASSERT_FALSE(window.empty());
        Tool({"xdotool", "windowsize", "--sync", window, "400", "900"});
        // 400 / 1024: the picture is 400 × 300, 300 rows from the window's top.
        letterboxed = Eventually(
            [&] {
                std::map<std::string, int> at = Geometry(window);
                const int x = at["X"];
                const int y = at["Y"];
                return at["WIDTH"] == 400 && at["HEIGHT"] == 900 && RowIsBlack(x, x + 400, y + 10) &&
                       RowIsBlack(x, x + 400, y + 296) && RowIsBlack(x, x + 400, y + 604) &&
                       RowIsBlack(x, x + 400, y + 890) && ScreenPixel(x + 200, y + 303) != 0 &&
                       ScreenPixel(x + 200, y + 596) != 0;
            },
            30s);
        Tool({"xdotool", "windowfocus", "--sync", window});
        Tool({"xdotool", "key", "Escape"});
        std::this_thread::sleep_for(2s);
        // "Yes" is centred at (421, 441) of the picture: (164, 472) in the window.
        Tool({"xdotool", "mousemove", "--window", window, "164", "472"});
        std::this_thread::sleep_for(500ms);
        Tool({"xdotool", "click", "1"});
    });
    EXPECT_TRUE(letterboxed);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(PlayersFilesWritten());
}
