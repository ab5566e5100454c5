#include "platform/GxPlatformCodecModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "platform/GxPlatformCodecs.h"

namespace {

std::atomic<bool> g_Loaded{false};

// The folder of the running executable: the build puts the module beside
// gxengine, the tools and the test programs.
std::string ExecutableFolder()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) {
        return {};
    }
    const std::string executable(path, static_cast<size_t>(length));
    return executable.substr(0, executable.rfind('/') + 1);
}

// Beside the executable first, then wherever the dynamic loader looks; when
// neither works, `error` says why the first did not.
void* OpenModule(std::string& error)
{
    const std::string besideExecutable = ExecutableFolder() + kGxCodecModuleFile;
    // Never closed: FFmpeg keeps process-wide state, and decoders may live
    // until exit.
    const int flags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;
    if (void* handle = dlopen(besideExecutable.c_str(), flags)) {
        return handle;
    }
    error = dlerror();
    return dlopen(kGxCodecModuleFile, flags);
}

const GxPlatformCodecModule* LoadModule()
{
    std::string error;
    void* handle = OpenModule(error);
    const auto entry = handle ? reinterpret_cast<GxPlatformCodecModuleEntry>(dlsym(handle, kGxCodecModuleEntry))
                              : nullptr;
    if (!entry) {
        std::fprintf(stderr, "GxPlatformCodecModule: movies and compressed sounds cannot be decoded: %s\n",
                     handle ? dlerror() : error.c_str());
        return nullptr;
    }
    g_Loaded = true;
    return entry();
}

const GxPlatformCodecModule* Module()
{
    static const GxPlatformCodecModule* const module = LoadModule();
    return module;
}

}  // namespace

std::unique_ptr<GxPlatformMovieCodec> GxPlatformCreateMovieCodec()
{
    const GxPlatformCodecModule* module = Module();
    return std::unique_ptr<GxPlatformMovieCodec>(module ? module->createMovieCodec() : nullptr);
}

std::unique_ptr<GxPlatformAudioCodec> GxPlatformCreateAudioCodec()
{
    const GxPlatformCodecModule* module = Module();
    return std::unique_ptr<GxPlatformAudioCodec>(module ? module->createAudioCodec() : nullptr);
}

bool GxPlatformCodecModuleLoaded()
{
    return g_Loaded;
}
