// Feeds any bytes to the loaders of the player's files: as the settings, the
// permanent data and a save slot's summary (each from a file, as the game
// reads them), and to the game data's own sections after either header.
#include <memory>
#include <string>

#include "GxFuzzInputFile.h"
#include "base/GxString.h"
#include "data/GxContentReaderSelect.h"
#include "data/GxGameDataSummary.h"
#include "data/GxUserConfig.h"
#include "data/GxUserData.h"
#include "data/GxUserDataPerman.h"

namespace {

void ReadGameDataSections(const uint8_t* data, size_t size)
{
    const std::unique_ptr<GxContentReaderBase> reader = GxCreateContentReader(data, size);
    uint32_t version = 0;
    GxUserData game(3);
    if (reader->ReadHeader(GxContentIsTextForm(data, size) ? kGxGameDataTextTag : kGxGameDataBinaryTag, version)) {
        // As a load reads them: the sound records only after a summary that read.
        if (game.ReadSummaryAndState(*reader)) game.ReadSoundRecords(*reader);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = GxFuzzFolder() + "/" + GxFuzzFileName("user-files", "dat");
    if (!GxFuzzWriteFile(path, data, size)) return 0;
    const std::u16string widePath = GxUtf8ToUtf16(path);
    GxUserConfig config;
    config.Load(widePath);
    GxUserDataPerman perman;
    perman.Load(widePath, nullptr);
    GameDataSummary summary;
    ReadGameDataSummary(widePath, summary);
    ReadGameDataSections(data, size);
    return 0;
}
