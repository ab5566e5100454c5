// Building image sets from decoded pictures: every pattern's pixels land in
// its atlas unchanged, trimmed borders were truly transparent, padding
// repeats the edge and keeps neighbours apart, and the records say where.
#include <gtest/gtest.h>

#include "GxImageSetPictures.h"
#include "scene/GxNcImageSetBuild.h"
#include "scene/GxNcRectPacker.h"

namespace {

// Describes a picture that is cut as one whole pattern unless another cut is given. Every other
// field keeps its default.
GxNcSourceImage Source(std::u16string name, GxNcCutKind cut = GxNcCutKind::Whole)
{
    GxNcSourceImage image;
    image.fileName = std::move(name);
    image.cut = cut;
    return image;
}

// A grid cut splits the picture into columns x rows equal cells. A grid that does not divide the
// picture evenly is rejected, as FaultsNameThePicture shows.
GxNcSourceImage Grid(std::u16string name, int32_t columns, int32_t rows)
{
    GxNcSourceImage image = Source(std::move(name), GxNcCutKind::Grid);
    image.columns = columns;
    image.rows = rows;
    return image;
}

// Each rect is x, y, width, height in picture pixels. For example, rect 18 0 4 4 reaches column 22
// and so lies outside a 20-pixel-wide picture.
GxNcSourceImage Rects(std::u16string name, std::vector<GxNcSourceRect> rects)
{
    GxNcSourceImage image = Source(std::move(name), GxNcCutKind::Rects);
    image.rects = std::move(rects);
    return image;
}

// Atlas pixel (x, y) with coordinates clamped into the pattern's packed area
// must be the source pixel there.
void ExpectPatternPixels(const GxImage& source, const GxNcPattern& p, const GxImage& atlas, int32_t padding)
{
    // Covers the packed area plus the padding ring. Clamping sends ring pixels to the nearest edge
    // pixel: with padding 3, x = -3 must equal the source column at offset 0 of the trimmed area.
    for (int32_t y = -padding; y < p.m_CrammedHeight + padding; ++y) {
        for (int32_t x = -padding; x < p.m_CrammedWidth + padding; ++x) {
            // The source column is the pattern's left in the picture, plus the trim offset, plus
            // the clamped position inside the trimmed area.
            const int32_t sx = p.m_Left + p.m_CrammedOffsetLeft + std::clamp(x, 0, p.m_CrammedWidth - 1);
            const int32_t sy = p.m_Top + p.m_CrammedOffsetTop + std::clamp(y, 0, p.m_CrammedHeight - 1);
            ASSERT_EQ(atlas.At(p.m_CrammedLeft + x, p.m_CrammedTop + y), source.At(sx, sy)) << x << "," << y;
        }
    }
    // What trimming left out must have been fully transparent.
    for (int32_t y = 0; y < p.m_Height; ++y) {
        for (int32_t x = 0; x < p.m_Width; ++x) {
            // True for pattern pixels inside the trimmed rectangle. Every pixel outside it, but
            // still inside the pattern's full width and height, is checked below.
            const bool packed = x >= p.m_CrammedOffsetLeft && x < p.m_CrammedOffsetLeft + p.m_CrammedWidth &&
                                y >= p.m_CrammedOffsetTop && y < p.m_CrammedOffsetTop + p.m_CrammedHeight;
            if (!packed) {
                // The top byte is alpha, and it must be zero for every trimmed-away pixel.
                ASSERT_EQ(source.At(p.m_Left + x, p.m_Top + y) >> 24, 0u) << x << "," << y;
            }
        }
    }
}

// A padded rectangle in atlas pixels with exclusive right and bottom edges, tagged with its atlas
// index so overlaps only count inside the same atlas.
struct PaddedRect {
    int32_t atlas, left, top, right, bottom;
};

PaddedRect Padded(const GxNcPattern& p, int32_t padding)
{
    return {p.m_CrammedImageIndex, p.m_CrammedLeft - padding, p.m_CrammedTop - padding,
            p.m_CrammedLeft + p.m_CrammedWidth + padding, p.m_CrammedTop + p.m_CrammedHeight + padding};
}

// For every pattern, checks four things: its padded rectangle lies inside its atlas, it overlaps
// no earlier one, its UVs are its packed edges divided by the atlas size, and its pixels match the
// source. Then it checks that each atlas side is a power of two and that the atlas counts add up
// to the patterns found.
void ExpectSoundSet(const GxNcBuiltImageSet& set, const std::vector<GxImage>& pictures, int32_t padding)
{
    ASSERT_EQ(set.atlases.size(), set.atlasPictures.size());
    std::vector<PaddedRect> taken;
    int32_t packed = 0;
    for (size_t i = 0; i < set.origins.size(); ++i) {
        for (const GxNcPattern& p : set.origins[i].patterns) {
            SCOPED_TRACE(testing::Message() << "image " << i << " pattern at " << p.m_Left << "," << p.m_Top);
            ASSERT_GE(p.m_CrammedImageIndex, 0);
            ASSERT_LT(static_cast<size_t>(p.m_CrammedImageIndex), set.atlases.size());
            const GxNcCrammedImage& atlas = set.atlases[p.m_CrammedImageIndex];
            const PaddedRect r = Padded(p, padding);
            ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= atlas.m_ImageWidth && r.bottom <= atlas.m_ImageHeight);
            // Half-open rectangles overlap only if each starts before the other ends on both axes.
            // Padded rectangles may therefore touch, as in right 32 against left 32, but may not
            // share a pixel.
            for (const PaddedRect& o : taken) {
                ASSERT_FALSE(o.atlas == r.atlas && o.left < r.right && r.left < o.right && o.top < r.bottom &&
                             r.top < o.bottom);
            }
            taken.push_back(r);
            const float w = static_cast<float>(atlas.m_ImageWidth);
            const float h = static_cast<float>(atlas.m_ImageHeight);
            // UVs leave the padding out. A pattern packed at left 1 in a 64-wide atlas has left UV
            // 1/64.
            EXPECT_EQ(p.m_CrammedRawUV.left, static_cast<float>(p.m_CrammedLeft) / w);
            EXPECT_EQ(p.m_CrammedRawUV.top, static_cast<float>(p.m_CrammedTop) / h);
            EXPECT_EQ(p.m_CrammedRawUV.right, static_cast<float>(p.m_CrammedLeft + p.m_CrammedWidth) / w);
            EXPECT_EQ(p.m_CrammedRawUV.bottom, static_cast<float>(p.m_CrammedTop + p.m_CrammedHeight) / h);
            ExpectPatternPixels(pictures[i], p, set.atlasPictures[p.m_CrammedImageIndex], padding);
            ++packed;
        }
    }
    int32_t counted = 0;
    for (const GxNcCrammedImage& atlas : set.atlases) {
        EXPECT_TRUE(GxNcIsPowerOfTwo(atlas.m_ImageWidth) && GxNcIsPowerOfTwo(atlas.m_ImageHeight));
        counted += atlas.m_Count;
    }
    // The counts must match, so no atlas claims more or fewer patterns than the origins hold.
    EXPECT_EQ(counted, packed);
}

}  // namespace

