// Playing movies on the engine clock: which picture shows when, loops and
// the loop start, seeking, the end, and movies inside a scrambled pack.
#include <vector>

#include "GxMovieTestSupport.h"
#include "data/GxFile.h"
#include "data/GxPackWriter.h"
#include "movie/GxMovie.h"

namespace {

// Fixture that drives the movie system one engine step at a time and reads which picture m_Texture
// shows.
class GxMoviePlaybackTest : public GxMovieTest {
protected:
    // The counting movie's picture due `steps` steps after Play: the last
    // one whose time (n / 30 s) has come.
    static int DuePicture(int64_t steps) { return static_cast<int>(steps * kStepUs * 30 / 1000000); }

    // The picture numbers shown over `steps` steps.
    std::vector<int> Watch(int steps)
    {
        // Each step comes before the read, so element i is the picture after i + 1 steps.
        std::vector<int> shown;
        for (int i = 0; i < steps; ++i) {
            Step();
            shown.push_back(FrontFrameIndex(m_Texture));
        }
        return shown;
    }
};

}  // namespace

TEST_F(GxMoviePlaybackTest, EachEngineTimeShowsItsOwnPictureEveryRun)
{
    ASSERT_TRUE(MakeCountingMovie("count.mpg", 1.0));
    std::vector<int> expected;
    for (int i = 1; i <= 40; ++i) {
        expected.push_back(DuePicture(i));
    }
    // Two fresh runs must show the same sequence: the picture depends only on engine time.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(m_Texture.Create(u"movie", 64, 48, kGxFmtA8R8G8B8, 0xFF000000, true));
        ASSERT_TRUE(MovieOpen(0, u"count.mpg", &m_Texture, false));
        // Loop count 0 plays once; -1 loops without end.
        ASSERT_TRUE(MoviePlay(0, 0, 0));
        EXPECT_EQ(Watch(40), expected);
    }
}

TEST_F(GxMoviePlaybackTest, LoopsReplayFromTheLoopStartAndTheEndStopsAtZero)
{
    ASSERT_TRUE(MakeCountingMovie("count.mpg", 1.0));
    ASSERT_TRUE(m_Texture.Create(u"movie", 64, 48, kGxFmtA8R8G8B8, 0xFF000000, true));
    struct Case {
        int loops;
        double loopStart;
        int replays;
        // Steps of 1/60 s until the player stops; 0: it never does.
        int stepsToStop;
    };
    // Each play of the 1.0 s movie takes about 61 steps. 2 loops play three times (183); 1 loop
    // from 0.5 adds 31 steps (92); -1 replays at 61, 122, 183, 244 and 305, which is 5 within the
    // 330-step cap.
    const Case cases[] = {
        {0, 0.0, 0, 61},
        {2, 0.0, 2, 183},
        {1, 0.5, 1, 92},
        {-1, 0.0, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << " from " << c.loopStart);
        ASSERT_TRUE(MovieOpen(0, u"count.mpg", &m_Texture, false));
        MovieSetLoopStart(0, c.loopStart);
        ASSERT_TRUE(MoviePlay(0, c.loops, 0));
        // Loops left starts equal to the count given to MoviePlay.
        EXPECT_EQ(MovieGetLoopsLeft(0), c.loops);
        int replays = 0;
        int steps = 0;
        double previous = 0.0;
        while (m_Movies.GetPlayer(0)->IsPlaying() && steps < 330) {
            Step();
            ++steps;
            const double position = MovieGetPosition(0);
            // A drop in position while still playing is a replay; the IsPlaying check excludes the
            // drop to 0 on the final stop.
            if (position < previous && m_Movies.GetPlayer(0)->IsPlaying()) {
                ++replays;
                // A replay starts at the loop start with its picture.
                EXPECT_NEAR(position, c.loopStart, 0.002);
                // Loop start 0.5 gives picture 15.
                EXPECT_EQ(FrontFrameIndex(m_Texture), static_cast<int>(c.loopStart * 30 + 0.5));
            }
            previous = position;
        }
        EXPECT_EQ(replays, c.replays);
        if (c.stepsToStop == 0) {
            EXPECT_TRUE(m_Movies.GetPlayer(0)->IsPlaying());
            EXPECT_EQ(MovieGetLoopsLeft(0), -1);
            continue;
        }
        EXPECT_NEAR(steps, c.stepsToStop, 2);
        EXPECT_FALSE(m_Movies.GetPlayer(0)->IsPlaying());
        // A finished player rewinds to 0 but leaves its last picture, 29 of 30, on the texture.
        EXPECT_EQ(MovieGetPosition(0), 0.0);
        EXPECT_EQ(MovieGetLoopsLeft(0), 0);
        EXPECT_EQ(FrontFrameIndex(m_Texture), 29) << "the last picture stays shown";
    }
}

