// Glyph maps: every character of a font size is rasterised once, on first
// use, into shared 512 x 512 pages, and drawn from there as a textured quad.
// Six maps exist, one per configured font size; nothing is ever evicted.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GxTextureText;

struct GxGlyph {
    GxTextureText* page = nullptr;  // none for an empty glyph
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int displayWidth = 0;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
};

class GxGDIFontMap {
public:
    static constexpr int kPageSize = 512;
    static constexpr int kMapCount = 6;

    GxGDIFontMap();
    ~GxGDIFontMap();

    // Empties the map first. An empty face means "ＭＳ ゴシック".
    void SetFont(int size, std::u16string_view face = {});
    // Control and private-use characters give the empty glyph.
    const GxGlyph& GetGlyph(char16_t code);
    void Clear();

    int GetSize() const { return m_Size; }
    const std::u16string& GetFace() const { return m_Face; }
    int GetRasterizedCount() const { return m_Count; }
    size_t GetPageCount() const { return m_Pages.size(); }

private:
    struct Page {
        std::unique_ptr<GxTextureText> texture;
        int cursorX = 0;
        int cursorY = 0;
    };
    Page& PageWithRoom();
    const GxGlyph& Rasterize(char16_t code);

    int m_Size = 16;
    std::u16string m_Face;
    std::map<char16_t, GxGlyph> m_Glyphs;
    std::vector<Page> m_Pages;
    int m_Count = 0;
};
