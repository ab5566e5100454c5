// Feeds any bytes to the text content reader, value by value, copying what
// it reads into the binary writer.
#include <cstdio>

#include "data/GxContentBinaryWriter.h"
#include "data/GxContentConvert.h"
#include "data/GxContentTextReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FILE* sink = std::fopen("/dev/null", "wb");
    GxContentTextReader reader(data, size);
    GxContentBinaryWriter writer(sink);
    uint32_t version = 0;
    reader.ReadHeader("TEST", version);
    GxContentCopyValues(reader, writer);
    return 0;
}
