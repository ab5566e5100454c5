// A movie's sound: played through the engine's mixer at the volume asked,
// and leading the pictures so both stay in step.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "GxMovieTestSupport.h"
#include "movie/GxMovie.h"

namespace {

class GxMovieSoundTest : public GxMovieTest {};

}  // namespace

TEST_F(GxMovieSoundTest, VolumeChangesReachTheSoundAtOnceInDeviceUnits)
{
    ASSERT_TRUE(MakeMovie("tone.mpg", "color=c=black:s=64x48:r=30:d=3", "sine=f=1000:d=3:sample_rate=44100",
                          {"-c:v", "mpeg1video", "-c:a", "mp2", "-b:a", "192k", "-f", "mpeg"}));
    ASSERT_TRUE(m_Texture.Create(u"movie", 64, 48, kGxFmtA8R8G8B8, 0xFF000000, true));
    ASSERT_TRUE(MovieOpen(0, u"tone.mpg", &m_Texture, true));
    ASSERT_TRUE(MoviePlay(0, 0, 0));
    Step();
    const int full = WaitForSound();
    ASSERT_GT(full, 1000);
    for (int32_t volume : {-600, -2000, -10000, 0}) {
        SCOPED_TRACE(volume);
        MovieApplyVolume(volume);
        const double expected = volume <= -10000 ? 0.0 : full * std::pow(10.0, volume / 2000.0);
        const int heard = expected > 0.0 ? WaitForSound() : Peak(GxPullMix(m_Mixer, kStepFrames));
        EXPECT_NEAR(heard, expected, full * 0.03 + 1);
    }
    // A stopped channel is left alone.
    MovieStop(0);
    MovieApplyVolume(-2000);
    ASSERT_TRUE(MoviePlay(0, 0, 0));
    EXPECT_NEAR(WaitForSound(), full, full * 0.03 + 1);
}

TEST_F(GxMovieSoundTest, PicturesFollowTheSoundWithinAFrameOverTenSeconds)
{
    // A flash every second in the pictures and a beep every second in the
    // sound, 48 kHz AAC, so the mixer's resampling and the codec's start
    // delay are both on the path.
    ASSERT_TRUE(MakeMovie("sync.mp4",
                          "color=c=black:s=160x120:r=30:d=10,geq=lum='if(eq(mod(N\\,30)\\,0)\\,235\\,16)':cb=128:cr=128",
                          "aevalsrc='if(lt(mod(t\\,1)\\,0.05)\\,0.8*sin(2*PI*1000*t)\\,0)':s=48000:d=10",
                          {"-c:v", "mpeg4", "-q:v", "3", "-c:a", "aac", "-b:a", "128k"}));
    GxMovieSystem movies(&m_Mixer, GxMovieClock{[this] { return m_NowUs.load(); }, /*soundLeads=*/true,
                                                /*waitForPictures=*/true});
    ASSERT_TRUE(m_Texture.Create(u"movie", 160, 120, kGxFmtA8R8G8B8, 0xFF000000, true));
    ASSERT_TRUE(MovieOpen(0, u"sync.mp4", &m_Texture, true));
    ASSERT_TRUE(MoviePlay(0, 0, 0));
    GxMoviePlayerFile* player = movies.GetPlayer(0);

    // Everything is timed by the frames the mixer has produced. Each pull
    // waits for the decoder first, as a sound device's buffer ahead lets it
    // in a game: on a busy machine a dry stream would only shift both the
    // beeps and the flashes, but it could also outlast the steps.
    std::vector<int16_t> heard;
    std::vector<double> flashShownAt(10, -1.0);
    for (int step = 0; step < 60 * 12 && player->IsPlaying(); ++step) {
        for (int waited = 0; waited < 2000 && player->IsSoundBehind(kStepFrames); ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const std::vector<int16_t> mix = GxPullMix(m_Mixer, kStepFrames);
        heard.insert(heard.end(), mix.begin(), mix.end());
        Step();
        const int second = static_cast<int>(std::lround(player->GetFrameTime()));
        const bool onFlash = std::abs(player->GetFrameTime() - second) < 0.001;
        if (onFlash && second < 10 && flashShownAt[second] < 0) {
            flashShownAt[second] = static_cast<double>(heard.size() / 2) / GxSoundMixer::kRate;
        }
    }
    size_t at = 0;
    for (int second = 1; second < 10; ++second) {
        SCOPED_TRACE(second);
        // The beep's first loud sample after the silence before it.
        at = std::max(at, static_cast<size_t>((second - 0.5) * GxSoundMixer::kRate) * 2);
        while (at < heard.size() && std::abs(heard[at]) < 3000) {
            ++at;
        }
        ASSERT_LT(at, heard.size());
        const double beep = static_cast<double>(at / 2) / GxSoundMixer::kRate;
        ASSERT_GE(flashShownAt[second], 0.0) << "the flash was never shown";
        EXPECT_NEAR(flashShownAt[second], beep, 1.0 / 30);
        at += static_cast<size_t>(0.5 * GxSoundMixer::kRate) * 2;
    }
}
