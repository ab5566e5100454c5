// Text: display widths, the glyph alpha table, glyph-map placement and
// pages, rasterising into text textures, bitmap fonts, and text drawn
// through the glyph map read back from the screen.
#include <cstring>

#include "GxGfxTestSupport.h"
#include "base/GxString.h"
#include "gfx/GxDisplayWidth.h"
#include "gfx/GxFontData.h"
#include "gfx/GxFonts.h"
#include "gfx/GxGDIFontMap.h"
#include "gfx/GxTextDraw.h"
#include "gfx/GxTextureText.h"

TEST(GxDisplayWidth, EastAsianWidthDecidesHalfOrFull)
{
    const std::pair<char16_t, int> cases[] = {
        {u'A', 1},      {u' ', 1},      {u'~', 1},      {u'\x7F', 1},   {u'ｱ', 1},      {u'ﾟ', 1},
        {u'｡', 1},      {u'￦', 2},      {u'¢', 1},      {u'₩', 1},      {u'あ', 2},     {u'ア', 2},
        {u'漢', 2},     {u'Ａ', 2},     {u'！', 2},     {u'　', 2},     {u'é', 2},      {u'①', 2},
        {u'─', 2},      {u'°', 2},      {u'Ω', 2},      {u'ا', 2},      {char16_t(0xD83D), 2}, {u'\uE000', 2},
    };
    for (const auto& [code, width] : cases) {
        EXPECT_EQ(DisplayWidth(code), width) << std::hex << static_cast<int>(code);
    }
    EXPECT_EQ(TextDisplayWidth(u"AあｱＡ"), 6);
}

TEST(GxGlyphAlpha, SixtyFiveLevelsWithFiftyTwoAndUpOpaque)
{
    EXPECT_EQ(GxGlyphAlpha(0), 0);
    EXPECT_EQ(GxGlyphAlpha(1), 4);
    EXPECT_EQ(GxGlyphAlpha(26), 127);
    EXPECT_EQ(GxGlyphAlpha(51), 250);
    for (int level = 52; level <= 64; ++level) {
        EXPECT_EQ(GxGlyphAlpha(level), 255);
    }
}

// Faces, slots and maps are reached only while someone owns fonts; an index
// out of range gives the first slot or map, and a face is opened once.
TEST(GxFonts, NamedOperationsReachTheOwnedFontsOnly)
{
    EXPECT_EQ(GxGetFontFace(kGxDefaultFontFace, 16), nullptr);
    EXPECT_EQ(GxGetFontData(0), nullptr);
    EXPECT_EQ(GxGetGDIFontMap(0), nullptr);
    {
        GxFonts fonts;
        GxPlatformFontFace* face = GxGetFontFace(kGxDefaultFontFace, 16);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(GxGetFontFace(kGxDefaultFontFace, 16), face);
        EXPECT_NE(GxGetFontFace(kGxDefaultFontFace, 24), face);
        EXPECT_EQ(GxGetFontData(7), &fonts.FontData(7));
        EXPECT_EQ(GxGetFontData(8), &fonts.FontData(0));
        EXPECT_EQ(GxGetGDIFontMap(5), &fonts.GDIFontMap(5));
        EXPECT_EQ(GxGetGDIFontMap(-1), &fonts.GDIFontMap(0));
    }
    EXPECT_EQ(GxGetGDIFontMap(0), nullptr);
}

class GxTextTest : public GxGraphicsTest {
protected:
    void TearDown() override
    {
        m_Map.Clear();
        GxGraphicsTest::TearDown();
    }

    // The faces the glyphs are rasterised with.
    GxFonts m_Fonts;
    GxGDIFontMap m_Map;
};

TEST_F(GxTextTest, GlyphsFillPageRowsThenNewRowsThenNewPages)
{
    m_Map.SetFont(16);
    for (char16_t c = u'!'; c < u'!' + 62; ++c) {
        const GxGlyph& glyph = m_Map.GetGlyph(c);
        EXPECT_EQ(glyph.y, 0);
        EXPECT_EQ(glyph.width, 8);
        EXPECT_EQ(glyph.height, 16);
    }
    EXPECT_EQ(m_Map.GetGlyph(u'!' + 61).x, 488);
    const GxGlyph& wrapped = m_Map.GetGlyph(u'!' + 62);
    EXPECT_EQ(wrapped.x, 0);
    EXPECT_EQ(wrapped.y, 16);
    const GxGlyph& full = m_Map.GetGlyph(u'あ');
    EXPECT_EQ(full.width, 16);
    EXPECT_EQ(full.displayWidth, 2);
    EXPECT_FLOAT_EQ(full.u0, 8.0f / 512.0f);
    EXPECT_FLOAT_EQ(full.v1, 32.0f / 512.0f);
    EXPECT_EQ(&m_Map.GetGlyph(u'あ'), &full);  // cached, not rasterised again
    EXPECT_EQ(m_Map.GetRasterizedCount(), 64);

    // At size 64 seven full-width glyphs fill a row and seven rows a page
    // (a row at y = 448 would reach the page's edge), so the 50th opens page 2.
    m_Map.SetFont(64);
    for (int i = 0; i < 49; ++i) {
        m_Map.GetGlyph(static_cast<char16_t>(0x4E00 + i));
    }
    EXPECT_EQ(m_Map.GetPageCount(), 1u);
    EXPECT_EQ(m_Map.GetGlyph(0x4E00 + 48).y, 384);
    const GxGlyph& next = m_Map.GetGlyph(0x4E00 + 49);
    EXPECT_EQ(m_Map.GetPageCount(), 2u);
    EXPECT_EQ(next.x, 0);
    EXPECT_EQ(next.y, 0);
}

