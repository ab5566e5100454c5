/*
 * Rasterises UTF-16 text into the texture with a platform font face. Both drawing calls hand
 * DrawWith a placement lambda: DrawWith clips the target area to the texture, finds the face for
 * the size, locks the area and passes each character to the lambda, which moves its own pen and
 * calls GlyphWriter::Write. Write renders the glyph and overwrites every covered pixel with the
 * colour and the glyph's alpha.
 */
#include "gfx/GxTextureText.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "base/GxLog.h"
#include "base/GxString.h"
#include "gfx/GxDisplayWidth.h"
#include "gfx/GxFonts.h"
#include "platform/GxPlatformFont.h"

namespace {

// The ASCII space and the ideographic space U+3000 are never rendered, but they still advance the
// pen.
bool IsSpace(char16_t code)
{
    return code == u' ' || code == u'\u3000';
}

// A character the font lacks (or half of a surrogate pair) is reported once.
void ReportMissingGlyph(char16_t code)
{
    // The set lives for the whole program, so each code is logged at most once however often it is
    // drawn.
    static std::set<char16_t> reported;
    if (reported.insert(code).second) {
        ErrorLog(u"GxTextureText::RasterizeGlyph/フォントにない文字です (U+%04X)\n", static_cast<unsigned>(code));
    }
}

}  // namespace

// Writes glyph boxes into a locked texture at one size and colour.
class GxTextureText::GlyphWriter {
public:
    // `area` is the locked part of the texture; glyphs are clipped to it.
    GlyphWriter(const LockedRect& locked, const GxRect& area, GxPlatformFontFace& face)
        : m_Locked(locked), m_Area(area), m_Face(face)
    {
    }

    void Write(char16_t code, int x, int y, GxColor color)
    {
        if (IsSpace(code)) {
            return;
        }
        GxGlyphBitmap glyph;
        // A glyph the face cannot render is skipped; one rendered with its missing flag set is
        // still drawn and also reported.
        if (!m_Face.Render(code, glyph)) {
            return;
        }
        if (glyph.missing) {
            ReportMissingGlyph(code);
        }
        const int left = x + glyph.originX - m_Area.left;
        const int top = y + m_Face.GetAscent() - glyph.originY - m_Area.top;
        // Loops start past any part of the box left of or above the locked area and stop at its
        // width and height; with top = -3 drawing begins at row 3.
        for (int row = std::max(0, -top); row < glyph.boxHeight && top + row < m_Locked.height; ++row) {
            for (int column = std::max(0, -left); column < glyph.boxWidth && left + column < m_Locked.width; ++column) {
                // Level 26 gives alpha 127; level 52 or more gives 255.
                const uint8_t alpha = GxGlyphAlpha(glyph.levels[static_cast<size_t>(row) * glyph.boxWidth + column]);
                Put(left + column, top + row, alpha, color);
            }
        }
    }

private:
    // Pixels are overwritten, not blended, and formats other than these two are left as they are.
    void Put(int x, int y, uint8_t alpha, GxColor color)
    {
        uint8_t* row = m_Locked.bits + static_cast<size_t>(y) * m_Locked.pitch;
        if (m_Locked.format == kGxFmtA8R8G8B8) {
            const uint32_t pixel = static_cast<uint32_t>(alpha) << 24 | (color & 0x00FFFFFF);
            std::memcpy(row + static_cast<size_t>(x) * 4, &pixel, 4);
        } else if (m_Locked.format == kGxFmtA4R4G4B4) {
            // Keeps the top four bits of each channel: colour 0xFF80C040 with alpha 255 becomes
            // 0xF8C4.
            const uint16_t pixel = static_cast<uint16_t>((alpha >> 4) << 12 | ((color >> 20) & 0xF) << 8 |
                                                         ((color >> 12) & 0xF) << 4 | ((color >> 4) & 0xF));
            std::memcpy(row + static_cast<size_t>(x) * 2, &pixel, 2);
        }
    }

    const LockedRect& m_Locked;
    GxRect m_Area;
    GxPlatformFontFace& m_Face;
};

GxTextureText::GxTextureText() : m_FaceName(kGxDefaultFontFace) {}

void GxTextureText::SetFontFace(std::u16string_view face)
{
    m_FaceName = face;
}

void GxTextureText::SetFontFace(std::string_view ansiFace)
{
    SetFontFace(GxAnsiToUtf16(ansiFace));
}

