// The whole reader a load takes: any bytes restored into a running game of
// the sample (its tables, script and screens), as the load screen and the
// quick load restore a save: the checks, the game data, the script's
// variables and place, the sounds, the scene layers, the windows and the
// choice buttons. A restore that passes runs one frame of the game it made.
// The game runs without a window or graphics device: the layers still read
// and rebuild their state, but no picture is decoded, uploaded or drawn, so
// an input costs the reader and the restore, not the renderer.
// GX_FUZZ_GAME names the built sample (cmake --build build-test --target
// sample-game makes build-test/sample-game). The fuzzer works in that
// folder, so give -artifact_prefix to keep crash files out of it.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GxCore.h"
#include "app/GxFrameClock.h"
#include "base/GxString.h"
#include "data/GxFile.h"
#include "game/GxGameDataFile.h"
#include "gfx/GxCoreDisplay.h"
#include "platform/GxPlatformFile.h"
#include "platform/GxScriptedEventSource.h"

namespace {

GxManualFrameClock g_Clock;
GxCore* g_Core = nullptr;
GxScriptedEventSource* g_Events = nullptr;

constexpr int kSettleFrames = 120;

}  // namespace

// The graphics and font libraries the running game loads keep some of
// their allocations until exit; the engine's own code is never named.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libSDL2\nleak:libEGL\nleak:libgallium\nleak:libLLVM\nleak:swrast_dri\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The save folder and logs land in a home of the fuzzer's own.
    const std::string home = "/tmp/gxfuzz-game-save-" + std::to_string(getpid());
    GxPlatformCreateDirectory(GxUtf8ToUtf16(home));
    setenv("HOME", home.c_str(), 1);
    const char* game = std::getenv("GX_FUZZ_GAME");
    if (!game || !GxPlatformSetCurrentDirectory(GxUtf8ToUtf16(game))) {
        std::fprintf(stderr, "fuzz_game_save: set GX_FUZZ_GAME to the built sample game folder\n");
        std::exit(1);
    }
    GxCoreOptions options;
    options.headless = true;
    options.clock = &g_Clock;
    options.randomSeed = 1;
    options.startLabel = u"SCENE1";
    g_Core = new GxCore(std::make_unique<GxNullCoreDisplay>(), options);
    GxFileAddPackFile(u"system.gxp");
    if (!g_Core->Startup()) {
        std::fprintf(stderr, "fuzz_game_save: the sample game does not start\n");
        std::exit(1);
    }
    // The game ends in order on SIGINT and SIGTERM; here the fuzzer's own
    // handlers answer them, so that a stopped run still prints its figures.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    g_Events = new GxScriptedEventSource();
    for (int frame = 0; frame < kSettleFrames; ++frame) {
        g_Core->RunFrame(*g_Events);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::u16string reason;
    if (GxRestoreGameData(g_Core->GetGame(), data, size, reason)) {
        g_Core->RunFrame(*g_Events);
    }
    return 0;
}
