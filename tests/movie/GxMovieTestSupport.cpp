// Movie fixtures; see the header.
#include "GxMovieTestSupport.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "GxSoundTestFiles.h"
#include "gfx/GxGLTexture.h"
#include "movie/GxMovie.h"

// Brings up the graphics fixture before looking for the tool, and GTEST_SKIP inside SetUp keeps
// the test body from running, so no movie is ever made without ffmpeg.
void GxMovieTest::SetUp()
{
    GxGraphicsTest::SetUp();
    if (!GxTestHaveFfmpeg()) {
        GTEST_SKIP() << "the ffmpeg tool is not installed";
    }
}

// Each filter graph becomes its own lavfi input, video first and audio second. The codec options
// follow the inputs and the output path comes last, so a silent movie runs as "-f lavfi -i <video>
// <codecs...> <path>".
bool GxMovieTest::MakeMovie(const std::string& name, const std::string& video, const std::string& audio,
                            const std::vector<std::string>& codecs)
{
    std::vector<std::string> arguments = {"-f", "lavfi", "-i", video};
    // With an empty audio graph the second input is left out, and the movie has no sound stream at
    // all.
    if (!audio.empty()) {
        arguments.insert(arguments.end(), {"-f", "lavfi", "-i", audio});
    }
    arguments.insert(arguments.end(), codecs.begin(), codecs.end());
    arguments.push_back(Path(name));
    return GxTestFfmpeg(arguments);
}

bool GxMovieTest::MakeCountingMovie(const std::string& name, double seconds)
{
    // Picture N is drawn at level 16 + 5N. At 30 frames a second, 1.4 s gives 42 pictures, and the
    // last one sits at 16 + 5 × 41 = 221, still under the video white of 235.
    const std::string video = "color=c=black:s=64x48:r=30:d=" + std::to_string(seconds) +
                              ",geq=lum='16+5*N':cb=128:cr=128";
    return MakeMovie(name, video, "", {"-c:v", "mpeg1video", "-q:v", "1", "-f", "mpeg"});
}

void GxMovieTest::Step()
{
    // The clock moves before the update, so each update sees the new time. kStepUs is 16666 µs, so
    // 60 steps come to 999960 µs, just short of a second.
    m_NowUs += kStepUs;
    MovieUpdateAll();
}

int GxMovieTest::StepUntilStopped(int maxSteps)
{
    int steps = 0;
    // Only channel 0 is watched. The result equals maxSteps when the movie never stopped.
    while (steps < maxSteps && m_Movies.GetPlayer(0)->IsPlaying()) {
        Step();
        ++steps;
    }
    return steps;
}

std::vector<uint32_t> GxMovieTest::FrontPixels(const GxTextureMovie& texture)
{
    // The buffer is sized by the texture's storage, which can be larger than the image. Callers
    // index it with GetWidth() as the row pitch.
    std::vector<uint32_t> pixels(static_cast<size_t>(texture.GetWidth()) * texture.GetHeight());
    EXPECT_TRUE(GxGLReadTexture(texture.GetGLTexture(), texture.GetWidth(), texture.GetHeight(), pixels.data()));
    return pixels;
}

int GxMovieTest::FrontFrameIndex(const GxTextureMovie& texture)
{
    const std::vector<uint32_t> pixels = FrontPixels(texture);
    // Samples the image's centre rather than the storage's, since the storage can be wider.
    const int x = texture.GetImageWidth() / 2;
    const int y = texture.GetImageHeight() / 2;
    // Takes bits 8..15 of the ARGB word, the green channel; on a grey picture it equals the other
    // two.
    const int grey = static_cast<int>((pixels[static_cast<size_t>(y) * texture.GetWidth() + x] >> 8) & 0xFF);
    // Video levels 16..235 come out as 0..255.
    return static_cast<int>(std::lround(grey * 219.0 / 255.0 / 5.0));
}

// The movie keeps stepping while it waits: a decoder whose pictures are not
// taken stops reading, and its sound then runs dry on a slow machine. The
// block after the first one heard is measured, as the first can hold the
// quiet start of the decoded sound.
int GxMovieTest::WaitForSound()
{
    bool heard = false;
    // Up to 500 rounds with a 10 ms sleep each lets the decoder catch up on a slow machine, about
    // five seconds before giving up with 0.
    for (int i = 0; i < 500; ++i) {
        Step();
        const int peak = Peak(GxPullMix(m_Mixer, kStepFrames));
        // `heard` is set only after this check, so the first block with any sound is never the one
        // returned.
        if (heard && peak > 0) {
            return peak;
        }
        heard = heard || peak > 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

int GxMovieTest::Peak(const std::vector<int16_t>& samples)
{
    // Each sample is widened to int before abs, because abs of -32768 does not fit back in
    // int16_t.
    int peak = 0;
    for (int16_t s : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}

std::vector<int16_t> GxPullMix(GxSoundMixer& mixer, uint32_t frames)
{
    // Two samples per frame, left and right interleaved, which is what Mix fills for `frames`
    // frames.
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    mixer.Mix(out.data(), frames);
    return out;
}
