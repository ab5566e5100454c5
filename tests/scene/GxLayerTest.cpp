// Layers on the headless device: the cross-fade curves, contents of every
// kind and their failures, draw order, and saved games that continue where
// they stopped.
#include <algorithm>
#include <filesystem>
#include <memory>

#include "GxImageSetFiles.h"
#include "GxProjectFiles.h"
#include "GxSavedTask.h"
#include "GxSceneGraphicsTest.h"
#include "base/GxString.h"
#include "gfx/GxFonts.h"
#include "scene/GxTaskLayer.h"
#include "task/GxTaskManage.h"
#include "task/GxTaskRenderManage.h"

namespace {

// Drives GxTaskLayer on the headless graphics device. Each fixture builds a task manager, a parent
// folder and a TestScreen that new layers hang under. A test writes pictures, image sets or a
// project into its folder, sets a layer's content, advances it with Update and reads back pixels
// after DrawAlone. A layer keeps two content slots; GetIndexPos names the current one, and during
// a timed change the other slot fades out. TearDown resets the manager before the base teardown,
// so the layers let go of their content first. Colours are ARGB words with alpha in the top byte.
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;

// The texel callbacks ignore their coordinates, so these pictures come out a single solid colour.
uint32_t RedTexel(int, int)
{
    return kRed;
}

uint32_t GreenTexel(int, int)
{
    return kGreen;
}

// A screen the layers belong to, so that they are collected for drawing.
class TestScreen : public GxTaskFolder {
public:
    explicit TestScreen(GxTaskBase* parent) : GxTaskFolder(parent, u"SeqTest") { AddKind(GxTaskKind::kSequence); }
};

// "anim.gnc": group "g", motion "m" 20 frames long, one red 16 x 16 square at (4, 4).
void WriteSquareProject(const std::string& folder)
{
    // A centre of 0 puts the pattern's top left at the layer position.
    GxTestPattern square;
    square.centerX = square.centerY = 0;
    GxTestImageSet set;
    set.atlases = {{u"atlas.png", 8, 8}};
    set.origins = {{u"parts.png", {square}}};
    ASSERT_TRUE(GxWriteTestPicture(folder + "/atlas.png", 8, 8, RedTexel));
    ASSERT_TRUE(GxWriteTestImageSet(folder + "/anim.gis", set));
    GxNcProject project;
    project.imageSetFileNames = {u"anim.gis"};
    GxNcMotion& motion = GxAddTestMotion(project, u"g", u"m");
    motion.m_EndTime = 20;
    GxNcLayerTrack layer;
    layer.m_LayerName = u"square";
    layer.imageKeys = {GxTestPatternKey(0, u"anim.gis", u"parts.png", 0)};
    // The 4 by 4 pattern scaled by 4 gives the 16 by 16 square.
    layer.scaleKeys = {GxTestVectorKey(0, {4, 4, 1, 1})};
    layer.positionKeys = {GxTestVectorKey(0, {4, 4, 0, 0})};
    motion.layers = {layer};
    // The node is named after the layer track.
    GxAddTestNode(motion, u"square");
    ASSERT_TRUE(GxWriteTestProject(folder + "/anim.gnc", project, false));
}

}  // namespace

class GxLayerTest : public GxSceneGraphicsTest {
protected:
    void SetUp() override
    {
        GxSceneGraphicsTest::SetUp();
        // Global render targets are created before any layer draws.
        ASSERT_TRUE(m_Graphics.GetGlobalRenderTargets().Create());
        std::filesystem::create_directories(Path("cg"));
        // The screen's parent is a plain folder under the manager, and NewLayer hangs every layer
        // under the screen.
        m_Screen = new TestScreen(new GxTaskFolder(m_Manage.get()));
    }

    void TearDown() override
    {
        // Layers give their image sets and projects back before the content goes.
        m_Manage.reset();
        GxSceneGraphicsTest::TearDown();
    }

    GxTaskLayer* NewLayer(size_t subLayers = 0) { return new GxTaskLayer(m_Screen, {}, {}, 0, subLayers); }

    // Converts milliseconds to the thousandfold units that Update takes, widening to 64 bits
    // first.
    static void Update(GxTaskLayer* layer, int ms) { layer->Update(0, static_cast<int64_t>(ms) * 1000); }

    // The screen is cleared to black and only this layer is drawn, so each pixel shows this layer
    // alone.
    void DrawAlone(GxTaskLayer* layer)
    {
        ClearTo(kBlack);
        layer->Draw(0, 5);
    }

