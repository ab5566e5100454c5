// A texture that text is rasterised into: glyphs from the system's fonts in
// 65 grey levels become alpha, overwriting what was there. The glyph-map
// pages are such textures; GxTextureTextEx adds a stored text and colours.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/GxTexture.h"

inline constexpr std::u16string_view kGxDefaultFontFace = u"ＭＳ ゴシック";
inline constexpr int kGxMaxTextSize = 64;

// Grey level 0..64 to alpha: level 52 and up is opaque.
inline uint8_t GxGlyphAlpha(int level)
{
    const int alpha = level * 255 / 52;
    return static_cast<uint8_t>(alpha > 255 ? 255 : alpha);
}

class GxTextureText : public GxTexture {
public:
    GxTextureText();

    void SetFontFace(std::u16string_view face);
    void SetFontFace(std::string_view ansiFace);
    const std::u16string& GetFontFace() const { return m_FaceName; }

    // Draws one line from (x, y); the pen ends at (outX, outY). The size is
    // the cell height in pixels, at most 64.
    bool DrawText(std::u16string_view text, int x, int y, int size, GxColor color, int* outX = nullptr,
                  int* outY = nullptr);
    bool DrawText(std::string_view ansiText, int x, int y, int size, GxColor color, int* outX = nullptr,
                  int* outY = nullptr);
    // Wraps after `perLine` half-width cells; `breakChar` (half width) starts
    // a new line at `lineStartX` and is not drawn.
    bool DrawTextWrapped(std::u16string_view text, int x, int y, int lineStartX, int size, int perLine,
                         GxColor color, int letterSpacing, int lineSpacing, int* outX, int* outY,
                         char16_t breakChar);
    bool DrawTextWrapped(std::string_view ansiText, int x, int y, int lineStartX, int size, int perLine,
                         GxColor color, int letterSpacing, int lineSpacing, int* outX, int* outY, char breakChar);

private:
    class GlyphWriter;
    template <typename Place>
    bool DrawWith(std::u16string_view text, int size, GxColor color, const GxRect* band, Place place);

    std::u16string m_FaceName;
};

// A text texture that keeps its text, a cursor and colours; escape codes in
// the text change the colour: "-" the default, "0".."7" black, blue, green,
// red, cyan, magenta, yellow, white.
class GxTextureTextEx : public GxTextureText {
public:
    void SetText(std::u16string_view text) { m_Text = text; }
    void AppendText(std::u16string_view text) { m_Text += text; }
    void ClearText() { m_Text.clear(); }
    const std::u16string& GetText() const { return m_Text; }

    void SetFontSize(int size) { m_FontSize = size; }
    int GetFontSize() const { return m_FontSize; }
    void SetDefaultColor(GxColor color) { m_DefaultColor = m_CurrentColor = color; }
    GxColor GetCurrentColor() const { return m_CurrentColor; }
    void SetOutlineColor(GxColor color) { m_OutlineColor = color; }
    GxColor GetOutlineColor() const { return m_OutlineColor; }
    void SetClipRect(const GxRect& rect) { m_ClipRect = rect; }
    // The clip rectangle; the whole storage until one is set.
    GxRect GetClipRect() const;

    // Reads an escape from `text` at `start` up to `terminator` (or the end)
    // and returns how many characters it consumed.
    virtual int HandleEscape(std::u16string_view text, size_t start, char16_t terminator);

private:
    std::u16string m_Text;
    int m_FontSize = 16;
    GxColor m_DefaultColor = 0xFFFFFFFF;
    GxColor m_CurrentColor = 0xFFFFFFFF;
    GxColor m_OutlineColor = 0xFF000000;
    GxRect m_ClipRect;
};
