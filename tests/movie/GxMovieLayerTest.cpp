// Movie layers: a layer's movie content played by the movie system, drawn
// through the layer, faded out when it ends, saved and played on after a
// load, and refused out loud when it cannot play.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "GxMovieTestSupport.h"
#include "GxSavedTask.h"
#include "base/GxString.h"
#include "data/GxSystemConfig.h"
#include "movie/GxMovie.h"
#include "scene/GxTaskLayer.h"
#include "task/GxTaskManage.h"

namespace {

// Opaque ARGB colours, with alpha 0xFF in the top byte.
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

// A screen the layers belong to.
class TestScreen : public GxTaskFolder {
public:
    // A sequence-kind folder named SeqTest; every layer in these tests is created as its child.
    explicit TestScreen(GxTaskBase* parent) : GxTaskFolder(parent, u"SeqTest") { AddKind(GxTaskKind::kSequence); }
};

// Takes one 8-bit channel: shift 8 gives green, so Channel(0xFF204060, 8) is 0x40.
uint32_t Channel(uint32_t argb, int shift)
{
    return (argb >> shift) & 0xFF;
}

// Fixture that builds a task tree per test and steps the movie system and one layer in lockstep.
class GxMovieLayerTest : public GxMovieTest {
protected:
    void SetUp() override
    {
        GxMovieTest::SetUp();
        // The outer folder hangs off m_Manage and the screen off that folder. No test deletes them
        // or the layers; TearDown resets m_Manage.
        m_Screen = new TestScreen(new GxTaskFolder(m_Manage.get()));
    }

    void TearDown() override
    {
        // Layers close their channels and free their textures before the device goes.
        m_Manage.reset();
        GxMovieTest::TearDown();
    }

    // Each call adds another layer under the screen; the tests never delete it.
    GxTaskLayer* NewLayer() { return new GxTaskLayer(m_Screen); }

    // One engine step: the movies first, as the core runs them, then the layer.
    void StepWith(GxTaskLayer* layer)
    {
        // Movies advance first, so the layer's update already sees a movie that ended in this
        // step.
        Step();
        // kStepUs is the step length in microseconds, the same unit as the 100 * 1000 passed
        // below.
        layer->Update(0, kStepUs);
    }

