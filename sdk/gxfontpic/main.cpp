// gxfontpic: draws a bitmap-font picture (the grid the engine's debug fonts
// are cut from) from an installed font, so a game needs no hand-made
// FONT16SYS.png or FONT8NUM.png.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/GxString.h"
#include "gfx/GxPngCodec.h"
#include "gfx/GxTextureText.h"
#include "platform/GxPlatformFile.h"
#include "platform/GxPlatformFont.h"

namespace {

int Fail(const std::string& message)
{
    std::fprintf(stderr, "gxfontpic: %s\n", message.c_str());
    return 1;
}

// White glyphs on transparent cells, each on the cell's baseline.
void DrawCell(GxPlatformFontFace& face, char16_t code, int left, int top, int cellWidth, int cellHeight, int width,
              std::vector<uint32_t>& pixels)
{
    GxGlyphBitmap glyph;
    if (!face.Render(code, glyph)) {
        return;
    }
    const int x0 = left + glyph.originX;
    const int y0 = top + face.GetAscent() - glyph.originY;
    for (int row = 0; row < glyph.boxHeight; ++row) {
        for (int column = 0; column < glyph.boxWidth; ++column) {
            const int x = x0 + column;
            const int y = y0 + row;
            if (x < left || x >= left + cellWidth || y < top || y >= top + cellHeight) {
                continue;
            }
            const uint8_t alpha = GxGlyphAlpha(glyph.levels[static_cast<size_t>(row) * glyph.boxWidth + column]);
            pixels[static_cast<size_t>(y) * width + x] = static_cast<uint32_t>(alpha) << 24 | 0xFFFFFF;
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 7) {
        std::fputs("usage: gxfontpic OUT.png FIRST LAST CELL_WIDTH CELL_HEIGHT PER_ROW [FACE]\n"
                   "  draws the characters FIRST..LAST (numbers) into cells of the given size,\n"
                   "  PER_ROW to a row, with FACE (default: the Japanese gothic)\n",
                   stderr);
        return 1;
    }
    const int first = std::atoi(argv[2]);
    const int last = std::atoi(argv[3]);
    const int cellWidth = std::atoi(argv[4]);
    const int cellHeight = std::atoi(argv[5]);
    const int perRow = std::atoi(argv[6]);
    if (first < 0 || last < first || last > 0xFFFF || cellWidth <= 0 || cellHeight <= 0 || perRow <= 0) {
        return Fail("FIRST..LAST must be a range of character codes and the cell sizes and PER_ROW positive");
    }
    const std::u16string face = argc > 7 ? GxUtf8ToUtf16(argv[7]) : std::u16string(kGxDefaultFontFace);
    GxPlatformFontFace font;
    if (!font.Open(GxPlatformResolveFontFace(face), cellHeight)) {
        return Fail("no usable font for " + GxUtf16ToUtf8(face));
    }
    const int count = last - first + 1;
    const int width = cellWidth * perRow;
    const int height = cellHeight * ((count + perRow - 1) / perRow);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0);
    for (int i = 0; i < count; ++i) {
        DrawCell(font, static_cast<char16_t>(first + i), cellWidth * (i % perRow), cellHeight * (i / perRow),
                 cellWidth, cellHeight, width, pixels);
    }
    std::vector<uint8_t> png;
    if (!EncodePng(pixels.data(), static_cast<uint32_t>(width), static_cast<uint32_t>(height), png) ||
        !GxPlatformWriteFileAtomically(GxUtf8ToUtf16(argv[1]), png.data(), png.size())) {
        return Fail(std::string("cannot write ") + argv[1]);
    }
    return 0;
}
