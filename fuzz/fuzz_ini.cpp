// Feeds arbitrary bytes to the settings-file reader, through the same decoding
// the loader applies to a file's bytes.
#include <cstdint>
#include <string_view>

#include "data/GxINIFile.h"
#include "base/GxTextDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GxINIFile ini;
    ini.Parse(GxDecodeText(std::string_view(reinterpret_cast<const char*>(data), size)));
    ini.GetInt(u"APP_TITLE", 0);
    ini.GetBool(u"SaveToMyDocuments", true);
    return 0;
}