    // Counts the lines on log channel 1 that contain the text; a line with several hits counts
    // once.
    size_t LogLinesWith(std::u16string_view text) const
    {
        const std::vector<std::u16string> lines = m_Log.TextsAt(1);
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::u16string& line) {
            return line.find(text) != std::u16string::npos;
        }));
    }

    std::unique_ptr<GxTaskManage> m_Manage = std::make_unique<GxTaskManage>();
    TestScreen* m_Screen = nullptr;
};

TEST(GxLayerFadeTest, CurvesGiveTheOldAndNewStrengths)
{
    constexpr float kBump = 1.0f / 3.1415927f;  // sin(pi / 2) / pi
    struct Case {
        int mode;
        float t;
        float oldFactor;
        float newFactor;
    };
    // Mode 0 is straight, with 0.75 and 0.25 at a quarter of the way. Mode 1 bulges both strengths
    // above 0.5 at the midpoint. Mode 2 at 0.5 gives about 0.75 × 0.818 + 0.125 ≈ 0.739. Mode 3
    // fades the old content out over the first half and the new content in over the second.
    const Case cases[] = {
        {1, 0.0f, 1.0f, 0.0f},
        {1, 0.5f, 0.5f + kBump, 0.5f + kBump},
        {1, 1.0f, 0.0f, 1.0f},
        {2, 0.5f, 0.75f * (0.5f + kBump) + 0.125f, 0.75f * (0.5f + kBump) + 0.125f},
        {3, 0.25f, 0.5f, 0.0f},
        {3, 0.75f, 0.0f, 0.5f},
        {0, 0.25f, 0.75f, 0.25f},
    };
    for (const Case& c : cases) {
        const GxLayerFade fade = GxLayerFadeAt(c.mode, c.t);
        EXPECT_NEAR(fade.oldFactor, c.oldFactor, 1e-6f) << c.mode << " at " << c.t;
        EXPECT_NEAR(fade.newFactor, c.newFactor, 1e-6f) << c.mode << " at " << c.t;
    }
}

TEST_F(GxLayerTest, CrossFadeAtStartMiddleAndEnd)
{
    GxTaskLayer* layer = NewLayer();
    // A zero time shows the content at once with no fade.
    ASSERT_TRUE(layer->SetColorContent(kRed, 0));
    layer->SetLocalTransitMode(0);  // straight lines
    ASSERT_TRUE(layer->SetColorContent(kBlue, 1000));
    EXPECT_TRUE(layer->IsTransiting());
    DrawAlone(layer);
    // At the start of the fade the old red is still drawn at full strength.
    EXPECT_TRUE(ColorNear(ReadPixel(10, 10), kRed, 1));
    Update(layer, 500);
    // After 500 of 1000 ms on straight lines both strengths are 0.5. Red ends near 255 × 0.5 × 0.5
    // ≈ 64 and blue near 128.
    DrawAlone(layer);
    // Red at half strength over black, then blue at half strength over that.
    EXPECT_TRUE(ColorNear(ReadPixel(10, 10), Argb(255, 64, 0, 128), 2));
    Update(layer, 500);
    EXPECT_FALSE(layer->IsTransiting());
    // Once the fade ends, the outgoing slot is emptied.
    EXPECT_EQ(layer->GetContent(1 - layer->GetIndexPos()).m_ContentType, kGxContentEmpty);
    DrawAlone(layer);
    EXPECT_TRUE(ColorNear(ReadPixel(10, 10), kBlue, 1));

    // Two changes in a row: the slot still fading out is the one replaced.
    ASSERT_TRUE(layer->SetColorContent(kGreen, 500));
    ASSERT_TRUE(layer->SetColorContent(kRed, 500));
    // After blue, green and red in turn, the outgoing slot holds green and the current slot holds
    // red.
    EXPECT_EQ(layer->GetContent(1 - layer->GetIndexPos()).m_SolidColor.g, 1.0f);
    // No transit drops the old content at once.
    ASSERT_TRUE(layer->SetEmptyContent(0));
    // A change with no time clears both slots, not just the current one.
    EXPECT_FALSE(layer->IsTransiting());
    EXPECT_EQ(layer->GetContent(0).m_ContentType, kGxContentEmpty);
    EXPECT_EQ(layer->GetContent(1).m_ContentType, kGxContentEmpty);
}

