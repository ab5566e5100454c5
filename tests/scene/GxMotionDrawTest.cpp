// A two-layer motion loaded from files and drawn on the headless device at
// two times, read back pixel by pixel: moving layers, and the first layer on
// top where they overlap.
#include "GxImageSetFiles.h"
#include "GxProjectFiles.h"
#include "GxSceneGraphicsTest.h"
#include "gfx/GxTextureFactory.h"
#include "scene/GxNcMotionSnapShot.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kBackground = 0xFF000000;

// Left half red, right half blue.
uint32_t HalvesTexel(int x, int)
{
    return x < 4 ? kRed : kBlue;
}

GxTestImageSet PartsSet()
{
    GxTestPattern red;
    red.centerX = red.centerY = 0;
    red.rawUV = {0, 0, 0.5f, 0.5f};
    GxTestPattern blue = red;
    blue.crammedLeft = 4;
    blue.rawUV = {0.5f, 0, 1, 0.5f};
    GxTestImageSet set;
    set.atlases = {{u"atlas.png", 8, 8}};
    set.origins = {{u"parts.png", {red, blue}}};
    return set;
}

// A pattern of "anim.gis" scaled to 16 x 16, with the given position keys.
GxNcLayerTrack PartLayer(const char16_t* name, int32_t pattern, std::vector<GxNcVectorKey> positions)
{
    GxNcLayerTrack layer;
    layer.m_LayerName = name;
    layer.imageKeys = {GxTestPatternKey(0, u"anim.gis", u"parts.png", pattern)};
    layer.scaleKeys = {GxTestVectorKey(0, {4, 4, 1, 1})};
    layer.positionKeys = std::move(positions);
    return layer;
}

void FillTwoLayerProject(GxNcProject& project)
{
    project.imageSetFileNames = {u"anim.gis"};
    GxNcMotion& motion = GxAddTestMotion(project, u"g", u"m");
    motion.m_EndTime = 20;
    motion.layers = {PartLayer(u"front", 0, {GxTestVectorKey(0, {4, 4, 0, 0}), GxTestVectorKey(10, {36, 4, 0, 0})}),
                     PartLayer(u"back", 1, {GxTestVectorKey(0, {20, 4, 0, 0})})};
    GxAddTestNode(motion, u"front");
    GxAddTestNode(motion, u"back");
}

}  // namespace

class GxMotionDrawTest : public GxSceneGraphicsTest {
protected:
    // "anim.gnc" with its set "anim.gis" and the set's picture.
    void WriteTwoLayerFiles()
    {
        ASSERT_TRUE(GxWriteTestPicture(Path("atlas.png"), 8, 8, HalvesTexel));
        ASSERT_TRUE(GxWriteTestImageSet(Path("anim.gis"), PartsSet()));
        GxNcProject written;
        FillTwoLayerProject(written);
        ASSERT_TRUE(GxWriteTestProject(Path("anim.gnc"), written, true));
    }

    void DrawAt(const GxNcMotion& motion, int32_t time)
    {
        UpdateMotion(m_Snapshot, &motion, time, {}, nullptr, {1, 1, 1, 1}, kGxNcNestDepth, nullptr);
        ClearTo(kBackground);
        ASSERT_TRUE(GxGraphics::BeginScene());
        DrawMotion(m_Snapshot, GxMatrix{}, 1.0f, {1, 1, 1, 1}, {0, 0, 0, 0}, 0, 0, nullptr);
        ASSERT_TRUE(GxGraphics::EndScene());
    }

    // Pixels at the centres of the 4-pixel cells of row 12, left to right.
    std::vector<uint32_t> Row()
    {
        std::vector<uint32_t> row;
        for (int x = 2; x < kWidth; x += 4) row.push_back(ReadPixel(x, 12));
        return row;
    }

    GxNcMotionSnapShotEx m_Snapshot;
};

TEST_F(GxMotionDrawTest, TwoLayersAtTwoTimes)
{
    ASSERT_NO_FATAL_FAILURE(WriteTwoLayerFiles());
    GxNcProjectEx* project = Scene().Projects().GetProject(u"anim.gnc", u"", true);
    const GxNcMotion* motion = FindMotion(FindMotionGroup(project, u"g"), u"m");
    ASSERT_NE(motion, nullptr);

    const uint32_t o = kBackground, r = kRed, b = kBlue;
    // Frame 0: red at x 4..19, blue at 20..35.
    DrawAt(*motion, 0);
    EXPECT_EQ(Row(), (std::vector<uint32_t>{o, r, r, r, r, b, b, b, b, o, o, o, o, o, o, o}));
    EXPECT_EQ(ReadPixel(10, 2), o);
    EXPECT_EQ(ReadPixel(10, 21), o);
    // Frame 5: red has moved to x 20..35, over blue.
    DrawAt(*motion, 5);
    EXPECT_EQ(Row(), (std::vector<uint32_t>{o, o, o, o, o, r, r, r, r, o, o, o, o, o, o, o}));
    // Past the last key without looping, red stays at 36..51.
    DrawAt(*motion, 15);
    EXPECT_EQ(Row(), (std::vector<uint32_t>{o, o, o, o, o, b, b, b, b, r, r, r, r, o, o, o}));
}

// What the scene content holds when it goes (a screen's project, the pool's
// hold on the same set) is freed in an order that finds every reference: no
// message, no texture left, and the engine no longer reaches it.
TEST_F(GxMotionDrawTest, SceneContentTakesItsProjectsSetsAndTexturesAlong)
{
    ASSERT_NO_FATAL_FAILURE(WriteTwoLayerFiles());
    EXPECT_EQ(GxGetProjectFactory(), &Scene().Projects());
    EXPECT_EQ(GxGetCrammedImageSetFactory(), &Scene().ImageSets());
    Scene().Projects().GetProject(u"anim.gnc", u"", true);
    ASSERT_TRUE(Scene().ImageSetPool().Add(u"anim.gis"));
    EXPECT_EQ(Scene().ImageSets().Find(u"anim.gis")->GetRefCount(), 2);
    ASSERT_GT(GxGetTextureFactory()->GetCount(), 0);
    m_Log.Clear();

    DropScene();
    EXPECT_EQ(GxGetTextureFactory()->GetCount(), 0);
    EXPECT_EQ(m_Log.Count(), 0u);
    EXPECT_EQ(GxGetProjectFactory(), nullptr);
    EXPECT_EQ(GxGetCrammedImageSetFactory(), nullptr);
}
