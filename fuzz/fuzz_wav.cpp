// Feeds arbitrary bytes to both WAV loaders as a whole file: the chunk walk,
// the PCM reader and the compressed-data decoder with its seeks.
#include <unistd.h>

#include <cstdint>
#include <string>

#include "GxFuzzInputFile.h"
#include "sound/GxSoundLoaderAcm.h"
#include "sound/GxSoundLoaderWav.h"

namespace {

void Drain(GxSoundLoaderBase& loader)
{
    char buffer[4096];
    uint32_t got = 0;
    for (int i = 0; i < 64 && loader.Read(buffer, sizeof(buffer), &got) && got > 0; ++i) {
    }
    loader.Seek(loader.GetLength() / 2);
    loader.Read(buffer, sizeof(buffer), &got);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Game files are named relative to the game folder, here the fuzz folder.
    static const bool inFolder = chdir(GxFuzzFolder().c_str()) == 0;
    static const std::string path = GxFuzzFileName("wav", "wav");
    if (!inFolder || !GxFuzzWriteFile(path, data, size)) {
        return 0;
    }
    const std::u16string widePath(path.begin(), path.end());
    GxSoundLoaderWav wav;
    if (wav.Open(widePath)) {
        Drain(wav);
    }
    GxSoundLoaderAcm acm;
    if (acm.Open(widePath)) {
        Drain(acm);
    }
    return 0;
}
