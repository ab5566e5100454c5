// Sound costs: mixing 32 streaming channels (decoding included) for one
// second of output, and the Ogg loader's decode speed against a bare
// libvorbisfile loop over the same file.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "GxSoundTestFiles.h"
#include "sound/GxSound.h"
#include "sound/GxSoundLoaderOgg.h"
#include "sound/GxSoundMixer.h"
#include "sound/GxSoundPlayerStream.h"
#include "sound/GxSoundSystem.h"

namespace fs = std::filesystem;

namespace {

// Length of the generated tone; at 44100 frames a second the sine has 882 000 frames per channel.
constexpr uint32_t kSeconds = 20;

// A game folder with a 20 s stereo tone as PCM WAV and (with ffmpeg) as Ogg.
class BenchGame {
public:
    BenchGame()
    {
        // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array rather
        // than a string literal.
        char pattern[] = "/tmp/gxbench-sound-XXXXXX";
        m_Folder = mkdtemp(pattern);
        // Moving into the folder lets the benchmarks name "tone.wav" and "tone.ogg" by relative
        // path.
        fs::current_path(m_Folder);
        const std::string pcm = GxTestBytes(GxTestSine(44100 * kSeconds, 2, 44100, 440.0, 8000.0));
        std::ofstream("tone.wav", std::ios::binary) << GxTestWav(GxSoundFormatPcm(2, 44100, 16), pcm);
        // The raw PCM is only the encoder's input for the Ogg file.
        std::ofstream("tone.raw", std::ios::binary) << pcm;
        // Stays false when ffmpeg is missing or the encode fails; each Ogg benchmark checks it and
        // skips itself.
        m_HasOgg = GxTestHaveFfmpeg() && GxTestEncode("tone.raw", 2, 44100, "libvorbis", "tone.ogg");
    }
    ~BenchGame() { fs::remove_all(m_Folder); }

    bool HasOgg() const { return m_HasOgg; }

private:
    std::string m_Folder;
    bool m_HasOgg = false;
};

BenchGame& Game()
{
    // A function-local static makes the folder and its files once, on the first call, and the
    // destructor removes them at program exit.
    static BenchGame game;
    return game;
}

void WaitForFillThreads(GxSoundSystem& sound)
{
    // The mix waits until every channel's fill is idle, so with real time measured the decoding
    // done by the fill threads is counted in each block.
    for (int channel = 0; channel < kGxSoundChannelCount; ++channel) {
        while (!sound.GetChannel(channel)->IsFillIdle()) {
            std::this_thread::yield();
        }
    }
}

// One iteration mixes one second; the rate counter is seconds of sound per
// second of work (its inverse is the fraction of real time used).
void MixStreamingChannels(benchmark::State& state, const char16_t* file)
{
    // file[5] is the first letter of the extension: 'o' in u"tone.ogg", 'w' in u"tone.wav".
    if (file[5] == u'o' && !Game().HasOgg()) {
        state.SkipWithError("ffmpeg with libvorbis is not available");
        return;
    }
    GxSoundSystem sound;
    for (int channel = 0; channel < kGxSoundChannelCount; ++channel) {
        sound.Play(channel, file, -1, channel * 100, 0, -1000, 0, 0);
    }
    // One block of 1024 stereo frames, two samples each.
    std::vector<int16_t> out(1024 * 2);
    for (auto _ : state) {
        // Mixes kRate frames, one second of output, in 1024-frame blocks; the last block can run
        // past the second.
        for (uint32_t frames = 0; frames < GxSoundMixer::kRate; frames += 1024) {
            WaitForFillThreads(sound);
            sound.Mixer().Mix(out.data(), 1024);
        }
        benchmark::DoNotOptimize(out.data());
    }
    // kIsRate divides iterations by elapsed seconds; since an iteration is one second of sound,
    // 3.0 means three seconds mixed per second of work.
    state.counters["realtime_x"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Mix32StreamingChannelsWav(benchmark::State& state)
{
    // Called first so the folder exists and is current before any file is played.
    Game();
    MixStreamingChannels(state, u"tone.wav");
}
BENCHMARK(BM_Mix32StreamingChannelsWav)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Mix32StreamingChannelsOgg(benchmark::State& state)
{
    Game();
    MixStreamingChannels(state, u"tone.ogg");
}
BENCHMARK(BM_Mix32StreamingChannelsOgg)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OggDecodeLoader(benchmark::State& state)
{
    if (!Game().HasOgg()) {
        state.SkipWithError("ffmpeg with libvorbis is not available");
        return;
    }
    std::vector<char> buffer(65536);
    int64_t bytes = 0;
    for (auto _ : state) {
        // The loader is opened anew each iteration, so the time covers opening as well as
        // decoding.
        GxSoundLoaderOgg loader;
        loader.Open(u"tone.ogg");
        uint32_t got = 0;
        while (loader.Read(buffer.data(), static_cast<uint32_t>(buffer.size()), &got) && got > 0) {
            bytes += got;
        }
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_OggDecodeLoader)->Unit(benchmark::kMillisecond);

void BM_OggDecodeBareVorbisfile(benchmark::State& state)
{
    if (!Game().HasOgg()) {
        state.SkipWithError("ffmpeg with libvorbis is not available");
        return;
    }
    std::vector<char> buffer(65536);
    int64_t bytes = 0;
    for (auto _ : state) {
        OggVorbis_File file;
        ov_fopen("tone.ogg", &file);
        int section = 0;
        long got = 0;
        // Asks for little-endian (0), 16-bit (2), signed (1) samples; 0 at the end and negative
        // values on error both stop the loop.
        while ((got = ov_read(&file, buffer.data(), static_cast<int>(buffer.size()), 0, 2, 1, &section)) > 0) {
            bytes += got;
        }
        ov_clear(&file);
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_OggDecodeBareVorbisfile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
