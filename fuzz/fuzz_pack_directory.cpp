// Feeds arbitrary bytes to the pack reader as a whole pack file: header,
// (scrambled) directory and entry data.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "data/GxFile.h"
#include "data/GxFileHandle.h"
#include "data/GxPackFileHeaderCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/gxfuzz-pack-" + std::to_string(getpid()) + ".gxp";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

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
