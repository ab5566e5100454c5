// What every test program needs before main: the headless video and audio
// drivers (unless the caller chose others), a throw-away home and documents
// folder so no test writes into the real one, and leak-check suppressions
// for the libraries that keep allocations until the process exits. Set here
// rather than through ctest so a test binary behaves the same when run alone.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/GxProcess.h"

namespace {

struct HeadlessDefaults {
    HeadlessDefaults()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string home = "/tmp/gxtest-home-XXXXXX";
        if (mkdtemp(home.data())) {
            m_Home = home;
            setenv("HOME", home.c_str(), 1);
            setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        }
    }
    ~HeadlessDefaults()
    {
        std::error_code ignored;
        if (!m_Home.empty()) {
            std::filesystem::remove_all(m_Home, ignored);
        }
    }
    std::string m_Home;
};

const HeadlessDefaults g_HeadlessDefaults;

}  // namespace

// Read by AddressSanitizer at start-up. Libraries that the window and sound
// layers load and unload again can leave a stale dynamic thread-local block
// behind, and the leak checker then crashes walking it at exit; it is told
// not to follow those blocks.
extern "C" const char* __asan_default_options()
{
    return kGxSanitizerOptions;
}

// Read by LeakSanitizer at start-up; never names the engine's own code.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libSDL2\n"
           "leak:libEGL\n"
           "leak:libGLX\n"
           "leak:libGL.so\n"
           "leak:libgallium\n"
           "leak:swrast_dri\n"
           "leak:libLLVM\n"
           "leak:libfontconfig\n"
           "leak:libdbus\n"
           "leak:libX11\n";
}

std::string GxLeakSuppressionsFile()
{
    const std::string path = g_HeadlessDefaults.m_Home + "/lsan-suppressions.txt";
    if (!std::filesystem::exists(path)) {
        std::ofstream(path) << __lsan_default_suppressions();
    }
    return path;
}
