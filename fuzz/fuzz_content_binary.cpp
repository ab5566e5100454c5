// Feeds any bytes to the binary content reader, value by value, copying what
// it reads into the text writer.
#include <cstdio>

#include "data/GxContentBinaryReader.h"
#include "data/GxContentConvert.h"
#include "data/GxContentTextWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FILE* sink = std::fopen("/dev/null", "wb");
    GxContentBinaryReader reader(data, size);
    GxContentTextWriter writer(sink);
    uint32_t version = 0;
    reader.ReadHeader("BTEST", version);
    GxContentCopyValues(reader, writer);
    return 0;
}
