// The adventure screen on a core with the headless device (llvmpipe), as a
// player meets it: from a click on a shown text line to the first revealed
// character of the next line, in frames and processor time. The game folder
// is made here: a message window, and a script of a thousand text lines.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GxZdvCompiler.h"
#include "app/GxCore.h"
#include "app/GxFrameClock.h"
#include "base/GxLog.h"
#include "data/GxFileSystem.h"
#include "gfx/GxGraphicsCoreDisplay.h"
#include "gfx/GxPngCodec.h"
#include "platform/GxScriptedEventSource.h"
#include "platform/GxPlatformFile.h"
#include "seq/GxAvgMainNames.h"
#include "seq/GxSeqAvgMain.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIMessageWindowFx.h"

namespace {

constexpr int kLines = 1000;

void Write(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string SolidPng(uint32_t color, int width, int height)
{
    const std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, color);
    std::vector<uint8_t> png;
    EncodePng(pixels.data(), static_cast<uint32_t>(width), static_cast<uint32_t>(height), png);
    return std::string(png.begin(), png.end());
}

double ProcessSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A game folder in a fresh temporary directory, entered for the run.
class Game {
public:
    Game()
    {
        m_Folder = std::filesystem::temp_directory_path() / ("gxbench-adventure-" + std::to_string(getpid()));
        std::filesystem::remove_all(m_Folder);
        const std::string utf8 = "\xEF\xBB\xBF";
        Write(m_Folder / "system/sysconf.ini", "APP_TITLE=BenchAdventure\nSAVE_TO_MYDOCUMENTS=0\nAPP_SAVEDIR=save\n");
        Write(m_Folder / "data/db_uimodule.txt",
              utf8 + "#ID\tUIType\tModuleName\tImageSetName\tImageName\tWidth\tHeight\tClientLeft\tClientTop\t"
                     "ClientWidth\tClientHeight\tShapeType\tFontIndex\tAnimeSpeed\r\n"
                     "1\t9\ttip_msgwindow\tcg/ui/\twin\t0\t0\t40\t30\t900\t150\t0\t3\t0\r\n");
        Write(m_Folder / "data/db_uilayout.txt",
              utf8 + "#ID\tParentName\tParentIndex\tModuleName\tTaskName\tTaskIndex\tCreate\tVisible\tEnabled\tLeft\t"
                     "Top\tOrderZ\tGroupID\tText\tLabel\tValue\tMin\tMax\tAutoHelpTime\tDescript\r\n"
                     "1\t$UI:SeqAvgMain\t0\ttip_msgwindow\t$MESWIN:SeqAvgMain\t-1\t1\t1\t1\t12\t560\t9000\t0\t\t\t0\t0\t"
                     "0\t-1\t\r\n");
        Write(m_Folder / "cg/ui/win.png", SolidPng(0xC0202040, 1000, 200));
        std::string script = "*START\n# fin(0)\n";
        for (int i = 0; i < kLines; ++i) {
            script += "アリス「吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。」\n";
        }
        Write(m_Folder / "scripts/main.txt", script);
        m_Previous = std::filesystem::current_path();
        std::filesystem::current_path(m_Folder);
        GxZdvRunOptions options;
        options.scriptsFolder = "scripts";
        options.bincodeFolder = "bincode";
        GxZdvDiagnostics diagnostics;
        m_Compiled = GxZdvCompileFolder(options, diagnostics);
    }
    ~Game()
    {
        std::filesystem::current_path(m_Previous);
        std::filesystem::remove_all(m_Folder);
    }
    bool IsCompiled() const { return m_Compiled; }

private:
    std::filesystem::path m_Folder;
    std::filesystem::path m_Previous;
    bool m_Compiled = false;
};

void BM_ClickToFirstCharacter(benchmark::State& state)
{
    Game game;
    const GxLogSession log;
    GxFileSystem files;
    GxManualFrameClock clock;
    GxCoreOptions options;
    options.headless = true;
    options.clock = &clock;
    options.randomSeed = 1;
    options.startLabel = u"START";
    GxCore core(std::make_unique<GxGraphicsCoreDisplay>(), options);
    if (!game.IsCompiled() || !core.Startup()) {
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
        const double start = ProcessSeconds();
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
        seconds += ProcessSeconds() - start;
        ++clicks;
    }
    state.counters["frames_per_click"] = static_cast<double>(frames) / static_cast<double>(clicks);
    state.counters["cpu_ms_per_click"] = seconds * 1000.0 / static_cast<double>(clicks);
    core.Shutdown();
}
BENCHMARK(BM_ClickToFirstCharacter)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
