// The script VM against Lua 5.4 on the same loops, written with labels and
// jumps in the script language and with while loops in Lua: one of integer
// arithmetic, comparisons, text concatenation and array element updates,
// and one that calls a subroutine with an argument and a result on every
// iteration (gosub and return against a Lua function).
// Lua runs as the lua5.4 interpreter (installed by scripts/bench-lua.sh);
// its own clock (processor time) times the loop, so process start-up is not
// counted. The program prints the ratio of the two processor times, so a
// busy machine does not skew it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "GxZdvCompiler.h"
#include "data/GxContentBinaryReader.h"
#include "script/GxOvinBuiltinEx.h"
#include "script/GxOvinEx.h"
#include "script/GxOvinWorker.h"

namespace fs = std::filesystem;

namespace {

constexpr int kIterations = 20000;

constexpr const char* kScript = R"(# STATIC INGAME $i = 0
# STATIC INGAME $n = 0
# STATIC INGAME $sum = 0
# STATIC INGAME $s = ""
# STATIC INGAME $a[16]
*BENCH
# $n = int($_)
# $i = 0
# $sum = 0
# $s = ""
*@loop
# $sum += $i * 3 % 7
# IF ($sum > 1000) { $sum -= 1000 }
# $s := "x"
# IF (strlen($s) > 32) { $s = "" }
# $a[($i % 16)] += $i
# $i += 1
# jumpif($i < $n, "@loop", "")
# return($sum)
*CALLS
# $n = int($_)
# $i = 0
# $sum = 0
*@next
# gosub("@twice", $i)
# $sum += result()
# IF ($sum > 100000) { $sum -= 100000 }
# $i += 1
# jumpif($i < $n, "@next", "")
# return($sum)
*@twice
# return($_ * 2 + 1)
)";

constexpr const char* kLua = R"(local n = tonumber(arg[1])
local function loop()
  local i, sum, s = 0, 0, ""
  local a = {}
  for k = 0, 15 do a[k] = 0 end
  while true do
    sum = sum + i * 3 % 7
    if sum > 1000 then sum = sum - 1000 end
    s = s .. "x"
    if #s > 32 then s = "" end
    local k = i % 16
    a[k] = a[k] + i
    i = i + 1
    if not (i < n) then break end
  end
  return sum
end
local function twice(x)
  return x * 2 + 1
end
local function calls()
  local i, sum = 0, 0
  while true do
    sum = sum + twice(i)
    if sum > 100000 then sum = sum - 100000 end
    i = i + 1
    if not (i < n) then break end
  end
  return sum
end
local body = arg[2] == "CALLS" and calls or loop
local t0 = os.clock()
local sum = body()
io.write(string.format("%.9f %d\n", os.clock() - t0, sum))
)";