    // The loudest of a second of pulls while the movie stands still: a
    // silent movie must stay silent however long one listens.
    int LoudestWithoutStepping()
    {
        int loudest = 0;
        // 100 pulls 10 ms apart span about a second, each mixing kStepFrames frames while no Step
        // runs.
        for (int i = 0; i < 100; ++i) {
            loudest = std::max(loudest, Peak(GxPullMix(m_Mixer, kStepFrames)));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return loudest;
    }

    // Steps until the layer's movie stops; the steps taken.
    int StepWhilePlaying(GxTaskLayer* layer, int maxSteps)
    {
        int steps = 0;
        // maxSteps bounds a movie that never ends; a return equal to maxSteps means the movie was
        // still playing.
        while (layer->IsMoviePlaying() && steps < maxSteps) {
            StepWith(layer);
            ++steps;
        }
        return steps;
    }

    void DrawAlone(GxTaskLayer* layer)
    {
        // With a blue background, anything the layer leaves undrawn shows blue.
        ClearTo(kBlue);
        layer->Draw(0, 5);
    }

    // Built with the fixture, before SetUp hangs the screen under it.
    std::unique_ptr<GxTaskManage> m_Manage = std::make_unique<GxTaskManage>();
    TestScreen* m_Screen = nullptr;
};

}  // namespace

TEST_F(GxMovieLayerTest, FirstPictureIsDrawnUprightWhereTheLayerStands)
{
    // Light above row 12, dark below.
    ASSERT_TRUE(MakeMovie("updown.mpg", "color=c=black:s=32x24:r=30:d=0.5,geq=lum='if(lt(Y,12),200,40)':cb=128:cr=128",
                          "", {"-c:v", "mpeg1video", "-q:v", "1", "-f", "mpeg"}));
    GxTaskLayer* layer = NewLayer();
    // SetPos gives the content's top-left. 32 x 24 content at (16, 12) covers 16..47 by 12..35, so
    // (12, 8) and (50, 40) stay blue, while (24, 16) is content row 4 and (40, 32) is row 20.
    layer->SetPos(16, 12, 0);
    // The arguments are the file, content size, 1 play, loop start 0, volume 0, automatic start
    // and a transit time of 0.
    ASSERT_TRUE(layer->SetMovieContent(u"updown.mpg", 32, 24, 1, 0.0, 0, true, 0));
    EXPECT_TRUE(layer->IsMoviePlaying());
    EXPECT_EQ(layer->GetContentWidth(), 32);
    EXPECT_EQ(layer->GetContentHeight(), 24);
    // Black until the first picture arrives.
    DrawAlone(layer);
    // Nothing is decoded yet, so the movie area is black, not the background.
    EXPECT_EQ(ReadPixel(24, 16), kBlack);
    StepWith(layer);
    DrawAlone(layer);
    // Video levels 200 and 40 come out as 214 and 28.
    EXPECT_TRUE(ColorNear(ReadPixel(24, 16), Argb(255, 214, 214, 214), 6));
    EXPECT_TRUE(ColorNear(ReadPixel(40, 32), Argb(255, 28, 28, 28), 6));
    EXPECT_EQ(ReadPixel(12, 8), kBlue);
    EXPECT_EQ(ReadPixel(50, 40), kBlue);
}

TEST_F(GxMovieLayerTest, FinishedMovieFadesToNothingOnlyWhenAskedTo)
{
    ASSERT_TRUE(MakeCountingMovie("count.mpg", 0.5));
    for (const bool autoDisappear : {true, false}) {
        SCOPED_TRACE(autoDisappear ? "disappears" : "stays");
        GxTaskLayer* layer = NewLayer();
        layer->SetLocalTransitMode(0);  // straight lines
        layer->SetMovieAutoDisappearTime(200);
        // The same flag decides whether the movie starts at once and whether it fades at its end;
        // with false, RestartMovie must start it.
        ASSERT_TRUE(layer->SetMovieContent(u"count.mpg", 64, 48, 1, 0.0, 0, autoDisappear, 0));
        if (!autoDisappear) {
            ASSERT_TRUE(layer->RestartMovie(0));
        }
        const GxLayerContent& movie = layer->GetCurrentContent();
        // Kept before the fade empties the slot, so the player's release can be checked
        // afterwards.
        const int channel = static_cast<int>(movie.m_MyChannel);
        // 0.5 s is about 31 steps, well inside the bound of 100.
        ASSERT_LT(StepWhilePlaying(layer, 100), 100);
        // The centre of the 64 x 48 front picture: row 24, column 32.
        const uint32_t last = FrontPixels(*movie.movie)[24 * 64 + 32];
        // Only the auto-disappear layer starts a transit when its movie ends.
        EXPECT_EQ(layer->IsTransiting(), autoDisappear);
        // Advances 100 ms into the fade; the progress is read back below rather than assumed.
        layer->Update(0, 100 * 1000);
        DrawAlone(layer);
        if (!autoDisappear) {
            EXPECT_EQ(layer->GetCurrentContent().m_ContentType, kGxContentMovie);
            // A stopped movie that stays keeps showing its last picture.
            EXPECT_TRUE(ColorNear(ReadPixel(32, 24), last, 1));
            continue;
        }
        // The last picture over the blue background at the fade's strength.
        EXPECT_EQ(layer->GetCurrentContent().m_ContentType, kGxContentEmpty);
        const float strength = 1.0f - layer->GetTransit().GetProgress();
        const auto grey = static_cast<float>(Channel(last, 8));
        // Red and green blend the grey toward the background's 0, and blue toward 255. Grey 100 at
        // strength 0.5 gives 50, 50, 178.
        const int faded = static_cast<int>(grey * strength + 0.5f);
        const uint32_t expected =
            Argb(255, faded, faded, static_cast<int>(grey * strength + 255.0f * (1.0f - strength) + 0.5f));
        EXPECT_TRUE(ColorNear(ReadPixel(32, 24), expected, 3));
        layer->Update(0, 100 * 1000);
        EXPECT_FALSE(layer->IsTransiting());
        EXPECT_EQ(layer->GetContent(0).m_ContentType, kGxContentEmpty);
        EXPECT_EQ(layer->GetContent(1).m_ContentType, kGxContentEmpty);
        // Emptying the slots also released the channel's player.
        EXPECT_EQ(m_Movies.GetPlayer(channel), nullptr);
        DrawAlone(layer);
        EXPECT_EQ(ReadPixel(32, 24), kBlue);
    }
}

TEST_F(GxMovieLayerTest, SavedMoviePlaysOnFromItsPositionAndLoopsAndSavesTheSameBytes)
{
    ASSERT_TRUE(MakeCountingMovie("count.mpg", 1.0));
    for (const bool text : {false, true}) {
        SCOPED_TRACE(text ? "text form" : "binary form");
        GxTaskLayer* saved = NewLayer();
        // Three plays in all, the replays from 0.5 s.
        ASSERT_TRUE(saved->SetMovieContent(u"count.mpg", 64, 48, 3, 0.5, 0, true, 0));
        for (int i = 0; i < 80; ++i) StepWith(saved);
        const std::string bytes = GxSaveTask(*saved, text);
        ASSERT_FALSE(bytes.empty());
        // The first play ended after 61 steps; the first replay has run 19.
        const GxLayerContent& content = saved->GetCurrentContent();
        const double position = content.m_MovieCurrentTime;
        // 0.5 + 19 / 60 ≈ 0.817 s.
        EXPECT_NEAR(position, 0.5 + 19.0 / 60.0, 0.02);
        // The saved count equals the player's loops left, the plays after the current one. Of
        // three plays, one ended and one runs, which leaves 1.
        EXPECT_EQ(content.m_LoopCount, 1);

        GxTaskLayer* loaded = NewLayer();
        ASSERT_TRUE(GxLoadTask(*loaded, bytes, text));
        // Saving the loaded layer reproduces the same bytes in either form.
        EXPECT_EQ(GxSaveTask(*loaded, text), bytes);
        ASSERT_TRUE(loaded->IsMoviePlaying());
        // Compared exactly, since the float time is the saved double converted once.
        EXPECT_EQ(loaded->GetMovieTime(), static_cast<float>(position));
        EXPECT_EQ(loaded->GetMoviePlayer()->GetLoopsLeft(), 1);
        // The channel went to the loaded layer's movie.
        EXPECT_FALSE(saved->IsMoviePlaying());
        StepWith(loaded);
        // One step on, the picture is about (0.817 + 0.017) * 30 ≈ 25.
        EXPECT_NEAR(FrontFrameIndex(*loaded->GetCurrentContent().movie), (position + 1.0 / 60.0) * 30.0, 1.0);
        // The rest of this play, one more from 0.5 s, then it stops.
        EXPECT_NEAR(1 + StepWhilePlaying(loaded, 200), (1.5 - position) * 60.0, 3.0);
        EXPECT_FALSE(loaded->IsMoviePlaying());
    }
}

TEST_F(GxMovieLayerTest, MovieOperationsActOnlyOnAMovieAndRestartFromTheStart)
{
    ASSERT_TRUE(MakeCountingMovie("count.mpg", 1.0));
    GxTaskLayer* layer = NewLayer();
    ASSERT_TRUE(layer->SetColorContent(kRed, 0));
    // On colour content, movie operations fail or report no movie.
    EXPECT_FALSE(layer->RestartMovie(0));
    EXPECT_EQ(layer->GetMoviePlayer(), nullptr);
    EXPECT_FALSE(layer->IsMoviePlaying());
    EXPECT_EQ(layer->GetMovieTime(), 0.0f);

    // Without the automatic start nothing is opened until RestartMovie.
    ASSERT_TRUE(layer->SetMovieContent(u"count.mpg", 64, 48, 2, 0.25, 0, false, 0));
    const int channel = static_cast<int>(layer->GetCurrentContent().m_MyChannel);
    EXPECT_EQ(channel, layer->GetIndexPos() + 1);
    EXPECT_EQ(m_Movies.GetPlayer(channel), nullptr);
    EXPECT_FALSE(layer->IsMoviePlaying());
    ASSERT_TRUE(layer->RestartMovie(0));
    EXPECT_EQ(layer->GetMoviePlayer(), m_Movies.GetPlayer(channel));
    // Of 2 plays, 1 is left after the current one.
    EXPECT_EQ(layer->GetMoviePlayer()->GetLoopsLeft(), 1);
    EXPECT_EQ(m_Movies.GetPlayer(channel)->GetLoopStart(), 0.25);
    for (int i = 0; i < 30; ++i) StepWith(layer);
    // RestartMovie starts from 0, not from the loop start: 30 steps of 1/60 s reach 0.5.
    EXPECT_NEAR(layer->GetMovieTime(), 0.5f, 1e-3f);

    // Stopping keeps the position and the movie content.
    layer->StopMovie();
    EXPECT_FALSE(layer->IsMoviePlaying());
    for (int i = 0; i < 10; ++i) StepWith(layer);
    EXPECT_NEAR(layer->GetMovieTime(), 0.5f, 1e-3f);
    EXPECT_EQ(layer->GetCurrentContent().m_ContentType, kGxContentMovie);

    ASSERT_TRUE(layer->RestartMovie(0));
    EXPECT_TRUE(layer->IsMoviePlaying());
    EXPECT_EQ(layer->GetMovieTime(), 0.0f);
}

TEST_F(GxMovieLayerTest, EachSlotPlaysOnItsOwnChannelUntilItsContentIsCleared)
{
    ASSERT_TRUE(MakeCountingMovie("count.mpg", 1.0));
    GxTaskLayer* layer = NewLayer();
    // Loop count 0 plays forever.
    ASSERT_TRUE(layer->SetMovieContent(u"count.mpg", 64, 48, 0, 0.0, 0, true, 0));
    // A transit time of 500 puts the new movie in the other slot while the old one plays on during
    // the change.
    ASSERT_TRUE(layer->SetMovieContent(u"count.mpg", 64, 48, 0, 0.0, 0, true, 500));
    // The old content is in the slot other than the current index.
    const int oldChannel = static_cast<int>(layer->GetContent(1 - layer->GetIndexPos()).m_MyChannel);
    const int newChannel = static_cast<int>(layer->GetCurrentContent().m_MyChannel);
    ASSERT_NE(oldChannel, newChannel);
    ASSERT_NE(m_Movies.GetPlayer(oldChannel), nullptr);
    EXPECT_TRUE(m_Movies.GetPlayer(oldChannel)->IsPlaying());
    EXPECT_TRUE(layer->IsMoviePlaying());
    // 32 steps, about 0.53 s, outlast the transit; when it ends, the old slot's player is
    // released.
    for (int i = 0; i < 32; ++i) StepWith(layer);
    EXPECT_FALSE(layer->IsTransiting());
    EXPECT_EQ(m_Movies.GetPlayer(oldChannel), nullptr);
    EXPECT_TRUE(layer->IsMoviePlaying());
    // Replacing the movie with a colour releases its channel's player.
    ASSERT_TRUE(layer->SetColorContent(kRed, 0));
    EXPECT_EQ(m_Movies.GetPlayer(newChannel), nullptr);
}

TEST_F(GxMovieLayerTest, MoviesThatCannotPlayAreRefusedWithOneLineAndShowNothing)
{
    WriteFile("notmovie.mpg", "this is not a movie, only some text");
    WriteFile("clip.txt", "a movie would not be called this");
    for (const char16_t* file : {u"missing.mpg", u"notmovie.mpg", u"clip.txt"}) {
        SCOPED_TRACE(GxUtf16ToUtf8(file));
        GxTaskLayer* layer = NewLayer();
        m_Log.Clear();
        EXPECT_FALSE(layer->SetMovieContent(file, 64, 48, 1, 0.0, 0, true, 0));
        // Exactly one text comes back from TextsAt(1), and it must name the file.
        const std::vector<std::u16string> errors = m_Log.TextsAt(1);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file), std::u16string::npos);
        EXPECT_EQ(layer->GetCurrentContent().m_ContentType, kGxContentEmpty);
        EXPECT_FALSE(layer->IsMoviePlaying());
        DrawAlone(layer);
        EXPECT_EQ(ReadPixel(32, 24), kBlue);
    }
}

