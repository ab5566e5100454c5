// Feeds any bytes to the text-line loader and the database tables as a CG
// table (the widest rows, with the file-name post-processing) and as the
// UI layout (integers, floats and strings).
#include "data/GxDatabases.h"
#include "data/GxTextLines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::u16string> lines;
    if (!GxSplitTextLines(std::string_view(reinterpret_cast<const char*>(data), size), lines)) {
        return 0;
    }
    static DBCGMode cgMode;
    static DBCGMode cgParams;
    static DBUILayout layout;
    cgMode.LoadLines(lines);
    cgParams.LoadLines(lines);
    GxSplitCGFileNames(cgMode, cgParams);
    GxCompleteCGCounts(cgMode);
    FindCGImage(cgMode, u"ev01");
    layout.LoadLines(lines);
    return 0;
}
