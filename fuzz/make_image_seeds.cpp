// Writes the seeds of the picture fuzz targets with the engine's PNG writer
// and the tests' DDS, TGA and BMP builders:
//   make_image_seeds fuzz/corpus
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gfx/GxImageSamples.h"
#include "gfx/GxPngCodec.h"

namespace {

// Creates any missing parent folders first, so a fresh corpus root works without preparing the
// per-target folders.
void Write(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: make_image_seeds CORPUS_DIR\n", stderr);
        return 1;
    }
    const std::filesystem::path root = argv[1];
    // One 6 by 5 picture, 30 pixels, is shared by the PNG, DDS, TGA and BMP seeds, so each format
    // carries the same content.
    std::vector<uint32_t> pixels(6 * 5);
    // Every pixel gets the top bit set, and the lower bits grow with the index. The last index,
    // 29, gives 0x0123405C, so the OR never overlaps the product.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0x80000000u | static_cast<uint32_t>(i * 0x0A0B0C);
    std::vector<uint8_t> png;
    EncodePng(pixels.data(), 6, 5, png);
    Write(root / "png" / "argb.png", std::string(png.begin(), png.end()));
    Write(root / "png" / "palette.png", MakePalettePngWithTransparency());
    Write(root / "dds" / "argb.dds", MakeDdsArgb(6, 5, pixels));
    // A 4 by 4 DXT5 picture is a single 16-byte block, hence the 16 filler bytes.
    Write(root / "dds" / "dxt5.dds", MakeDdsFourCC("DXT5", 4, 4, std::string(16, '\x11')));
    // The same PNG bytes also seed the general image target.
    Write(root / "image" / "argb.png", std::string(png.begin(), png.end()));
    Write(root / "image" / "picture.tga", MakeTga(6, 5, pixels));
    Write(root / "image" / "picture.bmp", MakeBmp(6, 5, pixels));
    return 0;
}
