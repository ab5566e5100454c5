// Saving and loading a whole game on a core with the headless device, as the
// save and load screens do: a scene of twenty character layers over a
// background, a 200-entry backlog and 500 saved script variables. Saving
// writes the game file and its thumbnail; loading checks the file and
// rebuilds the scene, the script state and the sounds. The file's size is
// reported beside the times.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GxBenchGame.h"
#include "app/GxCore.h"
#include "app/GxFrameClock.h"
#include "base/GxLog.h"
#include "data/GxFileSystem.h"
#include "data/GxUserState.h"
#include "game/GxGameDataFile.h"
#include "gfx/GxGraphicsCoreDisplay.h"
#include "platform/GxScriptedEventSource.h"
#include "seq/GxSaveThumbnail.h"

namespace {

constexpr int kCharacters = 20;
constexpr int kBacklog = 200;
constexpr int kVariables = 500;

// Writes the game into the bench folder and compiles it. The three table rows are passed as they
// stand. The result is whether compilation succeeded.
bool MakeGame(const GxBenchGame& game)
{
    game.WriteAdventureGame(
        "BenchSaveData",
        "2\t11\ttip_namewindow\tcg/ui/\tname\t0\t0\t0\t0\t0\t0\t0\t2\t0\r\n"
        "3\t21\tbtn_select0\tui_bench\tchoice\t0\t0\t0\t0\t0\t0\t0\t2\t0\r\n",
        "2\t$UI:SeqAvgMain\t0\ttip_namewindow\t$NAMEWIN:SeqAvgMain\t-1\t1\t0\t1\t40\t520\t9010\t0\t\t\t0\t0\t0\t-1\t\r\n");
    std::string characters = "#ID\tCharName\tSubLayerNum\tStandPath\tNCProjFileName\tVoicePath\tVoiceVolumeID\tComment\r\n";
    std::string script = "*START\n";
    for (int i = 0; i < kVariables; ++i) {
        // Each variable is declared GLOBAL INGAME with the value i * 7; for example, $v3 = 21.
        script += "# GLOBAL INGAME $v" + std::to_string(i) + " = " + std::to_string(i * 7) + "\n";
    }
    script += "# fin(0)\n# bg(\"sky\", 0)\n";
    // Characters are numbered from 1, named C1 to C20. Each gets a row in the character table and
    // a script line placing the figure at i * 45, so C20 is at 900.
    for (int i = 1; i <= kCharacters; ++i) {
        const std::string name = std::string("C").append(std::to_string(i));
        characters += std::to_string(i) + "\t" + name + "\t0\tcg/stand/\t\tvoices/\t0\t\r\n";
        script += "# " + name + "(\"figure\", " + std::to_string(i * 45) + ")\n";
    }
    // The script ends on one spoken line, after the background and all twenty figures.
    script += "アリス「吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。」\n";
    // A UTF-8 byte order mark is prepended to the character table.
    game.Write("data/db_avgchar.txt", "\xEF\xBB\xBF" + characters);
    game.Write("cg/ui/name.png", GxBenchSolidPng(0xFF404080, 200, 40));
    game.Write("cg/bg/sky.png", GxBenchSolidPng(0xFF4060A0, 1024, 768));
    game.Write("cg/stand/figure.png", GxBenchSolidPng(0xFFE0B090, 200, 600));
    game.Write("scripts/main.txt", script);
    return game.Compile();
}

void FillBacklog(GxUserData& data)
{
    for (int i = 0; i < kBacklog; ++i) {
        GxMessageLogElement entry;
        entry.m_Name = u"アリス";
        entry.m_Message = u"吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。";
        // Voice names cycle through voices/alice_0 to voices/alice_9 with i % 10.
        entry.m_Voices[0].m_VoiceFileName = u"voices/alice_" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
        // The second argument is kBacklog, the same count as the number of entries added.
        data.AddMessageLog(entry, kBacklog);
    }
}

// The core with its scene built and the line on show.
class SavedGame {
public:
    // m_Made can be initialised from MakeGame(m_Game) because m_Game is declared before m_Made and
    // so is constructed first.
    SavedGame() : m_Made(MakeGame(m_Game))
    {
        m_Options.headless = true;
        m_Options.clock = &m_Clock;
        m_Options.randomSeed = 1;
        m_Options.startLabel = u"START";
        m_Core = std::make_unique<GxCore>(std::make_unique<GxGraphicsCoreDisplay>(), m_Options);
        // Startup is attempted only when the game compiled.
        m_Started = m_Made && m_Core->Startup();
        if (m_Started) {
            // Ten frames run the script so the scene is built before the backlog is filled.
            for (int frame = 0; frame < 10; ++frame) {
                m_Core->RunFrame(m_Events);
            }
            FillBacklog(m_Core->GetUserState().data);
        }
    }
    ~SavedGame()
    {
        // Shutdown runs only after a Startup that succeeded.
        if (m_Started) {
            m_Core->Shutdown();
        }
    }

    bool IsReady() const { return m_Started; }
    GxGame& Game() { return m_Core->GetGame(); }

private:
    GxBenchGame m_Game{"savedata"};
    bool m_Made;
    // The log session, file system and clock are declared before m_Core. They are therefore
    // destroyed after it, and the core can use them until it is gone.
    const GxLogSession m_Log;
    GxFileSystem m_Files;
    GxManualFrameClock m_Clock;
    GxCoreOptions m_Options;
    std::unique_ptr<GxCore> m_Core;
    GxScriptedEventSource m_Events;
    bool m_Started = false;
};

void BM_SaveGame(benchmark::State& state)
{
    // Each benchmark builds its own game, outside the timed loop.
    SavedGame game;
    // The thumbnail is captured once, before the loop, so each iteration times only the save and
    // the thumbnail write.
    if (!game.IsReady() || !GxCaptureSaveThumbnail(game.Game())) {
        state.SkipWithError("the game or its thumbnail could not be made");
        return;
    }
    for (auto _ : state) {
        // Every iteration overwrites the same two files, relative to the current folder.
        if (!GxSaveGameData(game.Game(), u"save/gamedata001.gd") || !GxWriteSaveThumbnail(game.Game(), u"save/thumb001.png")) {
            state.SkipWithError("the save failed");
            return;
        }
    }
    // The sizes are read after the loop, so they come from the last save.
    state.counters["game_bytes"] = static_cast<double>(std::filesystem::file_size("save/gamedata001.gd"));
    state.counters["thumbnail_bytes"] = static_cast<double>(std::filesystem::file_size("save/thumb001.png"));
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state)
{
    SavedGame game;
    // One save before the loop provides the file. Every iteration then loads that same file into
    // the same game.
    if (!game.IsReady() || !GxSaveGameData(game.Game(), u"save/gamedata001.gd")) {
        state.SkipWithError("the game could not be saved");
        return;
    }
    for (auto _ : state) {
        std::u16string reason;
        if (!GxLoadGameData(game.Game(), u"save/gamedata001.gd", reason)) {
            state.SkipWithError("the load failed");
            return;
        }
    }
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