TEST_F(GxLayerTest, LayersDrawInOrderZ)
{
    // The screen is made the running sequence so that its layers are collected.
    m_Manage->ChangeSequence(m_Screen, 0);
    m_Manage->ApplySequenceChange();
    GxTaskLayer* red = NewLayer();
    GxTaskLayer* blue = NewLayer();
    red->SetColorContent(kRed, 0);
    blue->SetColorContent(kBlue, 0);
    for (const float redZ : {10.0f, 1.0f}) {
        red->SetOrderZ(redZ);
        blue->SetOrderZ(5.0f);
        GxTaskRenderManage bank[GxTaskRenderManage::kLayersPerBank];
        m_Manage->CollectRenderStep(bank, 0, 0);
        // Both layers land in bank slot 5.
        ASSERT_EQ(bank[5].GetEntries().size(), 2u);
        ClearTo(kBlack);
        m_Manage->DrawBank(bank);
        // The layer with the higher Z is drawn on top: red at 10 beats blue at 5, and blue at 5
        // beats red at 1.
        EXPECT_EQ(ReadPixel(3, 3), redZ > 5.0f ? kRed : kBlue) << redZ;
    }
}

TEST_F(GxLayerTest, PictureOrItsSubstituteAndFaceParts)
{
    ASSERT_TRUE(GxWriteTestPicture(Path("cg/bg.png"), 8, 6, RedTexel));
    ASSERT_TRUE(GxWriteTestPicture(Path("cg/face.png"), 2, 2, GreenTexel));
    ASSERT_TRUE(GxWriteTestPicture(Path("cg/error.png"), 4, 4, GreenTexel));
    GxTaskLayer* layer = NewLayer(1);
    layer->SetPos(4, 4, 0);
    ASSERT_TRUE(layer->SetPictureContent(u"cg/bg.png", 0));
    EXPECT_EQ(layer->GetContentWidth(), 8);
    EXPECT_EQ(layer->GetContentHeight(), 6);
    ASSERT_TRUE(layer->LoadSubLayer(u"cg/face.png", 0));
    layer->GetCurrentContent().subLayers[0].m_OffsetPos = {3, 1};
    DrawAlone(layer);
    // The 8 by 6 picture at (4, 4) covers x 4 to 11 and y 4 to 9, so (3, 3) stays black.
    EXPECT_EQ(ReadPixel(3, 3), kBlack);
    EXPECT_EQ(ReadPixel(4, 4), kRed);
    // The sub layer sits at the layer position plus its offset, (4 + 3, 4 + 1) = (7, 5).
    EXPECT_EQ(ReadPixel(7, 5), kGreen);
    // The layer was made with one sub layer, so index 1 is refused and logged.
    EXPECT_FALSE(layer->LoadSubLayer(u"cg/face.png", 1));
    EXPECT_TRUE(m_Log.Contains(u"GxTaskLayer:サブレイヤーに読み込めません。インデックスを超えている可能性があります:cg/face.png index:1"));

    // A missing picture still succeeds by showing cg/error.png, and the content keeps the
    // requested name.
    ASSERT_TRUE(layer->SetPictureContent(u"cg/none.png", 0));
    EXPECT_TRUE(layer->IsSubstituteShown());
    EXPECT_EQ(layer->GetCurrentContent().m_ContentFileName, u"cg/none.png");
    DrawAlone(layer);
    EXPECT_EQ(ReadPixel(5, 5), kGreen);

    // Without the substitute either: nothing drawn, one line per name however often it draws.
    std::filesystem::remove(Path("cg/error.png"));
    // When the substitute is missing too, the call fails.
    EXPECT_FALSE(layer->SetPictureContent(u"cg/lost.png", 0));
    for (int frame = 0; frame < 3; ++frame) {
        Update(layer, 16);
        DrawAlone(layer);
    }
    EXPECT_EQ(ReadPixel(5, 5), kBlack);
    // Three updates and draws still leave exactly one log line for each missing name.
    EXPECT_EQ(LogLinesWith(u"cg/lost.png"), 1u);
    EXPECT_EQ(LogLinesWith(u"cg/error.png"), 1u);
}

