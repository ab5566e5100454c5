/*
 * A script source is compiled into the game folder's image and run by the main worker with the
 * adventure builtin groups but no screens. LoadScript must come first: it creates the runtime over
 * the fixture's task manager, points the main worker's user state at `m_State`, and registers the
 * sound, choice list, wait and unlock groups with the fixture's config, empty scene slot and
 * databases. After that, RunFrom starts the worker at a label and runs it to its end. The helpers
 * for settings and sound files only write files or load settings that the builtins read.
 */
#include "GxAvgBuiltinFixture.h"

#include "GxZdvCompiler.h"
#include "base/GxString.h"
#include "seq/GxAvgBuiltins.h"
#include "sound/GxSoundTestFiles.h"
#include "sound/GxTestSoundClock.h"

void GxAvgBuiltinTest::SetSoundClock(uint32_t ms)
{
    GxTestSoundClock::Set(ms);
}

void GxAvgBuiltinTest::LoadScript(const std::string& source)
{
    WriteFile("scripts/main.txt", source);
    GxZdvRunOptions options;
    options.scriptsFolder = "scripts";
    options.bincodeFolder = "bincode";
    GxZdvDiagnostics diagnostics;
    ASSERT_TRUE(GxZdvCompileFolder(options, diagnostics)) << diagnostics.Format();
    // Each load makes a fresh runtime, so state from an earlier LoadScript's engine does not carry
    // over.
    m_Runtime = std::make_unique<GxOvinRuntime>(GxOvinSystemContext{false, u"", &m_Manage, 1});
    ASSERT_TRUE(m_Runtime->LoadCompiledImage());
    // The builtins reach the game data (`m_Game`, part of `m_State`) through this user state.
    m_Runtime->GetMainWorker().SetUserState(&m_State);
    GxOvinBuiltinTable& table = m_Runtime->GetBuiltins().GetHandlers();
    GxRegisterAvgSoundBuiltins(table, m_Config);
    GxRegisterAvgChoiceListBuiltins(table);
    GxRegisterAvgWaitBuiltins(table, m_NoScene);
    GxRegisterAvgUnlockBuiltins(table, m_Databases);
    // This "sel" only fills `m_Game`'s choice list through GxAvgPrepareSelection and reports
    // success; nothing shows the choices.
    table.Register(u"sel", [this](GxOvinBuiltinCall& call) {
        GxAvgPrepareSelection(call, m_Game);
        return true;
    });
}

bool GxAvgBuiltinTest::RunFrom(std::u16string_view label)
{
    GxOvinEx& ovin = m_Runtime->GetOvin();
    GxOvinWorkerEx& worker = m_Runtime->GetMainWorker();
    // The flag is cleared before each run so a stop left from an earlier run does not count
    // against this one.
    ovin.m_ErrorStop = false;
    if (!worker.Start(label, nullptr)) {
        ADD_FAILURE() << "no label " << GxUtf16ToUtf8(label);
        return false;
    }
    // Run is called at most 1000 times; a script still running after that makes RunFrom return
    // false through IsRunning.
    for (int step = 0; step < 1000 && worker.Run(&m_Runtime->GetBuiltins()); ++step) {
    }
    return !ovin.m_ErrorStop && !worker.IsRunning();
}

void GxAvgBuiltinTest::SetDeveloperSwitches(const std::string& lines)
{
    WriteFile("setting.ini", lines);
    // The ASSERT only returns from this helper, so callers should check for fatal failures.
    ASSERT_TRUE(m_Config.LoadSetting());
}

void GxAvgBuiltinTest::WriteSound(const std::string& name, uint32_t frames, int16_t value)
{
    // Two samples per frame for the 2-channel 16-bit 44100 Hz format: 100 frames give 200 samples,
    // each `value`.
    WriteFile(name, GxTestWav(GxSoundFormatPcm(2, 44100, 16),
                              GxTestBytes(std::vector<int16_t>(static_cast<size_t>(frames) * 2, value))));
}
