// Throughput of the content writers and readers in both forms over a 10 MB
// stream of mixed values, beside a plain memcpy of the same bytes, and the
// load time of a compiled script image of 100 000 lines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "data/GxBinBuffer.h"
#include "data/GxContentBinaryReader.h"
#include "data/GxContentBinaryWriter.h"
#include "data/GxContentTextReader.h"
#include "data/GxContentTextWriter.h"
#include "script/GxOvin.h"

namespace {

// The writers stop at the first record that takes the stream to or past this length.
constexpr size_t kStreamBytes = 10 * 1024 * 1024;
// The scratch buffer is larger than kStreamBytes to leave room for the last record's overshoot and
// for the script image.
constexpr size_t kScratchBytes = 64 * 1024 * 1024;

const uint8_t kBlock[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

bool WriteRecord(GxContentWriterBase& w, int i)
{
    // The && chain stops at the first write that fails. WriteStream ignores the result.
    return w.WriteS32("m_Index", i) && w.WriteF32("m_Alpha", 0.5f) && w.WriteVector3("m_Pos", {1.5f, -2, 3}) &&
           w.WriteString("m_Name", u"名前 name") && w.WriteU64("m_Time", 1234567890123ull) &&
           w.WriteBool("m_Visible", true) && w.WriteBinary("m_Bytes", kBlock, sizeof(kBlock));
}

bool ReadRecord(GxContentReaderBase& r)
{
    GxBinBuffer block;
    // The fields are read in the same order and under the same names as WriteRecord wrote them.
    // DoNotOptimize keeps the read values from being thrown away.
    const int32_t index = r.ReadS32("m_Index");
    benchmark::DoNotOptimize(index);
    r.ReadF32("m_Alpha");
    r.ReadVector3("m_Pos");
    const std::u16string name = r.ReadWideString("m_Name");
    benchmark::DoNotOptimize(name.data());
    r.ReadU64("m_Time");
    r.ReadBool("m_Visible");
    return r.ReadBinary("m_Bytes", block);
}

// Writes records into `scratch` until the stream holds 10 MB; answers the
// stream length and the record count.
template <typename Writer>
size_t WriteStream(std::vector<char>& scratch, int& records)
{
    // fmemopen writes into a fixed-size buffer, so a stream longer than scratch.size() cannot grow
    // it.
    FILE* file = fmemopen(scratch.data(), scratch.size(), "wb");
    Writer writer(file);
    records = 0;
    // ftell reports the logical position including buffered bytes, so it is checked after each
    // record.
    while (static_cast<size_t>(ftell(file)) < kStreamBytes) {
        WriteRecord(writer, records++);
    }
    // The size is read before fclose, while the stream is still open.
    const size_t size = ftell(file);
    std::fclose(file);
    return size;
}

template <typename Writer>
void BM_Write(benchmark::State& state)
{
    std::vector<char> scratch(kScratchBytes);
    size_t size = 0;
    int records = 0;
    for (auto _ : state) {
        size = WriteStream<Writer>(scratch, records);
    }
    // Every iteration writes the same records, so the last size times the iteration count gives
    // the total bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

template <typename Writer, typename Reader>
void BM_Read(benchmark::State& state)
{
    std::vector<char> scratch(kScratchBytes);
    int records = 0;
    // The stream is written once, before timing starts. Each iteration then reads it from the
    // start with a fresh reader, for exactly the number of records written.
    const size_t size = WriteStream<Writer>(scratch, records);
    for (auto _ : state) {
        Reader reader(scratch.data(), size);
        for (int i = 0; i < records; ++i) {
            ReadRecord(reader);
        }
        if (reader.GetErrorCount() != 0) {
            state.SkipWithError("read errors");
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

void BM_Memcpy(benchmark::State& state)
{
    std::vector<char> source(kStreamBytes, 'x');
    std::vector<char> target(kStreamBytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), kStreamBytes);
        // ClobberMemory stops the copy into `target` from being removed as unused.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kStreamBytes));
}

// 100 000 lines of eight tokens each, in 100 scripts.
std::string MakeImage()
{
    GxOvin ovin;
    for (int s = 0; s < 100; ++s) {
        auto script = std::make_unique<GxOvinScript>(&ovin);
        // The names run from "script00" to "script99", one digit each from s / 10 and s % 10.
        script->m_ScriptName = u"script" + std::u16string(1, u'0' + s / 10) + std::u16string(1, u'0' + s % 10);
        script->m_Lines.resize(1000);
        for (GxOvinScriptStep& line : script->m_Lines) {
            for (int t = 0; t < 8; ++t) {
                GxOvinToken& token = line.m_Tokens.emplace_back();
                // Odd positions are ints. Even positions are variables that also carry the string
                // "flag_value".
                token.SetType(t % 2 ? TOKEN_INT : TOKEN_VARIABLE);
                token.m_Int = t;
                if (t % 2 == 0) {
                    token.SetStr(u"flag_value");
                }
            }
        }
        ovin.AddScript(std::move(script));
    }
    std::vector<char> scratch(kScratchBytes);
    FILE* file = fmemopen(scratch.data(), scratch.size(), "wb");
    GxContentBinaryWriter writer(file);
    ovin.SaveImage(writer);
    const size_t size = ftell(file);
    std::fclose(file);
    // Only the written bytes are copied out, so the 64 MiB scratch is freed on return.
    return std::string(scratch.data(), size);
}

void BM_LoadImage100kLines(benchmark::State& state)
{
    const std::string image = MakeImage();
    for (auto _ : state) {
        // A fresh GxOvin each iteration makes every load start from empty.
        GxOvin ovin;
        GxContentBinaryReader reader(image.data(), image.size());
        if (!ovin.LoadImage(reader)) {
            state.SkipWithError("load failed");
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}

} // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write<GxContentBinaryWriter>)->Unit(benchmark::kMillisecond);
// Each reader is paired with the writer of the same form, because it reads that writer's output.
BENCHMARK(BM_Read<GxContentBinaryWriter, GxContentBinaryReader>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write<GxContentTextWriter>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read<GxContentTextWriter, GxContentTextReader>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadImage100kLines)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
