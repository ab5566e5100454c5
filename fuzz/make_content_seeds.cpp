// Writes the seed corpus of the content fuzz targets with the engine's own
// writers: make_content_seeds CORPUS_DIR (the folders per target must exist).
#include <cstdio>
#include <string>

#include "data/GxContentBinaryWriter.h"
#include "data/GxContentTextWriter.h"
#include "support/GxContentSamples.h"

namespace {

template <typename Writer>
bool WriteSample(const std::string& path, std::string_view tag)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    Writer writer(file);
    GxWriteEveryContentType(writer, tag);
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_content_seeds CORPUS_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const bool ok = WriteSample<GxContentBinaryWriter>(dir + "/content_binary/every_type.bin", "BTEST") &&
                    WriteSample<GxContentTextWriter>(dir + "/content_text/every_type.txt", "TEST");
    return ok ? 0 : 1;
}