TEST(GxImageSetBuildTest, PatternsKeepTheirPixelsAndPadding)
{
    // Three kinds of cut: one whole picture, a 3 x 2 grid, and three rects. The last rect is 1 x 1
    // in the corner of its 20 x 16 picture.
    const std::vector<GxNcSourceImage> images = {
        Source(u"BG_Main.png"),
        Grid(u"btn_start.png", 3, 2),
        Rects(u"face.png", {{0, 0, 10, 10}, {6, 4, 14, 12}, {19, 15, 1, 1}}),
    };
    const std::vector<GxImage> pictures = {
        GxTestPicture(40, 30, 0, 1),
        GxTestPicture(36, 20, 2, 2),  // the outer cells lose their transparent rim
        GxTestPicture(20, 16, 3, 3),
    };
    // Padding 0 lets neighbours touch directly, and padding 3 checks a wider clamped ring. Atlases
    // are capped at 64 pixels per side.
    for (int32_t padding : {0, 1, 3}) {
        SCOPED_TRACE(padding);
        GxNcBuildOptions options;
        options.padding = padding;
        options.maxAtlasSide = 64;
        GxNcBuiltImageSet set;
        std::string error;
        ASSERT_TRUE(GxNcBuildImageSet(images, pictures, u"Ui_Test", options, set, error)) << error;
        ExpectSoundSet(set, pictures, padding);
        ASSERT_EQ(set.origins.size(), 3u);
        // Stored names are lower-cased. Atlases take the set name, lower-cased, followed by a
        // two-digit index.
        EXPECT_EQ(set.origins[0].m_FileName, u"bg_main.png");
        EXPECT_EQ(set.origins[1].patterns.size(), 6u);
        EXPECT_EQ(set.origins[2].patterns.size(), 3u);
        EXPECT_EQ(set.atlases[0].m_FileName, u"ui_test_00.png");
        // Grid cells run row by row.
        EXPECT_EQ(set.origins[1].patterns[4].m_Left, 12);
        EXPECT_EQ(set.origins[1].patterns[4].m_Top, 10);
        EXPECT_EQ(set.origins[1].patterns[4].m_CenterPosX, 6.0f);
    }
}