TEST_F(GxMovieLayerTest, TheVolumeAndDisableMovieReachTheSound)
{
    ASSERT_TRUE(MakeMovie("tone.mpg", "color=c=black:s=64x48:r=30:d=3", "sine=f=1000:d=3:sample_rate=44100",
                          {"-c:v", "mpeg1video", "-c:a", "mp2", "-b:a", "192k", "-f", "mpeg"}));
    struct Case {
        const char* name;
        int volume;
        bool restart;
        bool disabled;
        // Of the peak at full volume.
        double share;
    };
    // Volumes are hundredths of a decibel: -2000 is -20 dB, an amplitude of 10^(-20/20) = 0.1 of
    // full.
    const Case cases[] = {
        {"full volume", 0, false, false, 1.0},
        {"set at -20 dB", -2000, false, false, 0.1},
        {"restarted at -20 dB", -2000, true, false, 0.1},
        {"movies disabled", 0, false, true, 0.0},
    };
    int full = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("setting.ini", c.disabled ? "DisableMovie=1\r\n" : "DisableMovie=0\r\n");
        GxSystemConfig config;
        ASSERT_TRUE(config.LoadSetting());
        // config is a loop local, so it is detached below before it goes out of scope.
        m_Manage->SetSystemConfig(&config);
        GxTaskLayer* layer = NewLayer();
        // The restart case opens at volume 0 without automatic start, so only RestartMovie sets
        // its volume.
        ASSERT_TRUE(layer->SetMovieContent(u"tone.mpg", 64, 48, 1, 0.0, c.restart ? 0 : c.volume, !c.restart, 0));
        if (c.restart) {
            ASSERT_TRUE(layer->RestartMovie(c.volume));
        }
        StepWith(layer);
        // A silent movie gives no sound to wait for, so that case samples the mix for a second
        // instead.
        const int peak = c.share > 0.0 ? WaitForSound() : LoudestWithoutStepping();
        // The full-volume case runs first and sets the reference peak.
        if (full == 0) {
            full = peak;
            ASSERT_GT(full, 1000);
        }
        EXPECT_NEAR(peak, full * c.share, full * 0.03 + 1);
        // A disabled movie still counts as playing; only its sound is silent.
        EXPECT_TRUE(layer->IsMoviePlaying());
        // Silences this movie before the next one starts.
        layer->ResetLayer();
        m_Manage->SetSystemConfig(nullptr);
    }
}
