#include "GxOvinRunner.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/GxLog.h"
#include "app/GxPaths.h"
#include "app/GxSaveFolder.h"
#include "app/GxSystemConfig.h"
#include "base/GxString.h"
#include "data/GxContentBinaryReader.h"
#include "data/GxFilePathGuard.h"
#include "platform/GxPlatformFile.h"
#include "script/GxOvinBuiltinEx.h"
#include "script/GxOvinEx.h"
#include "script/GxOvinLoader.h"
#include "script/GxOvinWorker.h"
#include "task/GxTaskManage.h"

namespace {

constexpr const char* kUsage =
    "usage: ovinrun [--game DIR] [--image PATH] [--max-steps N] LABEL [ARG]\n"
    "exit status: 0 the script ended, 1 a script error stopped it, 2 the image or the label could not be loaded\n";

// Every log text, in order, as UTF-8 on standard output.
class StdoutListener : public GxDebugListenerBase {
public:
    void OnDebugText(const std::u16string& text, int) override
    {
        const std::string utf8 = GxUtf16ToUtf8(text);
        std::fwrite(utf8.data(), 1, utf8.size(), stdout);
        std::fflush(stdout);
    }
};

bool LoadImageFile(const std::string& path, GxOvin& ovin, GxOvinWorkerVariables& worker)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "ovinrun: cannot read the image %s\n", path.c_str());
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    GxContentBinaryReader reader(bytes.data(), bytes.size());
    if (bytes.empty() || !ovin.LoadImage(reader)) {
        return false;
    }
    ovin.InitExternVariables();
    worker.InitVariables();
    return true;
}

// The save folder always lies in the game folder, so that a run never
// touches the user's documents.
std::u16string PrepareSaveFolder(const GxSystemConfig& config)
{
    std::u16string folder = JoinPath(GetInstallFolder(), config.GetAppSaveDir());
    if (!IsDirectory(folder) && !CreateFolder(folder)) {
        return {};
    }
    folder = EnsureTrailingSlash(folder);
    GxFileAllowRoot(folder);
    return folder;
}

} // namespace

std::optional<GxOvinRunOptions> GxParseOvinRunArguments(const std::vector<std::string>& args)
{
    GxOvinRunOptions options;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--game" && hasValue) {
            options.gameFolder = args[++i];
        } else if (arg == "--image" && hasValue) {
            options.imagePath = args[++i];
        } else if (arg == "--max-steps" && hasValue) {
            options.maxSteps = std::strtoull(args[++i].c_str(), nullptr, 10);
        } else if (arg.starts_with("--")) {
            positional.clear();
            break;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.empty() || positional.size() > 2) {
        std::fputs(kUsage, stderr);
        return std::nullopt;
    }
    options.label = GxUtf8ToUtf16(positional[0]);
    if (positional.size() == 2) {
        options.argument = GxUtf8ToUtf16(positional[1]);
    }
    return options;
}

GxOvinRunStatus GxRunOvin(const GxOvinRunOptions& options)
{
    const std::string imagePath =
        options.imagePath.empty() ? std::string() : std::filesystem::absolute(options.imagePath).string();
    if (!GxPlatformSetCurrentDirectory(GxUtf8ToUtf16(options.gameFolder))) {
        std::fprintf(stderr, "ovinrun: cannot enter the game folder %s\n", options.gameFolder.c_str());
        return RUN_LOAD_FAILED;
    }
    // A game folder made only for script tests has no configuration; that
    // is not worth a line of output.
    GxSystemConfig config;
    config.LoadSystemConfig();
    StdoutListener listener;
    SetDebugListener(&listener);
    const std::u16string saveFolder = PrepareSaveFolder(config);
    GxSetUpLogs(saveFolder, false);
    SetSkipSlightError(false);

    GxOvinEx ovin;
    GxOvinWorker worker(&ovin, u"MAIN_WORKER");
    GxTaskManage taskManage;
    GxOvinBuiltinEx builtins({true, saveFolder, &taskManage, GxOvinClockSeed()});
    GxOvinRunStatus status = RUN_ENDED;
    const bool loaded = imagePath.empty() ? LoadCompiledImage(ovin, worker) : LoadImageFile(imagePath, ovin, worker);
    GxOvinVariable argument;
    if (options.argument) {
        argument.SetStr(*options.argument);
    }
    if (!loaded) {
        std::fputs("ovinrun: the compiled image could not be loaded\n", stderr);
        status = RUN_LOAD_FAILED;
    } else if (!worker.Start(options.label, options.argument ? &argument : nullptr)) {
        std::fprintf(stderr, "ovinrun: label not found: %s\n", GxUtf16ToUtf8(options.label).c_str());
        status = RUN_LOAD_FAILED;
    } else {
        uint64_t steps = 0;
        while (worker.Run(&builtins)) {
            if (options.maxSteps != 0 && ++steps >= options.maxSteps) {
                std::fputs("ovinrun: step limit reached\n", stderr);
                break;
            }
        }
        status = ovin.m_ErrorStop || worker.IsRunning() ? RUN_SCRIPT_ERROR : RUN_ENDED;
    }
    SetDebugListener(nullptr);
    return status;
}