TEST(GxImageSetBuildTest, TrimmingIsOptionalAndEmptyPatternsKeepOnePixel)
{
    GxImage clear;
    clear.width = 8;
    clear.height = 8;
    // Every pixel is zero, so trimming finds nothing opaque to keep.
    clear.pixels.assign(64, 0);
    std::vector<GxNcSourceImage> images = {Source(u"clear.png"), Source(u"rim.png")};
    images[1].trim = false;
    images[1].hasPivot = true;
    images[1].pivotX = 1.5f;
    const std::vector<GxImage> pictures = {clear, GxTestPicture(10, 10, 2, 4)};
    GxNcBuiltImageSet set;
    std::string error;
    ASSERT_TRUE(GxNcBuildImageSet(images, pictures, u"t", GxNcBuildOptions{}, set, error)) << error;
    // The default options are checked with padding 1.
    ExpectSoundSet(set, pictures, 1);
    const GxNcPattern& empty = set.origins[0].patterns[0];
    // A fully transparent pattern still gets a 1 x 1 packed area instead of an empty one.
    EXPECT_EQ(empty.m_CrammedWidth * empty.m_CrammedHeight, 1);
    const GxNcPattern& rim = set.origins[1].patterns[0];
    // With trimming off, the full width of 10 is packed at offset 0 and the no-cutoff flag is set.
    // The given pivot replaces the default half-width centre.
    EXPECT_EQ(rim.m_CrammedWidth, 10);
    EXPECT_EQ(rim.m_CrammedOffsetLeft, 0);
    EXPECT_EQ(rim.m_NoCutoffFlag, 1u);
    EXPECT_EQ(rim.m_CenterPosX, 1.5f);
}

TEST(GxImageSetBuildTest, SpillsOntoFurtherAtlases)
{
    std::vector<GxNcSourceImage> images;
    std::vector<GxImage> pictures;
    // Twelve 30 x 30 pictures named pa.png through pl.png.
    for (int i = 0; i < 12; ++i) {
        images.push_back(Source(std::u16string(u"p") + static_cast<char16_t>(u'a' + i) + u".png"));
        pictures.push_back(GxTestPicture(30, 30, 0, static_cast<uint32_t>(i)));
    }
    GxNcBuildOptions options;
    options.maxAtlasSide = 64;
    GxNcBuiltImageSet set;
    std::string error;
    ASSERT_TRUE(GxNcBuildImageSet(images, pictures, u"many", options, set, error)) << error;
    // Each 30 x 30 pattern with padding 1 on both sides takes 32 x 32 in the atlas. A 64 x 64
    // atlas holds 2 x 2 of them, so twelve patterns need three atlases.
    EXPECT_EQ(set.atlases.size(), 3u);  // four padded 32 x 32 patterns per 64 x 64 atlas
    EXPECT_EQ(set.atlases[2].m_FileName, u"many_02.png");
    ExpectSoundSet(set, pictures, 1);
}

TEST(GxImageSetBuildTest, FaultsNameThePicture)
{
    // Each case builds one 20 x 10 picture under a 16-pixel atlas cap and expects a message naming
    // the picture and the exact fault.
    const struct {
        GxNcSourceImage image;
        const char* error;
    } cases[] = {
        {Rects(u"a.png", {{0, 0, 4, 4}, {18, 0, 4, 4}}),
         "line 0: picture \"a.png\": rect 18 0 4 4 lies outside its 20 x 10 pixels"},
        {Rects(u"a.png", {{-1, 0, 4, 4}}), "line 0: picture \"a.png\": rect -1 0 4 4 lies outside its 20 x 10 pixels"},
        {Grid(u"a.png", 3, 1), "line 0: picture \"a.png\": grid 3 x 1 does not divide its 20 x 10 pixels evenly"},
        {Source(u"a.png"),
         "line 0: picture \"a.png\": a pattern of 20 x 10 pixels with padding 1 does not fit the largest atlas "
         "(16 x 16)"},
    };
    for (const auto& c : cases) {
        GxNcBuildOptions options;
        options.maxAtlasSide = 16;
        GxNcBuiltImageSet set;
        std::string error;
        // A fault returns false and fills the error text.
        EXPECT_FALSE(GxNcBuildImageSet({c.image}, {GxTestPicture(20, 10, 0, 0)}, u"t", options, set, error));
        EXPECT_EQ(error, c.error);
    }
}