template <typename Place>
bool GxTextureText::DrawWith(std::u16string_view text, int size, GxColor color, const GxRect* band, Place place)
{
    if (GetWidth() <= 0) {
        return false;
    }
    GxRect area{0, 0, GetWidth(), GetHeight()};
    // The band is clipped to the texture, so a line starting at negative x or running past the
    // right edge locks only the part inside.
    if (band) {
        area = {std::max(band->left, 0), std::max(band->top, 0), std::min(band->right, area.right),
                std::min(band->bottom, area.bottom)};
    }
    GxPlatformFontFace* face = GxGetFontFace(m_FaceName, size);
    if (!face) {
        return true;  // nothing drawn; the pen stays where it was
    }
    // Text that falls outside the texture still moves the pen.
    LockedRect locked;
    // An empty or unlockable area still runs every character through the placement, so outX and
    // outY come out as if the text had been drawn.
    const bool drawable = GxRectWidth(area) > 0 && GxRectHeight(area) > 0 && LockRect(&area, locked, false);
    GlyphWriter writer(locked, area, *face);
    for (char16_t code : text) {
        place(writer, code, size, color);
    }
    if (drawable) {
        UnlockRect();
    }
    return true;
}

bool GxTextureText::DrawText(std::u16string_view text, int x, int y, int size, GxColor color, int* outX, int* outY)
{
    size = std::min(size, kGxMaxTextSize);
    // Only the line's band is locked (and uploaded again), so adding one glyph
    // to a page costs that glyph's cell, not the whole page.
    const GxRect band{x, y, x + TextDisplayWidth(text) * size / 2 + size, y + size};
    int penX = x;
    const bool result = DrawWith(text, size, color, &band, [&](GlyphWriter& writer, char16_t code, int cell, GxColor c) {
        writer.Write(code, penX, y, c);
        // A half-width character advances half a cell and a full-width one a whole cell: at size
        // 16, 8 and 16 pixels.
        penX += cell * DisplayWidth(code) / 2;
    });
    if (outX) {
        *outX = penX;
    }
    if (outY) {
        *outY = y;
    }
    return result;
}

bool GxTextureText::DrawText(std::string_view ansiText, int x, int y, int size, GxColor color, int* outX, int* outY)
{
    return DrawText(GxAnsiToUtf16(ansiText), x, y, size, color, outX, outY);
}

bool GxTextureText::DrawTextWrapped(std::u16string_view text, int x, int y, int lineStartX, int size, int perLine,
                                    GxColor color, int letterSpacing, int lineSpacing, int* outX, int* outY,
                                    char16_t breakChar)
{
    size = std::min(size, kGxMaxTextSize);
    int penX = x;
    int penY = y;
    int count = 0;
    const bool result = DrawWith(text, size, color, nullptr, [&](GlyphWriter& writer, char16_t code, int cell, GxColor c) {
        const int width = DisplayWidth(code);
        // The break character matches only when it is half width; it is neither drawn nor counted.
        if (width == 1 && code == breakChar) {
            penX = lineStartX, penY += cell + lineSpacing, count = 0;
            return;
        }
        // The wrap is checked before each character, so a full-width one arriving at perLine - 1
        // still goes on the old line, one half cell over.
        if (count >= perLine) {
            penX = lineStartX, penY += cell + lineSpacing, count = 0;
        }
        writer.Write(code, penX, penY, c);
        count += width;
        penX += letterSpacing + cell * width / 2;
    });
    if (outX) {
        *outX = penX;
    }
    if (outY) {
        *outY = penY;
    }
    return result;
}

bool GxTextureText::DrawTextWrapped(std::string_view ansiText, int x, int y, int lineStartX, int size, int perLine,
                                    GxColor color, int letterSpacing, int lineSpacing, int* outX, int* outY,
                                    char breakChar)
{
    // Going through unsigned char makes a byte above 0x7F become a code from 0x80 to 0xFF rather
    // than a sign-extended value.
    return DrawTextWrapped(GxAnsiToUtf16(ansiText), x, y, lineStartX, size, perLine, color, letterSpacing,
                           lineSpacing, outX, outY, static_cast<char16_t>(static_cast<unsigned char>(breakChar)));
}

GxRect GxTextureTextEx::GetClipRect() const
{
    return GxRectIsEmpty(m_ClipRect) ? GxRect{0, 0, GetWidth(), GetHeight()} : m_ClipRect;
}

int GxTextureTextEx::HandleEscape(std::u16string_view text, size_t start, char16_t terminator)
{
    static constexpr GxColor kColors[8] = {0xFF000000, 0xFF0000FF, 0xFF00FF00, 0xFFFF0000,
                                           0xFF00FFFF, 0xFFFF00FF, 0xFFFFFF00, 0xFFFFFFFF};
    size_t at = start;
    // Every character up to the terminator counts as consumed, recognised or not, and later codes
    // override earlier ones: "3-5" ends on colour 5 and returns 3. The terminator itself is not
    // counted.
    for (; at < text.size() && text[at] != terminator; ++at) {
        const char16_t c = text[at];
        if (c == u'-') {
            m_CurrentColor = m_DefaultColor;
        } else if (c >= u'0' && c <= u'7') {
            m_CurrentColor = kColors[c - u'0'];
        }
    }
    return static_cast<int>(at - start);
}