TEST_F(GxLayerTest, SubstituteShowsTheMissingName)
{
    ASSERT_TRUE(GxWriteTestPicture(Path("cg/error.png"), 4, 4, GreenTexel));
    GxFonts fonts;
    // The fonts are set up with six entries of size 16 before the substitute draws its text.
    fonts.SetUpGDIFontMaps({16, 16, 16, 16, 16, 16});
    GxTaskLayer* layer = NewLayer();
    // The name goes 32 right of and 64 below the layer: here at (2, 4).
    layer->SetPos(-30, -60, 0);
    ASSERT_TRUE(layer->SetPictureContent(u"cg/missing.png", 0));
    DrawAlone(layer);
    int lit = 0;
    // At least 40 pixels with non-black colour must appear where the name is drawn.
    for (const uint32_t pixel : Read({2, 4, 62, 20})) lit += (pixel & 0xFFFFFF) != 0 ? 1 : 0;
    EXPECT_GT(lit, 40);
    // Nothing is drawn below the name.
    for (const uint32_t pixel : Read({0, 24, 64, 48})) EXPECT_EQ(pixel, kBlack);
    layer->ResetLayer();
    fonts.Clear();
}

TEST_F(GxLayerTest, CentringAssumesTheVirtualScreen)
{
    ASSERT_TRUE(GxWriteTestPicture(Path("cg/wide.png"), 800, 600, RedTexel));
    GxTaskLayer* layer = NewLayer();
    ASSERT_TRUE(layer->SetPictureContent(u"cg/wide.png", 0));
    layer->CenterOnScreen();
    // The offsets show centring on a 1024 by 768 screen: (1024 − 800) / 2 = 112 and (768 − 600) /
    // 2 = 84.
    EXPECT_EQ(layer->GetPos().x, 112.0f);
    EXPECT_EQ(layer->GetPos().y, 84.0f);
}

TEST_F(GxLayerTest, PatternsProjectsAndTheirFailures)
{
    ASSERT_NO_FATAL_FAILURE(WriteSquareProject(m_Folder));
    GxTaskLayer* layer = NewLayer();
    // Names are found lower-cased.
    ASSERT_TRUE(layer->SetPatternContent(u"anim.gis", u"PARTS.PNG", 0, 0));
    // The content takes the pattern's width of 4.
    EXPECT_EQ(layer->GetCurrentContent().m_Width, 4);
    layer->SetPos(10, 10, 0);
    Update(layer, 16);
    DrawAlone(layer);
    // The 4 by 4 pattern at (10, 10) covers (11, 11) but not (9, 9).
    EXPECT_EQ(ReadPixel(11, 11), kRed);
    EXPECT_EQ(ReadPixel(9, 9), kBlack);

    m_Log.Clear();
    // The set holds one pattern, so index 1 fails, as do a missing set, a missing group and a
    // missing project.
    EXPECT_FALSE(layer->SetPatternContent(u"anim.gis", u"parts.png", 1, 0));
    EXPECT_FALSE(layer->SetPatternContent(u"absent.gis", u"parts.png", 0, 0));
    EXPECT_FALSE(layer->SetProjectContent(u"anim.gnc", u"", u"nogroup", u"m", 0, 0));
    EXPECT_FALSE(layer->SetProjectContent(u"absent.gnc", u"", u"", u"m", 0, 0));
    // One line each from the layer; the set loader names the missing set itself.
    EXPECT_EQ(LogLinesWith(u"GxTaskLayer:"), 3u);
    EXPECT_EQ(LogLinesWith(u"absent.gis"), 1u);
    const size_t lines = m_Log.TextsAt(1).size();
    Update(layer, 16);
    DrawAlone(layer);
    // The failures are not logged again on later updates and draws, and they leave the content
    // empty.
    EXPECT_EQ(m_Log.TextsAt(1).size(), lines);
    EXPECT_EQ(layer->GetCurrentContent().m_ContentType, kGxContentEmpty);

    // A motion starting at frame 10 of 20 shows frame 10 first and wraps after 10 updates.
    layer->SetPos(0, 0, 0);
    ASSERT_TRUE(layer->SetProjectContent(u"anim.gnc", u"", u"", u"m", 10, 0));
    EXPECT_EQ(layer->GetCurrentContent().m_MotionGroupName, u"g");
    Update(layer, 16);
    // Motion m ends at 20, so after the first 16 ms update the time is still the starting frame
    // 10.
    EXPECT_EQ(layer->GetCurrentContent().snapshot.time, 10);
    for (int i = 0; i < 10; ++i) Update(layer, 16);
    // Ten more updates reach the end time of 20 and wrap it to 0.
    EXPECT_EQ(layer->GetCurrentContent().snapshot.time, 0);
    // Centred on the 64 x 48 screen: the square sits at (32 + 4, 24 + 4).
    DrawAlone(layer);
    EXPECT_EQ(ReadPixel(37, 29), kRed);
    // The square spans y 28 to 43, so two rows above it stay black.
    EXPECT_EQ(ReadPixel(37, 50 - 24), kBlack);
    EXPECT_EQ(ReadPixel(10, 10), kBlack);
}

