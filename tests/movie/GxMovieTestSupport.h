// Movie fixtures: small movies made at test time by the ffmpeg tool from its
// own generated pictures and tones, a headless graphics device for the movie
// textures, a mixer the test pulls itself and a movie system on an engine
// clock the test moves, so every run shows the same pictures.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "GxGfxTestSupport.h"
#include "gfx/GxTextureMovie.h"
#include "movie/GxMovieSystem.h"
#include "sound/GxSoundMixer.h"

class GxMovieTest : public GxGraphicsTest {
protected:
    static constexpr int64_t kStepUs = 1000000 / 60;
    static constexpr uint32_t kStepFrames = GxSoundMixer::kRate / 60;

    void SetUp() override;

    // Makes `name` in the game folder from ffmpeg filter graphs: `video`
    // (with size, rate and length in it) and, when not empty, `audio`.
    // `codecs` are the output options. Skips the test without ffmpeg.
    bool MakeMovie(const std::string& name, const std::string& video, const std::string& audio,
                   const std::vector<std::string>& codecs);
    // A movie of `seconds` (at most 1.4) whose picture n is video level 16 + 5n,
    // 64 x 48 at 30 frames a second, MPEG-1 in an MPEG system stream.
    bool MakeCountingMovie(const std::string& name, double seconds);

    // One engine step of 1/60 s and a movie update.
    void Step();
    // Steps until channel 0 stops or `maxSteps` have passed; the steps taken.
    int StepUntilStopped(int maxSteps);
    // The picture on the texture's front, top-down ARGB words.
    std::vector<uint32_t> FrontPixels(const GxTextureMovie& texture);
    // The number of the counting movie's picture on the texture's front.
    int FrontFrameIndex(const GxTextureMovie& texture);
    // Pulls the mix until a movie's sound is heard; its peak, or 0 when
    // nothing came within a few seconds.
    int WaitForSound();
    static int Peak(const std::vector<int16_t>& samples);

    std::atomic<int64_t> m_NowUs{1};
    GxSoundMixer m_Mixer;
    GxMovieSystem m_Movies{&m_Mixer,
                           GxMovieClock{[this] { return m_NowUs.load(); }, /*soundLeads=*/false,
                                        /*waitForPictures=*/true}};
    GxTextureMovie m_Texture;
};

// Frames of interleaved stereo samples pulled from `mixer`.
std::vector<int16_t> GxPullMix(GxSoundMixer& mixer, uint32_t frames);
