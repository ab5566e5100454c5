/*
 * Tests drive the sound system by writing WAV files into a fresh game folder, starting playback
 * through the free GxSound* functions or a GxSoundPlayerStatic, and pulling mixed samples by hand
 * from the mixer. The fixture's GxSoundSystem is never started, and the tests move a test clock to
 * drive fades, repeat windows and cache times. Mix waits for every channel's fill thread to go
 * idle before each 1024-frame pull, so streamed channels refill in step with the mixer. A few
 * tests build their own system on an SDL driver chosen through the environment and check that
 * sound ends in real time and that shutdown works while the threads run. One test runs with no
 * system at all.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "GxSoundTestFiles.h"
#include "GxTestSoundClock.h"
#include "data/GxSystemConfig.h"
#include "base/GxString.h"
#include "sound/GxSound.h"
#include "sound/GxSoundCache.h"
#include "sound/GxSoundClock.h"
#include "sound/GxSoundDeviceBuffer.h"
#include "sound/GxSoundMixer.h"
#include "sound/GxSoundPlayerStatic.h"
#include "sound/GxSoundPlayerStream.h"
#include "sound/GxSoundSystem.h"
#include "sound/GxSoundVolume.h"
#include "support/GxTestSupport.h"

namespace {

// Builds interleaved stereo frames that all hold one value, so 1000 frames give 2000 samples. The
// size is widened to size_t before doubling.
std::vector<int16_t> Constant(uint32_t frames, int16_t value)
{
    return std::vector<int16_t>(static_cast<size_t>(frames) * 2, value);
}

// Each test gets its own folder, its own clock and its own unstarted system, so the channels,
// one-shot pool and cache start empty.
class GxSoundPlaybackTest : public GxGameFolderTest {
protected:
    // The tests move time with the static GxTestSoundClock::Set and Now rather than through this
    // member.
    GxTestSoundClock m_SoundClock;

    // Returns false at the first channel whose fill thread is still working. It is true only once
    // all kGxSoundChannelCount channels report IsFillIdle.
    bool AllChannelsFilled()
    {
        for (int channel = 0; channel < kGxSoundChannelCount; ++channel) {
            if (!m_Sound.GetChannel(channel)->IsFillIdle()) {
                return false;
            }
        }
        return true;
    }

    // Mixes like a device would, in device-sized pulls, letting the fill
    // threads answer each pull's notifications before the next.
    std::vector<int16_t> Mix(uint32_t frames)
    {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        // The last pull is shortened by std::min. For example, 8000 frames are mixed as seven
        // pulls of 1024 and one of 832.
        constexpr uint32_t kPull = 1024;
        for (uint32_t done = 0; done < frames; done += kPull) {
            while (!AllChannelsFilled()) {
                std::this_thread::yield();
            }
            // The offset doubles done because every frame holds two interleaved samples.
            m_Sound.Mixer().Mix(out.data() + static_cast<size_t>(done) * 2, std::min(kPull, frames - done));
        }
        // Waiting once more after the last pull lets state such as IsPlaying reflect that pull
        // before the caller checks it.
        while (!AllChannelsFilled()) {
            std::this_thread::yield();
        }
        return out;
    }

    // By default this writes 16-bit stereo at 44100 Hz. Callers passing other channel counts or
    // rates must lay out the samples to match.
    void WriteWav(const std::string& name, const std::vector<int16_t>& samples, uint16_t channels = 2,
                  uint32_t rate = 44100)
    {
        WriteFile(name, GxTestWav(GxSoundFormatPcm(channels, rate, 16), GxTestBytes(samples)));
    }

    // Fresh for every test and never started: the tests pull the samples.
    GxSoundSystem m_Sound;
};

}  // namespace

TEST(GxSoundVolumeTest, CurveAndLevelsGiveTheDocumentedAttenuations)
{
    // Each pair is a level and the attenuation expected for it. Attenuations are in hundredths of
    // a decibel, and a zero level gives -9600.
    const std::pair<float, int32_t> curve[] = {{1.0f, 0}, {0.0f, -9600}, {0.8f, -480}, {0.5f, -1440}, {0.01f, -6528}};
    for (const auto& [level, attenuation] : curve) {
        EXPECT_EQ(GxSoundLevelToAttenuation(level), attenuation) << level;
    }
    EXPECT_EQ(GxSoundLevelToAttenuation(GxSoundMusicLevel(100, 50, 100, 100)), 0);
    EXPECT_EQ(GxSoundLevelToAttenuation(GxSoundMusicLevel(80, 50, 100, 100)), -480);
    EXPECT_FLOAT_EQ(GxSoundMusicLevel(80, 50, 0, 100), 0.4f);  // fully ducked: R x G
    EXPECT_FLOAT_EQ(GxSoundMusicLevel(100, 50, 50, 90), 0.67f);
    EXPECT_FLOAT_EQ(GxSoundPlainLevel(55, 55), 0.30f);
    EXPECT_FLOAT_EQ(GxSoundVoiceLevel(80, 50, 50), 0.20f);
    // The gain is 10 to the power of attenuation over 2000, so -600 gives about 0.501.
    EXPECT_NEAR(GxSoundAttenuationToGain(-600), std::pow(10.0, -0.3), 1e-6);
}

TEST_F(GxSoundPlaybackTest, StaticSineComesOutAtTheAttenuationsGain)
{
    // 4410 frames is 0.1 s of a 441 Hz sine with amplitude 20000. It is mixed into 8000 frames, so
    // the tail must be silent.
    const std::vector<int16_t> sine = GxTestSine(4410, 2, 44100, 441.0, 20000.0);
    WriteWav("sine.wav", sine);
    GxSoundPlayerStatic player(m_Sound.Mixer());
    // The -600 here is the attenuation that the check below turns back into a gain.
    ASSERT_TRUE(player.PlayFromFile(u"sine.wav", 0, 0, 0, 0, -600, 0));
    EXPECT_TRUE(player.IsPlaying());
    const std::vector<int16_t> out = Mix(8000);
    const double gain = std::pow(10.0, -600 / 2000.0);
    for (size_t i = 0; i < sine.size(); ++i) {
        ASSERT_NEAR(out[i], sine[i] * gain, 1.0) << i;
    }
    for (size_t i = sine.size(); i < out.size(); ++i) {
        ASSERT_EQ(out[i], 0) << i;
    }
    EXPECT_FALSE(player.IsPlaying());
    // Once the sound has drained, Update also reports that nothing is left to play.
    EXPECT_FALSE(player.Update());
}

TEST_F(GxSoundPlaybackTest, PanQuietensTheOtherSide)
{
    WriteWav("dc.wav", Constant(1000, 10000));
    GxSoundPlayerStatic player(m_Sound.Mixer());
    // A pan of -2000 leaves the left side whole and scales the right by 10^(-2000/2000). With a
    // constant 10000 input, that gives 10000 and 1000.
    ASSERT_TRUE(player.PlayFromFile(u"dc.wav", -1, 0, 0, 0, 0, -2000));
    const std::vector<int16_t> out = Mix(500);
    // Even indices are left samples and odd ones are right, so sample 200 is left and sample 201
    // is right.
    EXPECT_EQ(out[200], 10000);
    EXPECT_NEAR(out[201], 1000, 1);
}

TEST_F(GxSoundPlaybackTest, OtherRatesAreResampledToTheDeviceRate)
{
    // This is one second of a 441 Hz mono sine at 22050 Hz, which must come out at 44100 Hz with
    // the same pitch and level.
    WriteWav("low.wav", GxTestSine(22050, 1, 22050, 441.0, 16000.0), 1, 22050);
    ASSERT_TRUE(GxSoundPlay(3, u"low.wav", 0, 0, 0, 0, 0, 0));
    const std::vector<int16_t> out = Mix(44100);
    int crossings = 0;
    double energy = 0.0;
    // Frames 1000 to 40999 are checked, stepping one frame at a time and skipping the start.
    for (size_t i = 2000; i < 82000; i += 2) {
        crossings += (out[i] < 0) != (out[i + 2] < 0);
        energy += static_cast<double>(out[i]) * out[i];
        ASSERT_EQ(out[i], out[i + 1]);  // mono on both sides
    }
    // A sine crosses zero twice per cycle, so 40000 frames at 441 Hz give about 2 * 441 * 40000 /
    // 44100 = 800 crossings.
    EXPECT_NEAR(crossings, 2 * 441 * 40000 / 44100.0, 4);
    // The RMS of a sine with amplitude 16000 is 16000 / sqrt(2), about 11314.
    EXPECT_NEAR(std::sqrt(energy / 40000), 16000 / std::sqrt(2.0), 200);
}

TEST_F(GxSoundPlaybackTest, StreamLoopsSeamlesslyFromTheLoopPoint)
{
    // 110250 frames is 2.5 s at 44100 Hz. Every sample differs, so any skipped or repeated frame
    // breaks the comparison.
    const std::vector<int16_t> ramp = GxTestRamp(110250, 2);  // 2.5 s
    WriteWav("music.wav", ramp);
    ASSERT_TRUE(GxSoundPlay(0, u"music.wav", -1, 0, 0, 0, 0, 1000));
    const std::vector<int16_t> out = Mix(44100 * 6);
    // Expected: the whole file once, then 1 s .. 2.5 s again and again.
    size_t source = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        ASSERT_EQ(out[i], ramp[source]) << "output sample " << i;
        if (++source == ramp.size()) {
            // Wrapping goes back to sample 88200, which is frame 44100. That matches the 1000
            // passed as the loop point.
            source = 44100 * 2;
        }
    }
    EXPECT_TRUE(GxSoundIsPlaying(0));
}

TEST_F(GxSoundPlaybackTest, CountedLoopsAndAStartPointEndByThemselvesOnceDrained)
{
    const std::vector<int16_t> ramp = GxTestRamp(44100 * 3, 2);
    WriteWav("se.wav", ramp);
    // Start 2 s in, play the region from 2.5 s twice more: 1 + 0.5 + 0.5 s.
    ASSERT_TRUE(GxSoundPlay(4, u"se.wav", 2, 2000, 0, 0, 0, 2500));
    // Output starts at sample 176400 (frame 88200, 2 s). Each repeat starts at sample 220500
    // (frame 110250, 2.5 s).
    std::vector<int16_t> expected(ramp.begin() + 44100 * 4, ramp.end());
    for (int pass = 0; pass < 2; ++pass) {
        expected.insert(expected.end(), ramp.begin() + 44100 * 5, ramp.end());
    }
    std::vector<int16_t> out;
    uint32_t mixed = 0;
    // The 5 s cap keeps a channel that never stops from hanging the test.
    while (GxSoundIsPlaying(4) && mixed < 44100 * 5) {
        const std::vector<int16_t> chunk = Mix(1024);
        out.insert(out.end(), chunk.begin(), chunk.end());
        mixed += 1024;
    }
    ASSERT_FALSE(GxSoundIsPlaying(4));
    ASSERT_GE(out.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()));
    EXPECT_TRUE(std::all_of(out.begin() + expected.size(), out.end(), [](int16_t v) { return v == 0; }));
    // Not playing before the data has drained, and not much longer: the
    // last notification comes within a block after the data.
    EXPECT_GE(mixed, 44100u * 2);
    // The upper bound is 88200 frames of data plus 11025 plus two 1024-frame pulls, which is
    // 101273 frames.
    EXPECT_LE(mixed, 44100u * 2 + 11025 + 2048);
}

TEST_F(GxSoundPlaybackTest, BadRequestsFailAndLeaveTheChannelIdle)
{
    WriteWav("short.wav", Constant(4410, 1));
    // 4410 frames last exactly 100 ms, so a 100 ms start point lies at the very end and is refused
    // before the channel starts.
    EXPECT_FALSE(GxSoundPlay(5, u"short.wav", 0, 100, 0, 0, 0, 0));
    EXPECT_TRUE(m_Log.Contains(u"GxSoundPlayerStream::PlayFromFile シーク不可能な位置が指定されました(short.wav)"));
    EXPECT_FALSE(GxSoundIsPlaying(5));
    EXPECT_FALSE(GxSoundPlay(5, u"a.mp3", 0, 0, 0, 0, 0, 0));
    EXPECT_TRUE(m_Log.Contains(u"GxSoundPlayerStatic::PlayFromFile ローダー作成に失敗(a.mp3)"));
    EXPECT_FALSE(GxSoundPlay(5, u"missing.wav", 0, 0, 0, 0, 0, 0));
    // The channel count is 32, so 32 is one past the last channel. -1 is also refused, and
    // IsPlaying simply reports false for it.
    EXPECT_FALSE(GxSoundPlay(32, u"short.wav", 0, 0, 0, 0, 0, 0));
    EXPECT_FALSE(GxSoundIsPlaying(-1));
    // A 50 Hz rate parses as a WAV file but fails when the stream buffer is created, and the
    // channel stays idle.
    WriteWav("silly.wav", Constant(4410, 1), 2, 50);
    EXPECT_FALSE(GxSoundPlay(5, u"silly.wav", 0, 0, 0, 0, 0, 0));
    EXPECT_TRUE(m_Log.Contains(u"Error/GxSoundBufferStream::Create セカンダリバッファ作成に失敗しました"));
    EXPECT_FALSE(GxSoundIsPlaying(5));
}

TEST_F(GxSoundPlaybackTest, FadesAreLinearInAttenuationAndEndOnTime)
{
    WriteWav("bgm.wav", Constant(44100 * 3, 8000));
    // The fade-in lasts 1000 ms toward -400, so it starts at the floor and ends when the clock
    // reads 2000.
    ASSERT_TRUE(GxSoundPlay(0, u"bgm.wav", -1, 0, 1000, -400, 0, 0));
    GxSoundPlayerStream* player = GxSoundGetChannel(0);
    EXPECT_EQ(player->GetVolume(), kGxSoundFadeFloor);
    EXPECT_EQ(player->GetFadeMode(), kGxSoundFadeIn);
    GxTestSoundClock::Set(1500);
    GxSoundUpdate();
    // At 1500 the fade is half done. -1800 lies midway between the floor and -400 in attenuation,
    // not midway in gain.
    EXPECT_EQ(player->GetVolume(), -1800);
    EXPECT_NEAR(Mix(64)[10], 8000 * GxSoundAttenuationToGain(-1800), 1.0);
    GxTestSoundClock::Set(2000);
    GxSoundUpdate();
    EXPECT_EQ(player->GetVolume(), -400);
    EXPECT_EQ(player->GetFadeMode(), kGxSoundFadeNone);

    // The fade-out starts at 2000 and runs 400 ms from -400 toward the floor.
    ASSERT_TRUE(GxSoundFadeOut(0, 400));
    GxTestSoundClock::Set(2100);
    GxSoundUpdate();
    // 100 ms is a quarter of the fade, and -1100 lies a quarter of the way from -400 toward the
    // floor.
    EXPECT_EQ(player->GetVolume(), -1100);
    EXPECT_TRUE(GxSoundIsPlaying(0));
    GxTestSoundClock::Set(2450);
    // The fade ended at 2400, so the clock at 2450 is 50 ms past it. The channel stops only on the
    // next update.
    EXPECT_EQ(player->GetFadeOverrun(), 50u);
    GxSoundUpdate();
    EXPECT_FALSE(GxSoundIsPlaying(0));
}

TEST_F(GxSoundPlaybackTest, MusicCrossfadesOverTheTwoChannels)
{
    WriteWav("a.wav", Constant(44100, 100));
    ASSERT_TRUE(GxSoundPlayMusic(u"a.wav", -1, 0, 500, 0, 0, 0));
    EXPECT_TRUE(GxSoundIsPlaying(0));
    EXPECT_EQ(GxSoundGetMusicChannel(), 0);
    // Each new music request fades the current channel out and starts the other one, switching
    // between channels 0 and 1.
    ASSERT_TRUE(GxSoundPlayMusic(u"a.wav", -1, 0, 500, 0, 0, 0));
    EXPECT_EQ(GxSoundGetChannel(0)->GetFadeMode(), kGxSoundFadeOut);
    EXPECT_TRUE(GxSoundIsPlaying(1));
    EXPECT_EQ(GxSoundGetMusicChannel(), 1);
    // The third request reuses channel 0, so channel 0 fades in again while channel 1 fades out.
    ASSERT_TRUE(GxSoundPlayMusic(u"a.wav", -1, 0, 500, 0, 0, 0));
    EXPECT_EQ(GxSoundGetChannel(1)->GetFadeMode(), kGxSoundFadeOut);
    EXPECT_EQ(GxSoundGetChannel(0)->GetFadeMode(), kGxSoundFadeIn);
    EXPECT_EQ(GxSoundGetMusicChannel(), 0);
    GxTestSoundClock::Set(1600);
    // Both 500 ms fades are over by 1600, so channel 1 has stopped. Passing 0 to StopMusic then
    // stops channel 0 at once.
    GxSoundUpdate();
    EXPECT_TRUE(GxSoundIsPlaying(0));
    EXPECT_FALSE(GxSoundIsPlaying(1));
    GxSoundStopMusic(0);
    EXPECT_FALSE(GxSoundIsPlaying(0));
}

TEST_F(GxSoundPlaybackTest, VoiceDucksMusicAndSilencesAmbientVoice)
{
    WriteWav("loop.wav", Constant(44100, 1000));
    WriteWav("voice.wav", Constant(22050, 1000));
    ASSERT_TRUE(GxSoundPlay(0, u"loop.wav", -1, 0, 0, 0, 0, 0));
    ASSERT_TRUE(GxSoundPlay(2, u"loop.wav", -1, 0, 0, -100, 0, 0));
    ASSERT_TRUE(GxSoundPlay(9, u"voice.wav", 0, 0, 0, 0, 0, 0));
    // This maps a duck value to the music channel's attenuation with the other levels fixed at
    // 100, 50 and 100.
    auto music = [](int duck) { return GxSoundLevelToAttenuation(GxSoundMusicLevel(100, 50, duck, 100)); };
    // Twenty-five updates while voice channel 9 plays are enough to bring the duck all the way to
    // 0.
    for (int frame = 0; frame < 25; ++frame) {
        GxSoundUpdateVoiceDucking(-100, music);
    }
    EXPECT_EQ(GxSoundGetDuck(), 0);
    EXPECT_EQ(GxSoundGetChannel(2)->GetVolume(), -9600);
    EXPECT_EQ(GxSoundGetChannel(0)->GetVolume(), music(0));
    // Music at half level, the ambient voice silent, the voice at full.
    EXPECT_NEAR(Mix(256)[100], 1000 * GxSoundAttenuationToGain(music(0)) + 1000 + 1000 * GxSoundAttenuationToGain(-9600), 1.0);
    while (GxSoundIsPlaying(9)) {
        Mix(1024);
    }
    // Once the voice ends, the duck climbs back by 4 per update. After 24 updates it reads 96, and
    // after 25 it reads 100, where music and the ambient channel regain their levels.
    for (int frame = 0; frame < 24; ++frame) {
        GxSoundUpdateVoiceDucking(-100, music);
    }
    EXPECT_EQ(GxSoundGetDuck(), 96);
    GxSoundUpdateVoiceDucking(-100, music);
    EXPECT_EQ(GxSoundGetDuck(), 100);
    EXPECT_EQ(GxSoundGetChannel(0)->GetVolume(), 0);
    EXPECT_EQ(GxSoundGetChannel(2)->GetVolume(), -100);
}

TEST_F(GxSoundPlaybackTest, ThirtyTwoChannelsMixTogether)
{
    WriteWav("dc.wav", Constant(44100, 500));
    for (int channel = 0; channel < kGxSoundChannelCount; ++channel) {
        ASSERT_TRUE(GxSoundPlay(channel, u"dc.wav", -1, 0, 0, 0, 0, 0));
    }
    const std::vector<int16_t> out = Mix(44100 * 3);
    // The sum of 32 channels at 500 each is 16000. Because the 1 s file loops, every channel is
    // still playing after 3 s.
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t v) { return v == 16000; }));
    for (int channel = 0; channel < kGxSoundChannelCount; ++channel) {
        EXPECT_TRUE(GxSoundIsPlaying(channel));
    }
}

TEST_F(GxSoundPlaybackTest, StreamedOggMatchesLibvorbisfile)
{
    WriteFile("tone.raw", GxTestBytes(GxTestSine(44100 * 6, 2, 44100, 300.0, 10000.0)));
    // The test is skipped rather than failed when ffmpeg or its libvorbis encoder is missing.
    if (!GxTestHaveFfmpeg() || !GxTestEncode(Path("tone.raw"), 2, 44100, "libvorbis", Path("tone.ogg"))) {
        GTEST_SKIP() << "ffmpeg with libvorbis is not available";
    }
    GxWavData reference;
    ASSERT_TRUE(reference.Load(u"tone.ogg"));
    ASSERT_TRUE(GxSoundPlay(1, u"tone.ogg", 0, 0, 0, 0, 0, 0));
    // Seven seconds of mixing covers the 6 s file, so the channel has ended by the final check.
    const std::vector<int16_t> out = Mix(44100 * 7);
    const auto* samples = reinterpret_cast<const int16_t*>(reference.GetData());
    // GetSize counts bytes, so halving it gives the number of 16-bit samples to compare exactly.
    for (size_t i = 0; i < reference.GetSize() / 2; ++i) {
        ASSERT_EQ(out[i], samples[i]) << i;
    }
    EXPECT_FALSE(GxSoundIsPlaying(1));
}

TEST_F(GxSoundPlaybackTest, StoppingWhileTheFillThreadWorksNeverDeadlocks)
{
    WriteWav("dc.wav", Constant(44100 * 2, 1));
    std::atomic<bool> mixing{true};
    // This thread pulls 1024 frames at a time with no wait for the fill threads, as a real device
    // would. Stopping the channel mid-fill is what the test exercises.
    std::thread device([&] {
        std::vector<int16_t> out(2048);
        while (mixing) {
            m_Sound.Mixer().Mix(out.data(), 1024);
        }
    });
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(GxSoundPlay(6, u"dc.wav", -1, 0, 0, 0, 0, 0));
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        GxSoundStop(6);
    }
    mixing = false;
    // The test passes if the join returns and the channel ends up stopped after 50 start and stop
    // rounds.
    device.join();
    EXPECT_FALSE(GxSoundIsPlaying(6));
}

TEST_F(GxSoundPlaybackTest, OneShotPoolRefusesRepeatsAndASeventeenth)
{
    WriteWav("push.wav", Constant(4410, 100));
    uint32_t serial = 0;
    ASSERT_TRUE(GxSoundPlayOneShot(&serial, u"push.wav", 0, 0, 0, 0, 0));
    EXPECT_GT(serial, 0u);
    // Three clock units after the first play, the same file is refused as a repeat. Gaps of four
    // units are accepted.
    GxTestSoundClock::Set(GxTestSoundClock::Now() + 3);
    EXPECT_FALSE(GxSoundPlayOneShot(nullptr, u"push.wav", 0, 0, 0, 0, 0));
    for (int i = 1; i < kGxSoundMaxOneShots; ++i) {
        GxTestSoundClock::Set(GxTestSoundClock::Now() + 4);
        // Names match regardless of case, so PUSH.wav shares push.wav's single cache entry.
        ASSERT_TRUE(GxSoundPlayOneShot(nullptr, u"PUSH.wav", 0, 0, 0, 0, 0)) << i;
    }
    GxTestSoundClock::Set(GxTestSoundClock::Now() + 4);
    EXPECT_FALSE(GxSoundPlayOneShot(nullptr, u"push.wav", 0, 0, 0, 0, 0));
    EXPECT_EQ(m_Sound.Cache().GetCount(), 1u);
    // Sixteen one-shots at 100 each sum to 1600, so the pool refused the seventeenth.
    EXPECT_EQ(Mix(100)[50], 1600);
    Mix(4410);
    // The drained one-shots leave the pool only on update.
    GxSoundUpdate();
    EXPECT_EQ(GxSoundGetOneShotCount(), 0);
}

TEST_F(GxSoundPlaybackTest, CacheCountsUsesAndPurgesPastItsLimit)
{
    // 6 MiB each: the fourth load passes 20 MiB and purges the unused ones.
    const std::string big = GxTestWav(GxSoundFormatPcm(2, 44100, 16), std::string(6u << 20, '\0'));
    for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav"}) {
        WriteFile(name, big);
    }
    GxSoundCache cache;
    ASSERT_NE(cache.Get(u"a.wav"), nullptr);
    ASSERT_TRUE(cache.Preload(u"b.wav", true));
    ASSERT_TRUE(cache.Preload(u"c.wav", false));
    EXPECT_EQ(cache.GetCount(), 3u);
    // Lookups ignore case. 1000 is the clock time of the preload.
    EXPECT_EQ(cache.GetLastUse(u"C.WAV"), 1000u);
    // Loading d.wav passes the limit, so the purge removes only c.wav. a.wav is in use and b.wav
    // was preloaded with true.
    ASSERT_NE(cache.Get(u"d.wav"), nullptr);
    EXPECT_TRUE(cache.Contains(u"a.wav"));   // in use
    EXPECT_TRUE(cache.Contains(u"b.wav"));   // kept
    EXPECT_FALSE(cache.Contains(u"c.wav"));  // purged
    EXPECT_EQ(cache.GetTotalSize(), 3u * (6u << 20));
    EXPECT_TRUE(cache.Release(u"A.wav"));
    cache.Purge();
    EXPECT_FALSE(cache.Contains(u"a.wav"));
    // Once released and purged, an entry is gone, and its last use reads 0.
    EXPECT_EQ(cache.GetLastUse(u"a.wav"), 0u);
    EXPECT_EQ(cache.Get(u"none.wav"), nullptr);
}

TEST_F(GxSoundPlaybackTest, WithoutARealDeviceSoundStillEndsInRealTime)
{
    // This returns the system to real time, so the wait below measures actual playback.
    GxSoundSetClock(nullptr);
    WriteWav("blip.wav", Constant(13230, 100));  // 0.3 s
    // SDL's dummy driver pulls like a device; an unknown driver leaves no
    // device at all and the engine's own pump takes over.
    for (const auto& [driver, device] : {std::pair{"dummy", true}, std::pair{"gx-no-such-driver", false}}) {
        SCOPED_TRACE(driver);
        // The variable is set before the system is built so that Start picks the driver. It is
        // reset to dummy after the loop.
        setenv("SDL_AUDIODRIVER", driver, 1);
        GxSoundSystem sound;
        EXPECT_EQ(sound.Start(), device);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(GxSoundPlay(8, u"blip.wav", 0, 0, 0, 0, 0, 0));
        while (GxSoundIsPlaying(8) && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_FALSE(GxSoundIsPlaying(8));
        // 13230 frames play for 0.3 s at 44100 Hz, so ending sooner than 290 ms would mean the
        // sound was not paced in real time.
        EXPECT_GE(elapsed, std::chrono::milliseconds(290));
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST_F(GxSoundPlaybackTest, ASystemGoesWhileTheDeviceOrPumpAndTheFillThreadsStillRun)
{
    WriteWav("loop.wav", Constant(44100, 100));
    for (const char* driver : {"dummy", "gx-no-such-driver"}) {
        SCOPED_TRACE(driver);
        setenv("SDL_AUDIODRIVER", driver, 1);
        {
            // A second system made inside this scope takes over the GxSound* calls until it is
            // destroyed, which happens while its threads are still running.
            GxSoundSystem sound;
            sound.Start();
            for (int channel = 0; channel < 8; ++channel) {
                ASSERT_TRUE(GxSoundPlay(channel, u"loop.wav", -1, 0, 0, 0, 0, 0));
            }
            ASSERT_TRUE(GxSoundPlayOneShot(nullptr, u"loop.wav", -1, 0, 0, 0, 0));
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        // The fixture's system is current again, with nothing of the other's.
        EXPECT_FALSE(GxSoundIsPlaying(0));
        EXPECT_EQ(GxSoundGetOneShotCount(), 0);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(GxSoundWithoutSystemTest, NamedOperationsDoNothingAndFail)
{
    // This test builds no system at all, so every call below must return quietly.
    ASSERT_EQ(GxCurrentInstance<GxSoundSystem>::Get(), nullptr);
    EXPECT_FALSE(GxSoundPlay(0, u"a.wav", 0, 0, 0, 0, 0, 0));
    EXPECT_FALSE(GxSoundPlayMusic(u"a.wav", 0, 0, 0, 0, 0, 0));
    EXPECT_FALSE(GxSoundPlayOneShot(nullptr, u"a.wav", 0, 0, 0, 0, 0));
    EXPECT_FALSE(GxSoundPlaySystemSound(GxSystemConfig(), 2, 0));
    EXPECT_FALSE(GxSoundStop(0));
    EXPECT_FALSE(GxSoundFadeOut(0, 100));
    EXPECT_FALSE(GxSoundSetVolume(0, 0));
    EXPECT_FALSE(GxSoundIsPlaying(0));
    EXPECT_EQ(GxSoundGetChannel(0), nullptr);
    GxSoundUpdate();
    GxSoundStopMusic(100);
    GxSoundStopAllOneShots();
    GxSoundUpdateVoiceDucking(0, [](int duck) { return duck; });
    GxSoundResetDuck();
    // Without a system, the queries return their defaults: music channel 0, no one-shots, and
    // kNoDuck.
    EXPECT_EQ(GxSoundGetMusicChannel(), 0);
    EXPECT_EQ(GxSoundGetOneShotCount(), 0);
    EXPECT_EQ(GxSoundGetDuck(), GxSoundSystem::kNoDuck);
}

TEST_F(GxSoundPlaybackTest, SystemSoundsPlayAsOneShots)
{
    GxSystemConfig config;
    ASSERT_EQ(config.GetSystemSound(2), u"sounds/sys/open.wav");
    WriteWav("sounds/sys/open.wav", Constant(441, 200));
    EXPECT_TRUE(GxSoundPlaySystemSound(config, 2, 0));
    EXPECT_EQ(GxSoundGetOneShotCount(), 1);
    // Slot 7 holds no path, and slot 3 names a file that was never written.
    EXPECT_FALSE(GxSoundPlaySystemSound(config, 7, 0));  // an empty slot
    EXPECT_FALSE(GxSoundPlaySystemSound(config, 3, 0));  // no such file
    EXPECT_EQ(Mix(10)[4], 200);
}

TEST_F(GxSoundPlaybackTest, EightBitStreamsEndInSilenceNotAtFullScale)
{
    // This is 4410 frames of unsigned 8-bit mono with every byte equal.
    WriteFile("mono8.wav", GxTestWav(GxSoundFormatPcm(1, 44100, 8), std::string(4410, '\x90')));
    ASSERT_TRUE(GxSoundPlay(12, u"mono8.wav", 0, 0, 0, 0, 0, 0));
    const std::vector<int16_t> out = Mix(30000);
    for (size_t i = 0; i < out.size(); ++i) {
        // Mono fills both sides, giving 8820 output samples at 4096. After that the output must be
        // 0, the 16-bit silence, rather than the raw 8-bit silence value.
        ASSERT_EQ(out[i], i < 4410 * 2 ? 4096 : 0) << i;
    }
}