TEST_F(GxTextTest, ControlAndPrivateUseCharactersAreEmptyButAdvance)
{
    m_Map.SetFont(16);
    for (char16_t c : {u'\0', u'\n', u'\x1F', u'\x7F', u'\x9F', u'\uE000', u'\uF8FF'}) {
        EXPECT_EQ(m_Map.GetGlyph(c).page, nullptr);
    }
    EXPECT_EQ(m_Map.GetRasterizedCount(), 0);
    EXPECT_NE(m_Map.GetGlyph(char16_t(0xD800)).page, nullptr);  // a lone surrogate draws the missing box
    EXPECT_TRUE(m_Log.Contains(u"U+D800"));
}

TEST_F(GxTextTest, TextTextureRasterisesWithTheAlphaTableAndCapsTheSize)
{
    GxTextureText texture;
    ASSERT_TRUE(texture.CreateTexture(std::u16string_view(u"text"), 256, 64, kGxFmtA8R8G8B8, 1));
    texture.Fill(0);
    int outX = 0;
    int outY = 0;
    ASSERT_TRUE(texture.DrawText(std::u16string_view(u"A 漢"), 2, 3, 80, 0xFF102030, &outX, &outY));
    EXPECT_EQ(outX, 2 + 32 + 32 + 64);  // capped at 64: 32 per half-width cell
    EXPECT_EQ(outY, 3);
    int opaque = 0;
    int partial = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 256; ++x) {
            const uint32_t pixel = texture.GetPixel(x, y);
            const uint32_t alpha = pixel >> 24;
            if (alpha != 0) {
                EXPECT_EQ(pixel & 0xFFFFFF, 0x102030u);  // the colour's own alpha is not used
                EXPECT_LT(x, outX);
                EXPECT_GE(y, 3);
            }
            opaque += alpha == 255;
            partial += alpha != 0 && alpha != 255;
            if (x >= 2 + 32 && x < 2 + 64) {
                EXPECT_EQ(alpha, 0u) << "the space draws nothing";
            }
        }
    }
    EXPECT_GT(opaque, 200);
    EXPECT_GT(partial, 20);

    GxTextureText none;
    EXPECT_FALSE(none.DrawText(std::u16string_view(u"A"), 0, 0, 16, 0xFFFFFFFF));
}

TEST_F(GxTextTest, WrappedTextBreaksOnCountAndOnTheBreakCharacter)
{
    GxTextureText texture;
    ASSERT_TRUE(texture.CreateTexture(std::u16string_view(u"wrap"), 256, 128, kGxFmtA8R8G8B8, 1));
    int outX = 0;
    int outY = 0;
    texture.DrawTextWrapped(std::u16string_view(u"abcdあ|x"), 10, 0, 4, 16, 4, 0xFFFFFFFF, 1, 2, &outX, &outY, u'|');
    // "abcd" fills the first line; "あ" wraps; "|" breaks; "x" starts the third line.
    EXPECT_EQ(outY, 2 * (16 + 2));
    EXPECT_EQ(outX, 4 + 1 + 8);
}

TEST_F(GxTextTest, JapaneseLineDrawnThroughTheGlyphMapLandsOnScreen)
{
    m_Map.SetFont(16);
    ClearTo(Argb(255, 0, 0, 0));
    GxGraphics::BeginScene();
    DrawGlyphText(m_Map, u"あA\n漢", 4, 2, 1, 1, 0xFFFFFFFF, 0, 2);
    GxGraphics::EndScene();
    auto lit = [&](int left, int top, int right, int bottom) {
        int count = 0;
        for (uint32_t pixel : Read({left, top, right, bottom})) {
            count += (pixel & 0xFF) > 128;
        }
        return count;
    };
    EXPECT_GT(lit(4, 2, 20, 18), 20);   // あ
    EXPECT_GT(lit(20, 2, 28, 18), 8);   // A right after it, half a cell wide
    EXPECT_EQ(lit(28, 0, 64, 18), 0);   // nothing past the line
    EXPECT_GT(lit(4, 18, 20, 34), 20);  // 漢 on the next row at column 0
    EXPECT_EQ(lit(0, 34, 64, 48), 0);
}

