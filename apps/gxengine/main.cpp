// The engine's process entry: file layer set-up, configuration, save folder
// and logs. The window, the script engine and the screens start here as they
// are built; until then the engine reports what it loaded and exits.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/GxLog.h"
#include "app/GxSaveFolder.h"
#include "app/GxSystemConfig.h"
#include "base/GxString.h"
#include "data/GxFile.h"
#include "platform/GxPlatformFile.h"

namespace {

constexpr uint32_t kCacheCapacity = 188743680;  // 180 MiB
constexpr uint32_t kCacheFileSizeLimit = 1048576;

void PrintUsage()
{
    std::fputs("usage: gxengine [--game DIR] [--headless]\n"
               "  --game DIR   run the game in DIR (default: the current directory)\n"
               "  --headless   run without a display\n",
               stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--game") == 0 && i + 1 < argc) {
            if (!GxPlatformSetCurrentDirectory(GxUtf8ToUtf16(argv[++i]))) {
                std::fprintf(stderr, "gxengine: cannot enter the game folder %s\n", argv[i]);
                return 1;
            }
        } else if (std::strcmp(argv[i], "--headless") == 0) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
        } else if (std::strcmp(argv[i], "--help") == 0) {
            PrintUsage();
            return 0;
        } else {
            std::fprintf(stderr, "gxengine: unknown option %s\n", argv[i]);
            PrintUsage();
            return 1;
        }
    }

    GxFileSetCacheCapacity(kCacheCapacity);
    GxFileSetCacheFileSizeLimit(kCacheFileSizeLimit);
    GxFileAddPackFile(u"system.gxp");

    GxSystemConfig config;
    config.LoadSystemConfig();
    config.LoadSetting();
    const std::u16string saveFolder = GxPrepareSaveFolder(config);
    GxSetUpLogs(saveFolder, config.GetCleanErrorLog());
    SetSkipSlightError(config.GetSkipSlightError());
    GxFileSetCacheEnabled(true);

    std::printf("gxengine: \"%s\" loaded; save folder %s\n", GxUtf16ToUtf8(config.GetAppTitle()).c_str(),
                GxUtf16ToUtf8(saveFolder).c_str());
    std::printf("gxengine: the window, script engine and screens are not built yet; exiting.\n");

    GxFileClearCache();
    GxFileRemoveAllPackFiles();
    return GetErrorCount() == 0 ? 0 : 2;
}
