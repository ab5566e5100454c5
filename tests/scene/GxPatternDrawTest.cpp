// Image sets on the headless device: atlas textures and their formats, the
// pool, and patterns drawn whole and clipped, read back pixel by pixel.
#include <cstring>

#include "GxImageSetFiles.h"
#include "GxSceneGraphicsTest.h"
#include "base/GxString.h"
#include "gfx/GxTexture.h"
#include "gfx/GxTextureFactory.h"
#include "scene/GxNcPatternDraw.h"

namespace {

// Atlas texel (x, y); every texel differs from its neighbours.
uint32_t Texel(int x, int y)
{
    // Each channel steps by 28 per texel, so on the 8 x 8 atlas it runs from 20 up to 20 + 28 * 7
    // = 216 and never passes 255. Neighbours differ by 28, far more than the tolerance of 1 that
    // ExpectPatch allows, so a patch shifted by one texel cannot pass.
    return Argb(255, 20 + x * 28, 20 + y * 28, 200);
}

constexpr GxFColor kWhite{1, 1, 1, 1};
constexpr GxFColor kNoSecond{0, 0, 0, 0};
constexpr uint32_t kBackground = 0xFF000000;

// The offset goes in the fourth row, where the row-vector convention keeps translation.
GxMatrix Translation(float x, float y)
{
    GxMatrix m;
    m.m[3][0] = x;
    m.m[3][1] = y;
    return m;
}

}  // namespace

class GxPatternDrawTest : public GxSceneGraphicsTest {
protected:
    // Builds the 8 x 8 Texel pattern in a 32-bit texture and saves it under the fixture's folder,
    // so image sets can load it as an atlas file.
    void WriteAtlas(const std::string& name)
    {
        GxTexture atlas;
        ASSERT_TRUE(atlas.CreateTexture(u"atlas-source", 8, 8, kGxFmtA8R8G8B8, 1));
        GxTexture::LockedRect locked;
        ASSERT_TRUE(atlas.LockRect(nullptr, locked, false));
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const uint32_t texel = Texel(x, y);
                // Rows start at bits + y * pitch rather than y * 32, because a locked row may be
                // wider than its 8 texels.
                std::memcpy(locked.bits + y * locked.pitch + x * 4, &texel, 4);
            }
        }
        ASSERT_TRUE(atlas.UnlockRect());
        ASSERT_TRUE(atlas.SaveToFile(GxUtf8ToUtf16(Path(name))));
    }

    // One atlas; pattern 0 packs atlas (4, 0)-(8, 4) at offset (1, 2), pattern 1 has no atlas.
    GxTestImageSet DrawSet()
    {
        // This pattern takes atlas columns 4 to 7 and is placed 1 right and 2 down inside its
        // origin image; the draw tests below find it at those offsets.
        GxTestPattern packed;
        packed.crammedLeft = 4;
        packed.offsetLeft = 1;
        packed.offsetTop = 2;
        GxTestPattern missing;
        missing.crammedIndex = -1;
        GxTestImageSet set;
        set.atlases = {{u"atlas.png", 8, 8}};
        set.origins = {{u"face.png", {packed, missing}}};
        return set;
    }

    // Pixels of (left, top, width, height) must be atlas texels from (atlasX, atlasY); the
    // ring around the rectangle must be untouched.
    void ExpectPatch(int left, int top, int width, int height, int atlasX, int atlasY)
    {
        // The loops run one pixel past each edge, so a one-pixel ring around the rectangle must
        // still show the background.
        for (int y = top - 1; y <= top + height; ++y) {
            for (int x = left - 1; x <= left + width; ++x) {
                const bool inside = x >= left && x < left + width && y >= top && y < top + height;
                // For example, ExpectPatch(11, 12, 4, 4, 4, 0) expects pixel (12, 13) to hold
                // Texel(5, 1).
                const uint32_t expected = inside ? Texel(atlasX + x - left, atlasY + y - top) : kBackground;
                EXPECT_TRUE(ColorNear(ReadPixel(x, y), expected, 1)) << "at " << x << "," << y;
            }
        }
    }
};

TEST_F(GxPatternDrawTest, AtlasFormatFollowsEconomyMode)
{
    WriteFile("sets/keep", "");
    WriteAtlas("sets/a.png");
    WriteAtlas("sets/b.png");
    // The same three atlases are loaded once as a full set and once as an economy set. Only the
    // two files that exist get textures: 16-bit A4R4G4B4 in economy mode, 32-bit otherwise.
    for (bool economy : {false, true}) {
        GxTestImageSet written;
        written.economy = economy;
        written.atlases = {{u"a.png", 8, 8}, {u"b.png", 8, 8}, {u"lost.png", 8, 8}};
        const std::string name = economy ? "sets/eco.gis" : "sets/full.gis";
        ASSERT_TRUE(GxWriteTestImageSet(name, written));
        GxNcCrammedImageSet* set = Scene().ImageSets().GetCrammedImageSet(GxUtf8ToUtf16(name), true);
        ASSERT_NE(set, nullptr);
        const auto& atlases = set->GetCrammedImages();
        for (int i = 0; i < 2; ++i) {
            ASSERT_NE(atlases[i].texture, nullptr);
            EXPECT_EQ(atlases[i].texture->GetFormat(), economy ? kGxFmtA4R4G4B4 : kGxFmtA8R8G8B8);
        }
        EXPECT_EQ(atlases[2].texture, nullptr);
        // The missing atlas is looked up beside the set, under sets/.
        EXPECT_TRUE(m_Log.Contains(u"LoadAttachedTexture:Load Failed:sets/lost.png\n"));
        // Releasing each set leaves no textures behind, which the count after the loop confirms.
        Scene().ImageSets().ReleaseObject(set);
    }
    EXPECT_EQ(GxGetTextureFactory()->GetCount(), 0);
}

