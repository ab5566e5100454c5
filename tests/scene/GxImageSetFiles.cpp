// Image set files for the scene tests, written with the engine's own writers.
#include "GxImageSetFiles.h"

#include <cstdio>
#include <memory>

#include "data/GxContentBinaryWriter.h"
#include "data/GxContentTextWriter.h"
#include "gfx/GxPngCodec.h"

namespace {

// Builds test image set files by driving the engine's content writers. WriteBody emits the header,
// the economy flag, the atlas list and the origin list with a nested pattern list for each origin.
// It writes through the writer base, so one routine serves both the text and the binary form.
// GxWriteTestImageSet picks the writer from set.text and owns the FILE, while GxWriteTestPicture
// turns a per-pixel callback into a PNG file. GxTestPackedPattern makes a pattern whose source and
// packed sizes match.
void WritePattern(GxContentWriterBase& out, const GxTestPattern& p, bool rawUV)
{
    // Source left and top are always written as 0.
    out.WriteS32("m_Left", 0);
    out.WriteS32("m_Top", 0);
    out.WriteS32("m_Width", p.width);
    out.WriteS32("m_Height", p.height);
    out.WriteS32("m_CrammedImageIndex", p.crammedIndex);
    out.WriteS32("m_CrammedOffsetLeft", p.offsetLeft);
    out.WriteS32("m_CrammedOffsetTop", p.offsetTop);
    out.WriteS32("m_CrammedLeft", p.crammedLeft);
    out.WriteS32("m_CrammedTop", p.crammedTop);
    out.WriteS32("m_CrammedWidth", p.crammedWidth);
    out.WriteS32("m_CrammedHeight", p.crammedHeight);
    out.WriteF32("m_CenterPosX", p.centerX);
    out.WriteF32("m_CenterPosY", p.centerY);
    // Without rawUV the field is left out altogether rather than written as zeros.
    if (rawUV) out.WriteFRect("m_CrammedRawUV", p.rawUV);
    // These flag values are fixed, and the factory test expects 7 back.
    out.WriteU32("m_NoCutoffFlag", 7);
    out.WriteU32("m_Selected", 1);
}

void WriteBody(GxContentWriterBase& out, const GxTestImageSet& set)
{
    // The tag's first letter names the form, T for text and B for binary; the version is 1.
    out.WriteHeader(set.text ? "TGIMGSET" : "BGIMGSET", 1);
    out.WriteBool("m_EconomyMode", set.economy);
    out.ListBegin("m_CrammedImageArray", "", static_cast<uint32_t>(set.atlases.size()));
    for (const GxTestAtlas& atlas : set.atlases) {
        out.WriteString("m_FileName", std::u16string_view(atlas.name));
        out.WriteS32("m_ImageWidth", atlas.width);
        out.WriteS32("m_ImageHeight", atlas.height);
        // Every atlas record claims a count of 3, whatever the number of patterns.
        out.WriteS32("m_Count", 3);
        out.WriteU32("m_PreserveFlag", 0);
    }
    out.ListEnd();
    out.ListBegin("m_OriginImageArray", "", static_cast<uint32_t>(set.origins.size()));
    for (const GxTestOrigin& origin : set.origins) {
        out.WriteString("m_FileName", std::u16string_view(origin.name));
        out.WriteS32("m_PatternCount", static_cast<int32_t>(origin.patterns.size()));
        // Every origin image is declared 16 by 16.
        out.WriteS32("m_ImageWidth", 16);
        out.WriteS32("m_ImageHeight", 16);
        out.WriteU32("m_PreserveFlag", 0);
        out.ListBegin("m_PatternArray", "", static_cast<uint32_t>(origin.patterns.size()));
        for (const GxTestPattern& pattern : origin.patterns) WritePattern(out, pattern, set.rawUV);
        out.ListEnd();
    }
    out.ListEnd();
}

}  // namespace

bool GxWriteTestImageSet(const std::string& path, const GxTestImageSet& set)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    // set.text chooses the writer. Either one writes to the FILE that this function opens and
    // closes.
    std::unique_ptr<GxContentWriterBase> out;
    if (set.text) {
        out = std::make_unique<GxContentTextWriter>(file);
    } else {
        out = std::make_unique<GxContentBinaryWriter>(file);
    }
    WriteBody(*out, set);
    // The result reflects fclose alone.
    return std::fclose(file) == 0;
}

bool GxWriteTestPicture(const std::string& path, int width, int height, uint32_t (*texel)(int x, int y))
{
    std::vector<uint32_t> pixels;
    // Pixels are collected row by row, top row first, as EncodePng receives them.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) pixels.push_back(texel(x, y));
    }
    std::vector<uint8_t> png;
    if (!EncodePng(pixels.data(), static_cast<uint32_t>(width), static_cast<uint32_t>(height), png)) return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    // The file is closed whether or not the write was complete, and both steps must succeed.
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    return std::fclose(file) == 0 && written;
}

GxTestPattern GxTestPackedPattern(int left, int width, int height)
{
    GxTestPattern pattern;
    pattern.crammedLeft = left;
    pattern.crammedWidth = pattern.width = width;
    pattern.crammedHeight = pattern.height = height;
    pattern.centerX = pattern.centerY = 0;
    return pattern;
}
