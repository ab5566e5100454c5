// Draws the characters of a range into a grid of cells, white glyphs on
// transparent pixels, the way the engine's debug fonts are cut.
#include "GxFontPicCommands.h"

#include <cstdint>

#include "GxToolCommandLine.h"
#include "base/GxString.h"
#include "gfx/GxPngCodec.h"
#include "gfx/GxTextureText.h"
#include "platform/GxPlatformFile.h"
#include "platform/GxPlatformFont.h"

namespace {

constexpr const char* kUsage =
    "usage: gxfontpic OUT.png FIRST LAST CELL_WIDTH CELL_HEIGHT PER_ROW [FACE]\n"
    "  draws the characters FIRST..LAST into cells of the given size, PER_ROW to a row,\n"
    "  with FACE (default: the Japanese gothic); numbers are decimal or 0x hex\n";

// face is always filled in. faceGiven records whether the user named it, and Draw refuses a
// fallback font only in that case.
struct FontPicArguments {
    std::string output;
    int first = 0;
    int last = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    int perRow = 0;
    std::u16string face;
    bool faceGiven = false;
};

// White glyphs on transparent cells, each on the cell's baseline.
void DrawCell(GxPlatformFontFace& face, char16_t code, int left, int top, int cellWidth, int cellHeight, int width,
              std::vector<uint32_t>& pixels)
{
    GxGlyphBitmap glyph;
    // A character the face cannot render leaves its cell fully transparent.
    if (!face.Render(code, glyph)) {
        return;
    }
    const int x0 = left + glyph.originX;
    // The glyph's origin is placed on the baseline, ascent rows below the cell top. With ascent 14
    // and originY 12, the box starts 2 rows below the top.
    const int y0 = top + face.GetAscent() - glyph.originY;
    for (int row = 0; row < glyph.boxHeight; ++row) {
        for (int column = 0; column < glyph.boxWidth; ++column) {
            const int x = x0 + column;
            const int y = y0 + row;
            // Each glyph is clipped to its own cell, so an oversized glyph never writes into a
            // neighbouring cell or past the picture.
            if (x < left || x >= left + cellWidth || y < top || y >= top + cellHeight) {
                continue;
            }
            // levels is row-major with boxWidth entries per row. Alpha fills the top byte over
            // white, so alpha 0x80 gives 0x80FFFFFF.
            const uint8_t alpha = GxGlyphAlpha(glyph.levels[static_cast<size_t>(row) * glyph.boxWidth + column]);
            pixels[static_cast<size_t>(y) * width + x] = static_cast<uint32_t>(alpha) << 24 | 0xFFFFFF;
        }
    }
}

// The numbers, each within its range; the problem names the first that is not.
bool ParseNumbers(const std::vector<std::string>& args, FontPicArguments& parsed, std::string& problem)
{
    // Each entry binds a name and range to a field of parsed. args[i + 1] skips the output path,
    // so arguments 1 to 5 fill FIRST to PER_ROW.
    const struct {
        const char* name;
        int low;
        int high;
        int& value;
    } fields[] = {
        {"FIRST", 0, 0xFFFF, parsed.first},         {"LAST", 0, 0xFFFF, parsed.last},
        {"CELL_WIDTH", 1, 4096, parsed.cellWidth},  {"CELL_HEIGHT", 1, 4096, parsed.cellHeight},
        {"PER_ROW", 1, 0x10000, parsed.perRow},
    };
    // FIRST and LAST are capped at 0xFFFF, so every code fits the char16_t that DrawPicture casts
    // to.
    for (size_t i = 0; i < std::size(fields); ++i) {
        const std::optional<int64_t> number = GxToolParseNumber(args[i + 1]);
        if (!number) {
            problem = std::string(fields[i].name) + " must be a number (decimal or 0x hex), not \"" + args[i + 1] + "\"";
            return false;
        }
        // For example CELL_WIDTH 0 fails with "CELL_WIDTH must lie in 1..4096, not 0".
        if (*number < fields[i].low || *number > fields[i].high) {
            problem = std::string(fields[i].name) + " must lie in " + std::to_string(fields[i].low) + ".." +
                      std::to_string(fields[i].high) + ", not " + args[i + 1];
            return false;
        }
        fields[i].value = static_cast<int>(*number);
    }
    // FIRST equal to LAST is allowed and draws a single cell.
    if (parsed.last < parsed.first) {
        problem = "LAST must not come before FIRST";
        return false;
    }
    return true;
}

bool ParseArguments(const std::vector<std::string>& args, FontPicArguments& parsed, std::string& problem)
{
    if (const std::string* option = GxToolCommandLine::FindUnknownOption(args)) {
        problem = "unknown option " + *option;
        return false;
    }
    // OUT plus five numbers is required, and FACE may be a seventh argument.
    if (args.size() < 6 || args.size() > 7) {
        problem = args.size() < 6 ? "missing arguments" : "too many arguments";
        return false;
    }
    parsed.output = args[0];
    parsed.faceGiven = args.size() == 7;
    parsed.face = parsed.faceGiven ? GxUtf8ToUtf16(args[6]) : std::u16string(kGxDefaultFontFace);
    return ParseNumbers(args, parsed, problem);
}

std::vector<uint32_t> DrawPicture(GxPlatformFontFace& font, const FontPicArguments& a, int width, int height)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0);
    // Cell i sits at column i % perRow and row i / perRow. With perRow 16, i 17 lands at column 1
    // of row 1.
    for (int i = 0; i <= a.last - a.first; ++i) {
        DrawCell(font, static_cast<char16_t>(a.first + i), a.cellWidth * (i % a.perRow),
                 a.cellHeight * (i / a.perRow), a.cellWidth, a.cellHeight, width, pixels);
    }
    return pixels;
}

int Draw(const FontPicArguments& a, const GxToolCommandLine& tool)
{
    const GxFontResolution& resolution = GxPlatformResolveFontFace(a.face);
    // Another face standing in is fine for the default, not for a face the
    // user named.
    if (a.faceGiven && resolution.fellBack) {
        return tool.Fail("no installed font with Japanese glyphs is called \"" + GxUtf16ToUtf8(a.face) + "\"");
    }
    GxPlatformFontFace font;
    // The font is opened for the cell height, which is the only size given to it.
    if (!font.Open(resolution, a.cellHeight)) {
        return tool.Fail("no usable font for " + GxUtf16ToUtf8(a.face));
    }
    const int count = a.last - a.first + 1;
    // The picture is always a full PER_ROW cells wide, even when fewer characters are drawn.
    const int width = a.cellWidth * a.perRow;
    // The row count rounds up: 20 characters at 16 per row give 2 rows.
    const int height = a.cellHeight * ((count + a.perRow - 1) / a.perRow);
    const std::vector<uint32_t> pixels = DrawPicture(font, a, width, height);
    std::vector<uint8_t> png;
    // An encoding failure and a write failure give the same message.
    if (!EncodePng(pixels.data(), static_cast<uint32_t>(width), static_cast<uint32_t>(height), png) ||
        !GxPlatformWriteFileAtomically(GxUtf8ToUtf16(a.output), png.data(), png.size())) {
        return tool.Fail("cannot write " + a.output);
    }
    return kGxToolSucceeded;
}

}  // namespace

int GxFontPicRun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const GxToolCommandLine tool("gxfontpic", kUsage, out, err);
    return tool.Run(args, [&] {
        FontPicArguments parsed;
        std::string problem;
        return ParseArguments(args, parsed, problem) ? Draw(parsed, tool) : tool.UsageError(problem);
    });
}