TEST_F(GxMoviePlaybackTest, PositionsSetBeforeAndDuringPlayShowTheirPicture)
{
    ASSERT_TRUE(MakeCountingMovie("count.mpg", 1.4));
    ASSERT_TRUE(m_Texture.Create(u"movie", 64, 48, kGxFmtA8R8G8B8, 0xFF000000, true));
    ASSERT_TRUE(MovieOpen(0, u"count.mpg", &m_Texture, false));
    MovieSetPosition(0, 0.5);
    EXPECT_DOUBLE_EQ(MovieGetPosition(0), 0.5);
    ASSERT_TRUE(MoviePlay(0, 0, 0));
    Step();
    // 0.5 s is picture 15, and one step later (0.517 s) the next picture is not yet due.
    EXPECT_EQ(FrontFrameIndex(m_Texture), 15);
    for (double target : {1.2, 0.1, 0.0}) {
        SCOPED_TRACE(target);
        MovieSetPosition(0, target);
        Step();
        // Each seek lands on the target, and the step adds 1/60 s.
        EXPECT_NEAR(MovieGetPosition(0), target + 1.0 / 60, 0.002);
        // The rounded picture of the target: 1.2 gives 36 and 0.1 gives 3.
        EXPECT_EQ(FrontFrameIndex(m_Texture), static_cast<int>(target * 30 + 0.5));
    }
    // Stopping keeps the position; playing again goes on from it.
    Watch(10);
    MovieStop(0);
    const double stoppedAt = MovieGetPosition(0);
    // The seek to 0 and its step, then 10 more steps, give 11 / 60 s.
    EXPECT_NEAR(stoppedAt, 11.0 / 60, 0.002);
    Watch(10);
    // While stopped, steps leave the position unchanged.
    EXPECT_EQ(MovieGetPosition(0), stoppedAt);
    ASSERT_TRUE(MoviePlay(0, 0, 0));
    Step();
    EXPECT_NEAR(MovieGetPosition(0), stoppedAt + 1.0 / 60, 0.002);
}

TEST_F(GxMoviePlaybackTest, ACutShortMovieEndsWhereItsDataEnds)
{
    ASSERT_TRUE(MakeCountingMovie("count.mpg", 1.0));
    const std::string bytes = ReadFile("count.mpg");
    WriteFile("cut.mpg", bytes.substr(0, bytes.size() / 2));
    ASSERT_TRUE(m_Texture.Create(u"movie", 64, 48, kGxFmtA8R8G8B8, 0xFF000000, true));
    ASSERT_TRUE(MovieOpen(0, u"cut.mpg", &m_Texture, false));
    ASSERT_TRUE(MoviePlay(0, 0, 0));
    const int steps = StepUntilStopped(200);
    // The cut file ends before the 60 steps of a whole second, yet after some pictures.
    EXPECT_LT(steps, 60);
    EXPECT_GT(steps, 5);
    EXPECT_FALSE(m_Movies.GetPlayer(0)->IsPlaying());
}

TEST_F(GxMoviePlaybackTest, AMovieInAScrambledPackPlaysLikeTheLooseFile)
{
    ASSERT_TRUE(MakeCountingMovie("count.mpg", 1.0));
    const std::string bytes = ReadFile("count.mpg");
    GxPackWriter writer({true, true});
    writer.AddBytes(u"movie/packed.mpg", std::vector<uint8_t>(bytes.begin(), bytes.end()), 1);
    std::string error;
    ASSERT_TRUE(writer.Write(Path("m.gxp"), error)) << error;
    // Mounting the pack lets later opens find files inside it.
    ASSERT_TRUE(GxFileAddPackFile(u"m.gxp"));
    ASSERT_TRUE(m_Texture.Create(u"movie", 64, 48, kGxFmtA8R8G8B8, 0xFF000000, true));

    std::vector<std::vector<int>> shown;
    // The packed name is given in different letter case and still opens.
    for (const char16_t* path : {u"count.mpg", u"MOVIE/Packed.mpg"}) {
        ASSERT_TRUE(MovieOpen(0, path, &m_Texture, false));
        ASSERT_TRUE(MoviePlay(0, 0, 0));
        // 70 steps outlast the 61 the movie plays, so both runs end.
        shown.push_back(Watch(70));
        EXPECT_FALSE(m_Movies.GetPlayer(0)->IsPlaying());
    }
    EXPECT_EQ(shown[0], shown[1]);
    // Element 39 is the picture after 40 steps.
    EXPECT_EQ(shown[1][39], DuePicture(40));
}

TEST_F(GxMoviePlaybackTest, FourChannelsPlayAtOnceAndStopAllStopsThem)
{
    ASSERT_TRUE(MakeCountingMovie("count.mpg", 1.0));
    GxTextureMovie textures[GxMovieSystem::kChannelCount];
    for (int i = 0; i < GxMovieSystem::kChannelCount; ++i) {
        ASSERT_TRUE(textures[i].Create(u"movie", 64, 48, kGxFmtA8R8G8B8, 0xFF000000, true));
        ASSERT_TRUE(MovieOpen(i, u"count.mpg", &textures[i], false));
        // Channel i starts at 0.1 * i s, which is picture 3 * i.
        MovieSetPosition(i, 0.1 * i);
        ASSERT_TRUE(MoviePlay(i, -1, 0));
    }
    // Channel 4 is refused.
    EXPECT_FALSE(MovieOpen(4, u"count.mpg", nullptr, false));
    Step();
    for (int i = 0; i < GxMovieSystem::kChannelCount; ++i) {
        // One step later, 0.1 * i + 1/60 s is still picture 3 * i; for i = 3, 0.317 * 30 = 9.5.
        EXPECT_EQ(FrontFrameIndex(textures[i]), 3 * i);
    }
    MovieStopAll();
    for (int i = 0; i < GxMovieSystem::kChannelCount; ++i) {
        EXPECT_FALSE(m_Movies.GetPlayer(i)->IsPlaying());
    }
    // Shutdown removes the players rather than only stopping them.
    MovieShutdown();
    EXPECT_EQ(m_Movies.GetPlayer(0), nullptr);
}
