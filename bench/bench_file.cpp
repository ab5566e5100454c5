// File layer throughput: whole-file loads from a pack against plain reads of
// the same bytes from a loose file, cache hits, and streamed reads.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "data/GxFile.h"
#include "data/GxFileHandle.h"
#include "data/GxPackWriter.h"

namespace fs = std::filesystem;

namespace {

// 8 MiB, above the 1048576-byte cache file limit set below; kSmallBytes, at 256 KiB, is under it.
constexpr uint32_t kFileBytes = 8u << 20;
constexpr uint32_t kSmallBytes = 256u << 10;

// A game folder with the same bytes loose and in a (scrambled) pack.
class BenchGame {
public:
    BenchGame()
    {
        // mkdtemp replaces the X's with a name of its own and creates the folder. Entering the
        // folder makes "loose.bin" and the pack names resolve there.
        char pattern[] = "/tmp/gxbench-XXXXXX";
        m_Folder = mkdtemp(pattern);
        fs::current_path(m_Folder);
        std::vector<uint8_t> bytes(kFileBytes);
        // The fixed seed makes the file bytes the same on every run.
        std::mt19937 random(7);
        for (uint8_t& b : bytes) {
            b = static_cast<uint8_t>(random());
        }
        std::ofstream("loose.bin", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        std::vector<uint8_t> small(bytes.begin(), bytes.begin() + kSmallBytes);
        // Two passes build plain.gxp and scrambled.gxp, each holding the full file and its first
        // kSmallBytes. The names differ per pack so each one resolves to a single source.
        for (bool scramble : {false, true}) {
            GxPackWriter writer({scramble, true});
            writer.AddBytes(scramble ? u"scrambled.bin" : u"plain.bin", bytes, 1);
            writer.AddBytes(scramble ? u"small_s.bin" : u"small.bin", small, 1);
            std::string error;
            writer.Write(scramble ? "scrambled.gxp" : "plain.gxp", error);
            GxFileAddPackFile(scramble ? u"scrambled.gxp" : u"plain.gxp");
        }
        // These are the same values gxengine's main sets through kCacheCapacity and
        // kCacheFileSizeLimit.
        GxFileSetCacheCapacity(188743680);
        GxFileSetCacheFileSizeLimit(1048576);
        GxFileSetCacheEnabled(true);
    }
    ~BenchGame()
    {
        // The packs are removed from the file layer before their files are deleted.
        GxFileRemoveAllPackFiles();
        std::error_code ec;
        fs::remove_all(m_Folder, ec);
    }

private:
    std::string m_Folder;
};

BenchGame& Game()
{
    // The folder is built on the first call, which each benchmark makes before its timed loop, so
    // setup is never timed. It is built only once per process.
    static BenchGame game;
    return game;
}

void BM_PlainReadLoose(benchmark::State& state)
{
    Game();
    // A fresh buffer per read, as any whole-file loader needs.
    for (auto _ : state) {
        std::unique_ptr<char[]> buffer(new char[kFileBytes]);
        std::ifstream in("loose.bin", std::ios::binary);
        in.read(buffer.get(), kFileBytes);
        benchmark::DoNotOptimize(buffer.get());
    }
    state.SetBytesProcessed(int64_t{state.iterations()} * kFileBytes);
}

void LoadWhole(benchmark::State& state, const char16_t* name)
{
    Game();
    for (auto _ : state) {
        GxBinBuffer buffer;
        // "loose.bin" exists only as a loose file, while "plain.bin" and "scrambled.bin" exist
        // only in packs.
        if (!GxFileLoad(buffer, name, false, false)) {
            state.SkipWithError("load failed");
        }
        benchmark::DoNotOptimize(buffer.GetData());
    }
    state.SetBytesProcessed(int64_t{state.iterations()} * kFileBytes);
}

void BM_LoadLoose(benchmark::State& state) { LoadWhole(state, u"loose.bin"); }
void BM_LoadPacked(benchmark::State& state) { LoadWhole(state, u"plain.bin"); }
void BM_LoadPackedScrambled(benchmark::State& state) { LoadWhole(state, u"scrambled.bin"); }

void BM_LoadCacheHit(benchmark::State& state)
{
    Game();
    GxBinBuffer warm;
    // The first load happens before timing starts. Only this benchmark passes true as the third
    // argument to GxFileLoad.
    GxFileLoad(warm, u"small.bin", true, false);
    for (auto _ : state) {
        GxBinBuffer buffer;
        GxFileLoad(buffer, u"small.bin", true, false);
        benchmark::DoNotOptimize(buffer.GetData());
    }
    state.SetBytesProcessed(int64_t{state.iterations()} * kSmallBytes);
}

void StreamRead(benchmark::State& state, const char16_t* name)
{
    Game();
    std::vector<uint8_t> block(64 * 1024);
    for (auto _ : state) {
        GxFileHandle handle;
        handle.Open(name);
        // Reading stops at the first call that returns zero or less. The byte count reported is
        // the whole kFileBytes, whatever was read.
        while (handle.Read(block.data(), static_cast<uint32_t>(block.size())) > 0) {
        }
        benchmark::DoNotOptimize(block.data());
    }
    state.SetBytesProcessed(int64_t{state.iterations()} * kFileBytes);
}

void BM_StreamPacked64K(benchmark::State& state) { StreamRead(state, u"plain.bin"); }
void BM_StreamScrambled64K(benchmark::State& state) { StreamRead(state, u"scrambled.bin"); }

}  // namespace

BENCHMARK(BM_PlainReadLoose);
BENCHMARK(BM_LoadLoose);
BENCHMARK(BM_LoadPacked);
BENCHMARK(BM_LoadPackedScrambled);
BENCHMARK(BM_LoadCacheHit);
BENCHMARK(BM_StreamPacked64K);
BENCHMARK(BM_StreamScrambled64K);
BENCHMARK_MAIN();
