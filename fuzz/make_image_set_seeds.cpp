// Writes the seed corpus of the image-set target with gisbuild's own code and
// the builder tests' pictures:
// make_image_set_seeds CORPUS_DIR/image_set (the folder must exist).
#include <cstdio>
#include <string>

#include "scene/GxNcImageSetBuild.h"
#include "scene/GxNcImageSetWriter.h"
#include "GxImageSetPictures.h"

namespace {

// Serializes the built set in binary or text form, then writes the bytes. Any failure in
// serializing, opening, writing or closing returns false, and the file is closed whenever it was
// opened.
bool WriteSeed(const std::string& path, const GxNcBuiltImageSet& set, bool textForm)
{
    std::string bytes;
    if (!GxNcSerializeImageSet(textForm, set.economy, set.atlases, set.origins, bytes)) return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_image_set_seeds CORPUS_DIR/image_set\n");
        return 2;
    }
    // The three sources cover one picture each way it can be cut: the whole picture, a 2 by 2 grid
    // and two explicit rectangles with a pivot.
    GxNcSourceImage whole;
    whole.fileName = u"a.png";
    GxNcSourceImage grid;
    grid.fileName = u"Btn_On.png";
    grid.cut = GxNcCutKind::Grid;
    grid.columns = 2;
    grid.rows = 2;
    GxNcSourceImage rects;
    rects.fileName = u"face.png";
    rects.cut = GxNcCutKind::Rects;
    rects.rects = {{0, 0, 4, 4}, {2, 2, 6, 3}};
    rects.hasPivot = true;
    rects.pivotX = 1.5f;
    GxNcBuildOptions options;
    // A power-of-two limit, as gisbuild's --max-size also requires.
    options.maxAtlasSide = 16;
    GxNcBuiltImageSet set;
    std::string error;
    // The pictures match the sources in order: 12x10 for a.png, 8x8 for the grid and 8x6 for
    // face.png.
    const std::vector<GxImage> pictures = {GxTestPicture(12, 10, 0, 1), GxTestPicture(8, 8, 1, 2),
                                           GxTestPicture(8, 6, 0, 3)};
    // A failed build writes nothing and exits with status 1.
    if (!GxNcBuildImageSet({whole, grid, rects}, pictures, u"seed", options, set, error)) {
        std::fprintf(stderr, "make_image_set_seeds: %s\n", error.c_str());
        return 1;
    }
    const std::string folder = argv[1];
    // The && order means the text seed is not attempted once the binary one fails.
    const bool ok = WriteSeed(folder + "/set.bin", set, false) && WriteSeed(folder + "/set.txt", set, true);
    return ok ? 0 : 1;
}
