/*
 * Resolves Windows font face names to installed font files and renders glyphs from them. A
 * Japanese name, written full-width or in ASCII, resolves to IPAGothic, and an unknown name falls
 * back to that family with a flag set. Resolutions are kept, so the same reference comes back for
 * the same name. An opened face splits the requested cell height exactly into ascent and descent.
 * Render gives each glyph's advance, box, origin and a coverage map on a 0..64 scale, and marks
 * characters the font lacks.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/GxString.h"
#include "platform/GxPlatformFont.h"

TEST(GxPlatformFont, WindowsJapaneseFacesResolveToJapaneseFonts)
{
    // Full-width letters, their ASCII spelling and the family's own name should all land on the
    // same family without a fallback.
    for (const char16_t* face : {u"ＭＳ ゴシック", u"MS Gothic", u"IPAGothic"}) {
        const GxFontResolution& resolution = GxPlatformResolveFontFace(face);
        EXPECT_FALSE(resolution.file.empty()) << GxUtf16ToUtf8(face);
        EXPECT_FALSE(resolution.fellBack) << GxUtf16ToUtf8(face);
        EXPECT_EQ(resolution.family, u"IPAGothic");
    }
    // An unknown face still gets a usable file; only `fellBack` tells it apart from a direct
    // match.
    const GxFontResolution& missing = GxPlatformResolveFontFace(u"No Such Face 12345");
    EXPECT_TRUE(missing.fellBack);
    EXPECT_FALSE(missing.file.empty());
    EXPECT_EQ(missing.family, u"IPAGothic");
    // The answer is remembered: the same object comes back.
    EXPECT_EQ(&GxPlatformResolveFontFace(u"MS Gothic"), &GxPlatformResolveFontFace(u"MS Gothic"));
}

TEST(GxPlatformFont, CellHeightIsAscentPlusDescentAndGlyphsSitOnTheBaseline)
{
    GxPlatformFontFace face;
    // Odd and even cell heights alike must split with no pixel lost, and the ascent must always be
    // the larger part.
    for (int cell : {11, 16, 24, 38}) {
        ASSERT_TRUE(face.Open(GxPlatformResolveFontFace(u"ＭＳ ゴシック"), cell));
        EXPECT_EQ(face.GetAscent() + face.GetDescent(), cell);
        EXPECT_GT(face.GetAscent(), face.GetDescent());
    }
    ASSERT_TRUE(face.Open(GxPlatformResolveFontFace(u"ＭＳ ゴシック"), 16));
    struct Case {
        char32_t code;
        int advance;
    };
    // At cell 16, Latin letters and half-width katakana advance 8 and kana and kanji advance 16,
    // so full width equals the cell height.
    for (const Case& c : {Case{U'A', 8}, Case{U'g', 8}, Case{U'あ', 16}, Case{U'漢', 16}, Case{U'ｱ', 8}}) {
        GxGlyphBitmap glyph;
        ASSERT_TRUE(face.Render(c.code, glyph));
        EXPECT_EQ(glyph.advance, c.advance) << static_cast<uint32_t>(c.code);
        EXPECT_GT(glyph.boxWidth, 0);
        EXPECT_LE(glyph.originY, face.GetAscent());
        // One pixel of slack below the descent is allowed for rounding at the cell's bottom edge.
        EXPECT_GE(glyph.originY - glyph.boxHeight, -face.GetDescent() - 1);  // inside the cell
        EXPECT_LE(glyph.originX + glyph.boxWidth, c.advance + 1);
        EXPECT_EQ(glyph.levels.size(), static_cast<size_t>(glyph.boxWidth * glyph.boxHeight));
        // At least one pixel of every drawn glyph is fully covered, at level 64.
        EXPECT_EQ(*std::max_element(glyph.levels.begin(), glyph.levels.end()), 64);
    }
    GxGlyphBitmap descender;
    ASSERT_TRUE(face.Render(U'g', descender));
    EXPECT_LT(descender.originY - descender.boxHeight, 0);  // below the baseline

    GxGlyphBitmap space;
    ASSERT_TRUE(face.Render(U' ', space));
    EXPECT_TRUE(std::all_of(space.levels.begin(), space.levels.end(), [](uint8_t v) { return v == 0; }));
    GxGlyphBitmap absent;
    // A character the font lacks still renders, as a box flagged `missing`, instead of failing.
    EXPECT_TRUE(face.Render(U'\U0001F600', absent));  // the missing-glyph box, no failure
    EXPECT_TRUE(absent.missing);
    EXPECT_FALSE(descender.missing);
}

TEST(GxPlatformFont, GrayLevelsMapOntoSixtyFiveSteps)
{
    // The scale is v × 64 / 255 rounded to the nearest step: 128 gives 32.1, so 32, and 2 gives
    // 0.502, so 1.
    EXPECT_EQ(GxGrayLevel65(0), 0);
    EXPECT_EQ(GxGrayLevel65(255), 64);
    EXPECT_EQ(GxGrayLevel65(128), 32);
    EXPECT_EQ(GxGrayLevel65(2), 1);
}

TEST(GxPlatformFont, UnusableFaceOrSizeFailsCleanly)
{
    GxPlatformFontFace face;
    // An empty resolution, which names no file, cannot be opened.
    EXPECT_FALSE(face.Open(GxFontResolution{}, 16));
    // A cell height of 0 is refused, even with a real font.
    EXPECT_FALSE(face.Open(GxPlatformResolveFontFace(u"IPAGothic"), 0));
    GxGlyphBitmap glyph;
    // After the failed Opens the face holds no font, so Render returns false.
    EXPECT_FALSE(face.Render(U'A', glyph));
}