TEST_F(GxTextTest, BitmapFontFromAPictureAndFromAFontFile)
{
    // A 16 x 16 picture of four 8 x 8 cells in four colours.
    GxTexture picture;
    ASSERT_TRUE(picture.CreateTexture(std::u16string_view(u"pic"), 16, 16, kGxFmtA8R8G8B8, 1));
    picture.FillRect({0, 0, 8, 8}, Argb(255, 255, 0, 0));
    picture.FillRect({8, 0, 16, 8}, Argb(255, 0, 255, 0));
    picture.FillRect({0, 8, 8, 16}, Argb(255, 0, 0, 255));
    picture.FillRect({8, 8, 16, 16}, Argb(255, 255, 255, 255));
    ASSERT_TRUE(picture.SaveToFile(std::u16string_view(u"font.png")));

    GxFontData font;
    ASSERT_TRUE(font.CreateFromTexture(u"TESTFONTNAMEISLONG", u"font.png", 'A', 'D', 8, 8, 2));
    EXPECT_EQ(font.GetName(), u"TESTFONTNAMEISL");
    EXPECT_TRUE(font.HasGlyph('D'));
    EXPECT_FALSE(font.HasGlyph('E'));
    EXPECT_EQ(font.GetAdvance('Z'), 8);
    EXPECT_EQ(font.GetTextWidth(u"ABZ"), 24);
    GxFRect rect;
    ASSERT_TRUE(font.GetGlyphRect('D', rect));
    EXPECT_FLOAT_EQ(rect.left, 0.5f);
    EXPECT_FLOAT_EQ(rect.bottom, 1.0f);
    EXPECT_FALSE(font.GetGlyphRect('E', rect));

    ClearTo(Argb(255, 0, 0, 0));
    GxGraphics::BeginScene();
    DrawBitmapText(u"BC", font, 10, 10, 2, 2, 0, 0, 0, 0xFFFFFFFF, 0, 1);
    GxGraphics::EndScene();
    EXPECT_TRUE(ColorNear(ReadPixel(13, 13), Argb(255, 0, 255, 0), 2));   // B, doubled
    EXPECT_TRUE(ColorNear(ReadPixel(29, 21), Argb(255, 0, 0, 255), 2));   // C
    EXPECT_TRUE(ColorNear(ReadPixel(43, 13), Argb(255, 0, 0, 0), 2));

    // The same font as a font file whose header claims more records than it has.
    std::string file(GxFontData::kHeaderSize, '\0');
    file[16] = 'A';
    file[20] = 'Z';
    WriteFile("lying.fnt", file + std::string(8 * 3, '\0'));
    EXPECT_FALSE(font.CreateFromFile(u"lying.fnt", u"font.png"));
    EXPECT_TRUE(m_Log.Contains(u"Error/GxFontData CreateFromFile Failed(Name:\"lying.fnt\")"));

    file[20] = 'B';
    file[40] = 8;
    file[44] = 8;
    const char16_t name[] = u"FILEFONT";
    std::memcpy(file.data() + 64, name, sizeof(name) - 2);
    std::string records(16, '\0');
    records[0] = 8;   // A at (8, 0)
    records[4] = 6;   // advance 6
    records[10] = 8;  // B at (0, 8)
    records[12] = 7;
    WriteFile("good.fnt", file + records);
    ASSERT_TRUE(font.CreateFromFile(u"good.fnt", u"font.png"));
    EXPECT_EQ(font.GetName(), u"FILEFONT");
    EXPECT_EQ(font.GetTextWidth(u"AB"), 13);
    ASSERT_TRUE(font.GetGlyphRect('B', rect));
    EXPECT_FLOAT_EQ(rect.top, 0.5f);
}

TEST_F(GxTextTest, MissingPictureLeavesAUsableTable)
{
    GxFontData font;
    font.CreateFromTexture(u"F", u"fonts/none.png", 32, 126, 8, 16, 16);
    EXPECT_EQ(font.GetTexture(), nullptr);
    EXPECT_EQ(font.GetTextWidth(u"ab"), 16);
    EXPECT_GT(GetErrorCount(), 0);
    GxGraphics::BeginScene();
    DrawBitmapText(u"ab", font, 0, 0, 1, 1, 0, 0, 0, 0xFFFFFFFF, 0, 1);  // untextured quads, no crash
    GxGraphics::EndScene();
}