TEST_F(GxPatternDrawTest, PoolHoldsOneReferencePerName)
{
    WriteAtlas("atlas.png");
    ASSERT_TRUE(GxWriteTestImageSet("ui_extra.gis", DrawSet()));
    // A second Add of the same name must not take a second reference, so the count stays at 1.
    EXPECT_TRUE(Scene().ImageSetPool().Add(u"ui_extra.gis"));
    EXPECT_TRUE(Scene().ImageSetPool().Add(u"ui_extra.gis"));
    GxNcCrammedImageSet* set = Scene().ImageSetPool().Get(u"ui_extra.gis");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetRefCount(), 1);
    // Names are matched case by case, so a different case finds nothing.
    EXPECT_EQ(Scene().ImageSetPool().Get(u"UI_EXTRA.gis"), nullptr);
    // Releasing the pool's only reference removes the set from the factory and frees its atlas
    // texture.
    EXPECT_TRUE(Scene().ImageSetPool().Release(u"ui_extra.gis"));
    EXPECT_EQ(Scene().ImageSets().Find(u"ui_extra.gis"), nullptr);
    EXPECT_EQ(GxGetTextureFactory()->GetCount(), 0);

    // A name that is no longer held fails and logs, as does adding a set whose file does not
    // exist.
    EXPECT_FALSE(Scene().ImageSetPool().Release(u"ui_extra.gis"));
    EXPECT_TRUE(m_Log.Contains(u"GxNcImageSetPool::Release 解放するイメージセットが見つからない[ui_extra.gis]\n"));
    EXPECT_FALSE(Scene().ImageSetPool().Add(u"absent.gis"));
    EXPECT_TRUE(m_Log.Contains(u"GxNcImageSetPool::Add イメージセット読み込み失敗[absent.gis]\n"));
}

TEST_F(GxPatternDrawTest, PatternsDrawWholeAndClipped)
{
    WriteAtlas("atlas.png");
    ASSERT_TRUE(GxWriteTestImageSet("draw.gis", DrawSet()));
    GxNcCrammedImageSet* set = Scene().ImageSets().GetCrammedImageSet(u"draw.gis", true);
    ASSERT_NE(set, nullptr);
    const GxNcOriginImage* face = FindOriginImage(set, u"face.png");
    ASSERT_NE(face, nullptr);

    ClearTo(kBackground);
    ASSERT_TRUE(GxGraphics::BeginScene());
    DrawPattern(Translation(10, 10), face, 0, 1.0f, kWhite, kNoSecond, 1);
    ASSERT_TRUE(GxGraphics::EndScene());
    // Translation (10, 10) plus the pattern offset (1, 2) puts the 4 x 4 patch at (11, 12).
    ExpectPatch(11, 12, 4, 4, 4, 0);

    // Clip (2, 3)-(4, 5) skips one packed column and row and draws 2 x 2 at the offset.
    ClearTo(kBackground);
    ASSERT_TRUE(GxGraphics::BeginScene());
    // Clip x 2..4 and y 3..5 in origin coordinates, with the pixels starting at (1, 2), skips one
    // column and one row. Atlas reading starts at (4 + 1, 0 + 1) = (5, 1), and the 2 x 2 result
    // lands at translation plus offset, (31, 22).
    DrawPatternPart(Translation(30, 20), face, 0, 1.0f, kWhite, kNoSecond, 1, 2, 3, 4, 5);
    ASSERT_TRUE(GxGraphics::EndScene());
    ExpectPatch(31, 22, 2, 2, 5, 1);

    // No atlas, an index past the end, a clip beside the pixels: nothing at all.
    ClearTo(kBackground);
    ASSERT_TRUE(GxGraphics::BeginScene());
    DrawPattern(Translation(10, 10), face, 1, 1.0f, kWhite, kNoSecond, 1);
    DrawPattern(Translation(10, 10), face, 2, 1.0f, kWhite, kNoSecond, 1);
    DrawPattern(Translation(10, 10), nullptr, 0, 1.0f, kWhite, kNoSecond, 1);
    // The clip's x range 20..30 lies right of the pattern's pixels at 1..4.
    DrawPatternPart(Translation(10, 10), face, 0, 1.0f, kWhite, kNoSecond, 1, 20, 0, 30, 4);
    ASSERT_TRUE(GxGraphics::EndScene());
    // Every third pixel in each direction is sampled, and the first stray one stops the test.
    for (int y = 0; y < kHeight; y += 3)
        for (int x = 0; x < kWidth; x += 3) ASSERT_EQ(ReadPixel(x, y), kBackground) << x << "," << y;
    Scene().ImageSets().ReleaseObject(set);
}

TEST_F(GxPatternDrawTest, ColourPackingClampsAndTruncates)
{
    // The second argument scales alpha: 1 * 0.5 * 255 = 127.5 truncates to 0x7F. Green 0.5 also
    // gives 0x7F, and the packed word is ordered alpha, red, green, blue.
    EXPECT_EQ(GxNcPackColor(GxFColor{1.0f, 0.5f, 0.0f, 1.0f}, 0.5f), 0x7FFF7F00u);
    // Out-of-range channels clamp: 2.0 gives 0xFF and -1 gives 0x00. 0.999 * 255 = 254.7 truncates
    // to 0xFE, and alpha 0.2 * 255 = 51 gives 0x33.
    EXPECT_EQ(GxNcPackColor(GxFColor{2.0f, -1.0f, 0.999f, 0.2f}), 0x33FF00FEu);
}
