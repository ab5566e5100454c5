// The engine's process entry: the command line and input file are checked
// first, then the file layer is set up, the core starts, runs its frames
// (from the window or from the input file), shuts down, and the exit status
// tells a script what happened: 0 ended normally, 1 start-up or a
// screenshot failed, 2 unusable command line or input file.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "GxEngineCommandLine.h"
#include "GxScreenshotPlan.h"
#include "app/GxCore.h"
#include "base/GxLog.h"
#include "base/GxString.h"
#include "data/GxFile.h"
#include "gfx/GxGraphicsCoreDisplay.h"
#include "platform/GxInputScript.h"
#include "platform/GxPlatformFile.h"
#include "platform/GxPlatformWindow.h"
#include "platform/GxScriptedEventSource.h"

namespace {

constexpr uint32_t kCacheCapacity = 188743680;  // 180 MiB
constexpr uint32_t kCacheFileSizeLimit = 1048576;
constexpr uint32_t kFixedStepSeed = 1;

enum ExitStatus { kEnded = 0, kFailed = 1, kUsage = 2 };

int UsageError(const std::string& message)
{
    std::fprintf(stderr, "gxengine: %s\n%s", message.c_str(), GxEngineUsage());
    return kUsage;
}

// Reads and checks the input file; false after printing why.
bool LoadInput(const std::string& path, GxScriptedEventSource& source)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "gxengine: cannot read the input file %s\n", path.c_str());
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::vector<GxScriptedEvent> events;
    std::string error;
    if (!GxParseInputScript(text.str(), path, events, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    for (const GxScriptedEvent& event : events) {
        source.Add(event);
    }
    return true;
}

GxCoreOptions CoreOptions(const GxEngineCommandLine& commandLine, GxFrameClock& fixedClock)
{
    GxCoreOptions options;
    options.headless = commandLine.headless;
    options.frameLimit = commandLine.frames;
    options.randomSeed = commandLine.seed;
    options.startLabel = GxUtf8ToUtf16(commandLine.label);
    options.noticesInDialog = true;
    if (commandLine.fixedStep) {
        options.clock = &fixedClock;
        if (!options.randomSeed) {
            options.randomSeed = kFixedStepSeed;
        }
    }
    return options;
}

// Starts the core, runs it and shuts it down; returns the exit status.
int RunGame(const GxEngineCommandLine& commandLine, GxEventSource& events)
{
    // The core makes its log files this session's sink for as long as it lives.
    const GxLogSession logSession;
    GxManualFrameClock fixedClock;
    auto display = std::make_unique<GxGraphicsCoreDisplay>();
    GxGraphicsCoreDisplay& screen = *display;
    GxCore core(std::move(display), CoreOptions(commandLine, fixedClock));
    // The core owns the file layer, and its packs and cache go with it.
    GxFileSetCacheCapacity(kCacheCapacity);
    GxFileSetCacheFileSizeLimit(kCacheFileSizeLimit);
    GxFileAddPackFile(u"system.gxp");
    if (!core.Startup()) {
        std::fprintf(stderr, "gxengine: start-up failed: %s\n", GxUtf16ToUtf8(core.GetStartupFailure()).c_str());
        return kFailed;
    }
    GxScreenshotPlan screenshots(commandLine.screenshots);
    core.Run(events, [&](int64_t frame) { screenshots.AfterFrame(frame, screen); });
    screenshots.AtEnd(core.GetFrameCount(), screen);
    core.Shutdown();
    if (core.HasDisplayFailed()) {
        std::fprintf(stderr, "gxengine: start-up failed: no window or OpenGL context could be made "
                             "(device.log in the save folder says why)\n");
        return kFailed;
    }
    return screenshots.HasFailed() ? kFailed : kEnded;
}

}  // namespace

int main(int argc, char** argv)
{
    GxEngineCommandLine commandLine;
    std::string error;
    if (!GxParseEngineCommandLine(argc, argv, commandLine, error)) {
        return UsageError(error);
    }
    if (commandLine.help) {
        std::fputs(GxEngineUsage(), stdout);
        return kEnded;
    }
    std::unique_ptr<GxEventSource> events = std::make_unique<GxSdlEventSource>();
    if (!commandLine.inputFile.empty()) {
        auto scripted = std::make_unique<GxScriptedEventSource>();
        if (!LoadInput(commandLine.inputFile, *scripted)) {
            return kUsage;
        }
        events = std::move(scripted);
    }
    if (commandLine.headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    } else if (!GxPlatformDisplayAvailable()) {
        std::fputs("gxengine: no display found (DISPLAY and WAYLAND_DISPLAY are not set); "
                   "--headless runs without one\n",
                   stderr);
        return kFailed;
    }
    if (!commandLine.gameFolder.empty() && !GxPlatformSetCurrentDirectory(GxUtf8ToUtf16(commandLine.gameFolder))) {
        std::fprintf(stderr, "gxengine: cannot enter the game folder %s\n", commandLine.gameFolder.c_str());
        return kFailed;
    }

    return RunGame(commandLine, *events);
}