class BenchScript {
public:
    BenchScript()
    {
        char pattern[] = "/tmp/gxbench-ovin-XXXXXX";
        m_Folder = mkdtemp(pattern);
        fs::create_directories(m_Folder / "scripts");
        std::ofstream(m_Folder / "scripts/bench.txt") << kScript;
        std::ofstream(m_Folder / "bench.lua") << kLua;
        GxZdvRunOptions options;
        options.scriptsFolder = (m_Folder / "scripts").string();
        options.bincodeFolder = (m_Folder / "bincode").string();
        GxZdvDiagnostics diagnostics;
        if (!GxZdvCompileFolder(options, diagnostics)) {
            std::fputs(diagnostics.Format().c_str(), stderr);
            return;
        }
        std::ifstream in(m_Folder / "bincode/ovincode.zar", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        GxContentBinaryReader reader(bytes.data(), bytes.size());
        m_Ready = m_Ovin.LoadImage(reader);
        m_Ovin.InitExternVariables();
        m_Worker.InitVariables();
    }
    ~BenchScript() { fs::remove_all(m_Folder); }

    // One run of the loop at `label`; the final sum.
    int64_t RunOnce(std::u16string_view label, int iterations)
    {
        const GxOvinVariable count = GxOvinVariable::FromInt(iterations);
        m_Worker.Start(label, &count);
        while (m_Worker.Run(&m_Builtins)) {
        }
        return m_Worker.m_Result.GetInt64();
    }

    // Seconds Lua takes for the loop of the same name, or a negative value
    // without lua5.4.
    double LuaSeconds(std::string_view loop, int iterations, int64_t& sum) const
    {
        const std::string command = "lua5.4 " + (m_Folder / "bench.lua").string() + " " +
                                    std::to_string(iterations) + " " + std::string(loop) + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        double seconds = -1.0;
        long long luaSum = 0;
        if (pipe && std::fscanf(pipe, "%lf %lld", &seconds, &luaSum) != 2) {
            seconds = -1.0;
        }
        if (pipe) {
            pclose(pipe);
        }
        sum = luaSum;
        return seconds;
    }

    bool IsReady() const { return m_Ready; }

private:
    fs::path m_Folder;
    GxOvinEx m_Ovin;
    GxOvinWorker m_Worker{&m_Ovin, u"MAIN_WORKER"};
    GxOvinBuiltinEx m_Builtins{GxOvinSystemContext{false, u"", nullptr, 1}};
    bool m_Ready = false;
};

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

BenchScript& Script()
{
    static BenchScript script;
    return script;
}

struct Loop {
    const char* name;
    std::u16string_view label;
};

constexpr Loop kLoops[] = {{"BENCH", u"BENCH"}, {"CALLS", u"CALLS"}};

void BM_Ovin(benchmark::State& state, const Loop& loop)
{
    if (!Script().IsReady()) {
        state.SkipWithError("the benchmark script did not compile");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(Script().RunOnce(loop.label, kIterations));
    }
    state.SetItemsProcessed(state.iterations() * kIterations);
}
BENCHMARK_CAPTURE(BM_Ovin, loop, kLoops[0])->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ovin, calls, kLoops[1])->Unit(benchmark::kMillisecond);

void BM_Lua(benchmark::State& state, const Loop& loop)
{
    for (auto _ : state) {
        int64_t sum = 0;
        const double seconds = Script().LuaSeconds(loop.name, kIterations, sum);
        if (seconds < 0) {
            state.SkipWithError("lua5.4 is not installed (run scripts/bench-lua.sh)");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * kIterations);
}
BENCHMARK_CAPTURE(BM_Lua, loop, kLoops[0])->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Lua, calls, kLoops[1])->UseManualTime()->Unit(benchmark::kMillisecond);

// Both forms of each loop a few more times, timed the same way; the best
// time of each gives the ratio, and the sums show that they computed the
// same thing.
void PrintRatio(const Loop& loop)
{
    constexpr int kRuns = 5;
    BenchScript& script = Script();
    double lua = -1.0;
    double ovin = -1.0;
    int64_t luaSum = 0;
    int64_t ovinSum = 0;
    for (int run = 0; run < kRuns; ++run) {
        const double luaRun = script.LuaSeconds(loop.name, kIterations, luaSum);
        const double start = ThreadSeconds();
        ovinSum = script.RunOnce(loop.label, kIterations);
        const double ovinRun = ThreadSeconds() - start;
        lua = lua < 0 || (luaRun >= 0 && luaRun < lua) ? luaRun : lua;
        ovin = ovin < 0 || ovinRun < ovin ? ovinRun : ovin;
    }
    if (lua <= 0) {
        std::printf("%s: ovin %.3f ms for %d iterations; lua5.4 not available\n", loop.name, ovin * 1e3,
                    kIterations);
        return;
    }
    std::printf("%s: ovin %.3f ms, lua %.3f ms, ratio %.2f (sums %lld / %lld)\n", loop.name, ovin * 1e3, lua * 1e3,
                ovin / lua, static_cast<long long>(ovinSum), static_cast<long long>(luaSum));
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const Loop& loop : kLoops) {
        PrintRatio(loop);
    }
    return 0;
}