// Movies play through the movie system, which these tests do not own.
TEST_F(GxLayerTest, WithoutMoviePlaybackMoviesAreRefusedOutLoud)
{
    GxTaskLayer* layer = NewLayer();
    for (const bool autoStart : {true, false}) {
        m_Log.Clear();
        // Movie content fails with exactly one log line naming the file, whether or not it would
        // start by itself.
        EXPECT_FALSE(layer->SetMovieContent(u"mov/op.mpg", 32, 24, 1, 0.0, 0, autoStart, 0));
        EXPECT_EQ(m_Log.TextsAt(1).size(), 1u);
        EXPECT_EQ(LogLinesWith(u"mov/op.mpg"), 1u);
        EXPECT_EQ(layer->GetCurrentContent().m_ContentType, kGxContentEmpty);
        // With no movie loaded, a restart also fails and nothing is drawn.
        EXPECT_FALSE(layer->RestartMovie(0));
        DrawAlone(layer);
        EXPECT_EQ(ReadPixel(10, 10), kBlack);
    }
}

TEST_F(GxLayerTest, SavedMidFadeAndMoveContinuesAndSavesTheSameBytes)
{
    ASSERT_NO_FATAL_FAILURE(WriteSquareProject(m_Folder));
    ASSERT_TRUE(GxWriteTestPicture(Path("cg/bg.png"), 8, 6, RedTexel));
    // In each form, a layer is saved 100 ms into a 400 ms fade, a 300 ms move and a 500 ms shake.
    // It is then loaded into a fresh layer.
    for (const bool text : {false, true}) {
        SCOPED_TRACE(text ? "text form" : "binary form");
        GxTaskLayer* saved = NewLayer(2);
        ASSERT_TRUE(saved->SetPatternContent(u"anim.gis", u"parts.png", 0, 0));
        // Saved under its name without the extension: found again as ".png".
        ASSERT_TRUE(saved->SetPictureContent(u"cg/bg.png", 400));
        saved->GetCurrentContent().m_ContentFileName = u"cg/bg";
        ASSERT_TRUE(saved->LoadSubLayer(u"cg/bg.png", 1));
        saved->AddMoveToAction({40, 20, 0, 0}, 300, kGxEaseInOut);
        saved->StartShake({0, 0, 0, 0}, 500);
        Update(saved, 100);
        const std::string bytes = GxSaveTask(*saved, text);
        ASSERT_FALSE(bytes.empty());

        GxTaskLayer* loaded = NewLayer();
        ASSERT_TRUE(GxLoadTask(*loaded, bytes, text));
        // Saving the loaded layer must reproduce the same bytes.
        EXPECT_EQ(GxSaveTask(*loaded, text), bytes);
        EXPECT_TRUE(loaded->IsTransiting());
        EXPECT_EQ(loaded->GetContentWidth(), 8);
        // The outgoing slot still holds the pattern content, and the sub layer at index 1 has its
        // picture again.
        ASSERT_NE(loaded->GetContent(1 - loaded->GetIndexPos()).originImage, nullptr);
        EXPECT_NE(loaded->GetCurrentContent().subLayers[1].picture, nullptr);
        for (GxTaskLayer* layer : {saved, loaded}) Update(layer, 150);
        EXPECT_EQ(loaded->GetPos().x, saved->GetPos().x);
        // Both layers advance 150 ms, leaving 400 − 100 − 150 = 150 ms of fade.
        EXPECT_EQ(loaded->GetTransit().m_TransitTimeLeft, 150);
        DrawAlone(loaded);
        const uint32_t fromLoaded = ReadPixel(loaded->GetPos().x + 1, loaded->GetPos().y + 1);
        DrawAlone(saved);
        // Both layers must draw the same pixel just inside their top left corner.
        EXPECT_EQ(fromLoaded, ReadPixel(saved->GetPos().x + 1, saved->GetPos().y + 1));
    }
}
