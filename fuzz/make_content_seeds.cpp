// Writes the seed corpus of the content, database and script-image fuzz
// targets with the engine's own writers: make_content_seeds CORPUS_DIR (the
// folders per target must exist).
#include <cstdio>
#include <string>

#include "data/GxContentBinaryWriter.h"
#include "data/GxContentTextWriter.h"
#include "script/GxOvin.h"
#include "support/GxContentSamples.h"

namespace {

template <typename Write>
bool WriteFile(const std::string& path, Write write)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    const bool written = write(file);
    return std::fclose(file) == 0 && written;
}

template <typename Writer>
bool WriteSample(const std::string& path, std::string_view tag)
{
    return WriteFile(path, [&](FILE* file) {
        Writer writer(file);
        GxWriteEveryContentType(writer, tag);
        return true;
    });
}

// A CG table with quoting, octal and hexadecimal IDs, split file names and
// a title row, in UTF-8 with a byte-order mark.
constexpr char kCGTable[] =
    "\xEF\xBB\xBF#ID\tGroup\tThumbnail\tFileName\n"
    "1\t0\t\"thumb\\\"1\"\tev01|0|1\tEV02\t\tev04|x\n"
    "010\t0x2\t't'\tev10\n"
    "ID\tGroup\n";

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_content_seeds CORPUS_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    GxOvin image;
    GxBuildSampleImage(image);
    const bool ok =
        WriteSample<GxContentBinaryWriter>(dir + "/content_binary/every_type.bin", "BTEST") &&
        WriteSample<GxContentTextWriter>(dir + "/content_text/every_type.txt", "TEST") &&
        WriteFile(dir + "/script_image/sample.zar",
                  [&](FILE* file) {
                      GxContentBinaryWriter writer(file);
                      return image.SaveImage(writer);
                  }) &&
        WriteFile(dir + "/database/db_cgmode.txt",
                  [](FILE* file) { return std::fwrite(kCGTable, 1, sizeof(kCGTable) - 1, file) == sizeof(kCGTable) - 1; });
    return ok ? 0 : 1;
}
