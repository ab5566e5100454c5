// Feeds any bytes to the compiled-image loader; a loaded image is saved
// again and its variables are created, as the start-up loader does.
#include <cstdio>

#include "data/GxContentBinaryReader.h"
#include "data/GxContentBinaryWriter.h"
#include "script/GxOvin.h"
#include "script/GxOvinWorkerVariables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FILE* sink = std::fopen("/dev/null", "wb");
    GxOvin ovin;
    GxOvinWorkerVariables worker(&ovin);
    GxContentBinaryReader reader(data, size);
    if (ovin.LoadImage(reader)) {
        ovin.InitExternVariables();
        worker.InitVariables();
        GxContentBinaryWriter writer(sink);
        ovin.SaveImage(writer);
    }
    return 0;
}
