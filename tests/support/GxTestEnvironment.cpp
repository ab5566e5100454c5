// What every test program needs before main: the headless video and audio
// drivers (unless the caller chose others), and leak-check suppressions for
// the libraries that keep allocations until the process exits. Set here
// rather than through ctest so a test binary behaves the same when run alone.
#include <cstdlib>

namespace {

struct HeadlessDefaults {
    HeadlessDefaults()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

const HeadlessDefaults g_HeadlessDefaults;

}  // namespace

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
