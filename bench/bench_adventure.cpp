// The adventure screen on a core with the headless device (llvmpipe), as a
// player meets it: from a click on a shown text line to the first revealed
// character of the next line, in frames and processor time.
#include <benchmark/benchmark.h>

#include <memory>

#include "GxBenchGame.h"
#include "app/GxCore.h"
#include "app/GxFrameClock.h"
#include "base/GxLog.h"
#include "data/GxFileSystem.h"
#include "game/GxAvgMainNames.h"
#include "gfx/GxGraphicsCoreDisplay.h"
#include "platform/GxScriptedEventSource.h"
#include "seq/GxSeqAvgMain.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIMessageWindowFx.h"

namespace {

constexpr int kLines = 1000;

// A message window, and a script of a thousand text lines.
bool MakeGame(const GxBenchGame& game)
{
    game.WriteAdventureGame("BenchAdventure");
    std::string script = "*START\n# fin(0)\n";
    for (int i = 0; i < kLines; ++i) {
        script += "アリス「吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。」\n";
    }
    game.Write("scripts/main.txt", script);
    return game.Compile();
}

void BM_ClickToFirstCharacter(benchmark::State& state)
{
    GxBenchGame game("adventure");
    const bool made = MakeGame(game);
    const GxLogSession log;
    GxFileSystem files;
    GxManualFrameClock clock;
    GxCoreOptions options;
    options.headless = true;
    options.clock = &clock;
    options.randomSeed = 1;
    options.startLabel = u"START";
    GxCore core(std::make_unique<GxGraphicsCoreDisplay>(), options);
    if (!made || !core.Startup()) {
        state.SkipWithError("the game folder or the core could not be made");
        return;
    }
    auto* screen = dynamic_cast<GxSeqAvgMain*>(core.GetTaskManage()->FindTask(GxAvgMainNames::kSequence));
    GxTaskUIMessageWindowFx* window = screen ? screen->MessageWindow() : nullptr;
    if (!window) {
        state.SkipWithError("no message window");
        return;
    }
    GxScriptedEventSource events;
    int64_t frames = 0;
    double seconds = 0.0;
    int64_t clicks = 0;
    for (auto _ : state) {
        // The line on show, revealed in full and waiting for the player.
        while (!window->IsClickWaiting()) {
            window->RevealAll(false, false);
            core.RunFrame(events);
        }
        const double start = GxBenchProcessSeconds();
        const int64_t frame = core.GetFrameCount() + 1;
        GxScriptedEvent press;
        press.frame = frame;
        press.kind = GxScriptedEvent::Kind::ButtonDown;
        press.x = 512.0f;
        press.y = 300.0f;
        GxScriptedEvent release = press;
        release.frame = frame + 1;
        release.kind = GxScriptedEvent::Kind::ButtonUp;
        events.Add(press);
        events.Add(release);
        do {
            core.RunFrame(events);
            ++frames;
        } while (window->GetShowCharCount() == 0 || window->IsClickWaiting());
        seconds += GxBenchProcessSeconds() - start;
        ++clicks;
    }
    state.counters["frames_per_click"] = static_cast<double>(frames) / static_cast<double>(clicks);
    state.counters["cpu_ms_per_click"] = seconds * 1000.0 / static_cast<double>(clicks);
    core.Shutdown();
}
BENCHMARK(BM_ClickToFirstCharacter)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
