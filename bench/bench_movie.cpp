// Movie costs: the processor time of playing a 1024 x 768, 30 frames a
// second movie with sound through the engine (demux and decode on the
// worker, conversion to ARGB, upload to the movie texture, sound resampled
// and mixed) against the ffmpeg tool decoding the same file to nothing.
// Both report processor seconds (all threads) per run of the 6-second
// movie as their time, so their ratio is the engine's overhead.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "GxSoundTestFiles.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxGraphicsSystem.h"
#include "gfx/GxTextureMovie.h"
#include "movie/GxMovieSystem.h"
#include "platform/GxPlatformWindow.h"
#include "sound/GxSoundMixer.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr double kSeconds = 6.0;
constexpr int64_t kFrameUs = 1000000 / 30;

double CpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One device and the movie file for the whole run, in a temporary folder.
class BenchMovie {
public:
    BenchMovie()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        char pattern[] = "/tmp/gxbench-movie-XXXXXX";
        m_Folder = mkdtemp(pattern);
        std::filesystem::current_path(m_Folder);
        m_Window.Create(u"bench", 64, 48, true);
        GxGraphics::Initialize(&m_Window, nullptr, nullptr, nullptr);
        m_HasMovie = GxTestHaveFfmpeg() &&
                     GxTestFfmpeg({"-f", "lavfi", "-i", "testsrc2=s=1024x768:r=30:d=" + std::to_string(kSeconds), "-f",
                                   "lavfi", "-i", "sine=f=440:sample_rate=48000:d=" + std::to_string(kSeconds), "-c:v",
                                   "mpeg4", "-q:v", "4", "-c:a", "aac", "-b:a", "128k", "movie.mp4"});
    }
    ~BenchMovie()
    {
        m_Graphics.Shutdown();
        m_Window.Destroy();
        std::filesystem::remove_all(m_Folder);
    }

    bool HasMovie() const { return m_HasMovie; }
    std::string MoviePath() const { return m_Folder + "/movie.mp4"; }

private:
    std::string m_Folder;
    GxPlatformWindow m_Window;
    GxGraphicsSystem m_Graphics;
    bool m_HasMovie = false;
};

BenchMovie& Movie()
{
    static BenchMovie movie;
    return movie;
}

// Plays the movie to its end, one picture per update on an engine clock
// that waits for each, pulling its sound from the mixer as it goes.
void BM_EnginePlaysMovieWithSound(benchmark::State& state)
{
    if (!Movie().HasMovie()) {
        state.SkipWithError("ffmpeg is not available");
        return;
    }
    std::atomic<int64_t> nowUs{1};
    GxSoundMixer mixer;
    GxMovieSystem movies(&mixer, GxMovieClock{[&nowUs] { return nowUs.load(); }, false, true});
    GxTextureMovie texture;
    texture.Create(u"movie", kWidth, kHeight, kGxFmtA8R8G8B8, 0xFF000000, true);
    std::vector<int16_t> sound(GxSoundMixer::kRate / 30 * 2);
    for (auto _ : state) {
        const double start = CpuSeconds(RUSAGE_SELF);
        movies.Open(0, u"movie.mp4", &texture, true);
        movies.Play(0, 0, 0);
        while (movies.GetPlayer(0)->IsPlaying()) {
            nowUs += kFrameUs;
            mixer.Mix(sound.data(), GxSoundMixer::kRate / 30);
            movies.UpdateAll();
        }
        movies.Close(0);
        state.SetIterationTime(CpuSeconds(RUSAGE_SELF) - start);
    }
}
BENCHMARK(BM_EnginePlaysMovieWithSound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// `ffmpeg -i FILE -f null -` on the same file, timed by its own processor use.
void BM_FfmpegDecodesMovie(benchmark::State& state)
{
    if (!Movie().HasMovie()) {
        state.SkipWithError("ffmpeg is not available");
        return;
    }
    for (auto _ : state) {
        const double start = CpuSeconds(RUSAGE_CHILDREN);
        if (!GxTestFfmpeg({"-nostdin", "-i", Movie().MoviePath(), "-f", "null", "-"})) {
            state.SkipWithError("ffmpeg did not run");
            return;
        }
        state.SetIterationTime(CpuSeconds(RUSAGE_CHILDREN) - start);
    }
}
BENCHMARK(BM_FfmpegDecodesMovie)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
