// The hand-written example project of the documentation loads without a
// message and plays: a nested orbit whose moon follows the turning sun.
#include "GxProjectFiles.h"
#include "GxSceneGraphicsTest.h"
#include "base/GxString.h"
#include "scene/GxNcMotionSnapShot.h"

namespace {

// Passed to UpdateMotion, this listener collects sound names and event parameters in the order
// they fire. The test then checks that each key fired once over all the played frames.
struct EventRecorder : GxNcMotionListener {
    void OnSoundKey(const GxNcMotionSnapShotEx&, int32_t, int32_t, const GxNcSoundKey& key) override
    {
        sounds.push_back(key.m_SoundName);
    }
    void OnEventKey(const GxNcMotionSnapShotEx&, int32_t, int32_t, const GxNcEventKey& key) override
    {
        events.push_back(key.m_Param);
    }
    bool DrawLayerHook(const GxNcMotionSnapShotEx&, const GxNcLayerSnapShotEx&, const GxMatrix&, float, const GxFColor&,
                       const GxFColor&, int) override
    {
        return false;
    }
    std::vector<std::u16string> sounds, events;
};

// These pull the channels out of a pixel packed as 0xAARRGGBB, so 0xFF203040 gives red 0x20, green
// 0x30 and blue 0x40.
int Red(uint32_t c) { return (c >> 16) & 0xFF; }
int Green(uint32_t c) { return (c >> 8) & 0xFF; }
int Blue(uint32_t c) { return c & 0xFF; }

}  // namespace

class GxExampleProjectTest : public GxSceneGraphicsTest {};

TEST_F(GxExampleProjectTest, OrbitLoadsAndPlays)
{
    const std::string examples = GX_EXAMPLES_DIR "/orbit/";
    // Copies the example's project, image set and picture into the test folder, where the project
    // loader finds them by relative name.
    for (const char* name : {"orbit.gnc", "orbit.gis", "orbit.png"}) WriteFile(name, GxReadWholeFile(examples + name));
    GxNcProjectEx* project = Scene().Projects().GetProject(u"orbit.gnc", u"", true);
    // Any loader message fails the test, and the first message's text is printed. The empty check
    // keeps the print from indexing an empty list.
    EXPECT_EQ(m_Log.Count(), 0u) << GxUtf16ToUtf8(m_Log.m_Texts.empty() ? u"" : m_Log.m_Texts[0].text);
    EXPECT_EQ(project->m_ProjectName, u"Orbit demo");
    const GxNcMotion* show = FindMotion(FindMotionGroup(project, u"demo"), u"show");
    ASSERT_NE(show, nullptr);

    EventRecorder recorder;
    GxNcMotionSnapShotEx snapshot;
    // Plays every frame from 0 to 75 inclusive, one call each (76 calls), with the same snapshot
    // carried between calls. A sound or event key on any of those frames is therefore passed once.
    for (int32_t t = 0; t <= 75; ++t) {
        UpdateMotion(snapshot, show, t, {}, nullptr, {1, 1, 1, 1}, kGxNcNestDepth, &recorder);
    }
    EXPECT_EQ(recorder.sounds, std::vector<std::u16string>{u"se/whoosh.ogg"});
    EXPECT_EQ(recorder.events, std::vector<std::u16string>{u"arrived"});
    ASSERT_NE(snapshot.layers[0].nested, nullptr);
    // The nested layer keeps its own clock, which is checked here after the outer motion has
    // reached frame 75.
    EXPECT_EQ(snapshot.layers[0].nested->time, 15);

    // A quarter of the way round, drawn at a quarter size around the centre:
    // the sun in the middle, the moon (half faded) straight below it.
    GxMatrix place;
    // The last row holds the translation. Scale 0.25 with offset (32, 24) puts the motion's origin
    // on pixel (32, 24) and shrinks a 48-pixel distance to 12.
    place.m[0][0] = place.m[1][1] = 0.25f;
    place.m[3][0] = 32;
    place.m[3][1] = 24;
    ClearTo(0xFF000000);
    ASSERT_TRUE(GxGraphics::BeginScene());
    DrawMotion(snapshot, place, 1.0f, {1, 1, 1, 1}, {0, 0, 0, 0}, 0, 0, nullptr);
    ASSERT_TRUE(GxGraphics::EndScene());
    const uint32_t sun = ReadPixel(32, 24);
    EXPECT_GT(Red(sun), 200);
    EXPECT_GT(Green(sun), 150);
    EXPECT_LT(Blue(sun), 100);
    // Twelve pixels below the centre. Blue is allowed a tolerance of 20 around the expected faded
    // value, and red must stay under half of blue.
    const uint32_t moon = ReadPixel(32, 36);
    EXPECT_NEAR(Blue(moon), 255 * 0.506, 20);
    EXPECT_LT(Red(moon), Blue(moon) / 2);
    // Twelve pixels to the right and twelve above keep the cleared black exactly, so nothing is
    // drawn there at this point of the orbit.
    EXPECT_EQ(ReadPixel(44, 24), 0xFF000000u);
    EXPECT_EQ(ReadPixel(32, 12), 0xFF000000u);
}
