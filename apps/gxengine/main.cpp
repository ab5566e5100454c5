// The engine's process entry: file layer set-up, the core's startup, the
// message loop and the shutdown, in that order.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/GxCore.h"
#include "base/GxString.h"
#include "data/GxFile.h"
#include "gfx/GxGraphicsCoreDisplay.h"
#include "platform/GxPlatformFile.h"

namespace {

constexpr uint32_t kCacheCapacity = 188743680;  // 180 MiB
constexpr uint32_t kCacheFileSizeLimit = 1048576;

void PrintUsage()
{
    std::fputs("usage: gxengine [--game DIR] [--headless] [--frames N] [--fixed-step] [--screenshot FILE]\n"
               "  --game DIR    run the game in DIR (default: the current directory)\n"
               "  --headless    no visible window and no sound device\n"
               "  --frames N    quit after N frames\n"
               "  --fixed-step  every frame advances the game by exactly 1/60 s\n"
               "  --screenshot FILE  write the last frame as a PNG file when the run ends\n",
               stdout);
}

struct Arguments {
    GxCoreOptions options;
    bool fixedStep = false;
    std::string screenshot;
};

// Returns false (after printing why) when the arguments are unusable.
bool ParseArguments(int argc, char** argv, Arguments& arguments, int& exitCode)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--game" && i + 1 < argc) {
            if (!GxPlatformSetCurrentDirectory(GxUtf8ToUtf16(argv[++i]))) {
                std::fprintf(stderr, "gxengine: cannot enter the game folder %s\n", argv[i]);
                exitCode = 1;
                return false;
            }
        } else if (arg == "--headless") {
            arguments.options.headless = true;
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
        } else if (arg == "--frames" && i + 1 < argc) {
            arguments.options.frameLimit = std::strtoll(argv[++i], nullptr, 10);
        } else if (arg == "--screenshot" && i + 1 < argc) {
            arguments.screenshot = argv[++i];
        } else if (arg == "--fixed-step") {
            arguments.fixedStep = true;
        } else if (arg == "--help") {
            PrintUsage();
            exitCode = 0;
            return false;
        } else {
            std::fprintf(stderr, "gxengine: unknown option %s\n", argv[i]);
            PrintUsage();
            exitCode = 1;
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    Arguments arguments;
    int exitCode = 0;
    if (!ParseArguments(argc, argv, arguments, exitCode)) {
        return exitCode;
    }
    GxManualFrameClock fixedClock;
    if (arguments.fixedStep) {
        arguments.options.clock = &fixedClock;
    }

    GxFileSetCacheCapacity(kCacheCapacity);
    GxFileSetCacheFileSizeLimit(kCacheFileSizeLimit);
    GxFileAddPackFile(u"system.gxp");
    {
        auto display = std::make_unique<GxGraphicsCoreDisplay>();
        GxGraphicsCoreDisplay* graphics = display.get();
        GxCore core(std::move(display), arguments.options);
        if (core.Startup()) {
            core.Run();
            if (!arguments.screenshot.empty() && !graphics->SaveScreenshot(GxUtf8ToUtf16(arguments.screenshot))) {
                std::fprintf(stderr, "gxengine: cannot write the screenshot %s\n", arguments.screenshot.c_str());
                exitCode = 3;
            }
            core.Shutdown();
        }
    }
    GxFileClearCache();
    GxFileRemoveAllPackFiles();
    return exitCode;
}
