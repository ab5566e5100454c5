// Feeds arbitrary bytes to the pack reader as a whole pack file: header,
// (scrambled) directory and entry data.
#include <cstdint>
#include <string>

#include "GxFuzzInputFile.h"
#include "data/GxFile.h"
#include "data/GxFileHandle.h"
#include "data/GxPackFileHeaderCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = GxFuzzFolder() + "/" + GxFuzzFileName("pack", "gxp");
    if (!GxFuzzWriteFile(path, data, size)) {
        return 0;
    }

    GxPackFileHeaderCache pack;
    if (!pack.Open(std::u16string(path.begin(), path.end()))) {
        return 0;
    }
    char buffer[256];
    for (const GxPackEntry& entry : pack.GetEntries()) {
        pack.Find(entry.name);
        GxFileHandle handle;
        if (handle.OpenPacked(pack, entry)) {
            while (handle.Read(buffer, sizeof(buffer)) > 0) {
            }
            handle.Seek(-1, 2);
        }
    }
    return 0;
}
