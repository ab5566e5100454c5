/*
 * Runs the game's lifetime around one global core. Startup loads the system config, claims the
 * single instance, prepares the save folder and logs, makes the window and graphics, and then
 * brings up input, sound, movies, scripts, databases, fonts, scenes, user files and sequences, in
 * that order. Run calls RunFrame until a quit is requested. Each pass applies a pending sequence
 * change, polls platform events, updates sound and movies and steps the tasks through StepFrame.
 * Shutdown tears everything down in a fixed order, saving user files and window placement, while
 * the sound and file-cache timers (and the calendar, with an injected clock) read the frame clock.
 */
#include "app/GxCore.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "base/GxLocalTime.h"
#include "base/GxLog.h"
#include "base/GxRandom.h"
#include "data/GxDatabases.h"
#include "data/GxFile.h"
#include "data/GxFileCache.h"
#include "data/GxPaths.h"
#include "data/GxSaveFolder.h"
#include "data/GxSystemConfig.h"
#include "data/GxWindowPlacementFile.h"
#include "game/GxGameReset.h"
#include "gfx/GxCoreDisplay.h"
#include "gfx/GxFonts.h"
#include "movie/GxMovie.h"
#include "platform/GxEventSource.h"
#include "platform/GxInputCodes.h"
#include "platform/GxPlatformClock.h"
#include "platform/GxPlatformDisplayLoss.h"
#include "platform/GxPlatformEvents.h"
#include "scene/GxNcSceneContent.h"
#include "script/GxOvinLoader.h"
#include "script/GxOvinRuntime.h"
#include "seq/GxSeqRegistration.h"
#include "seq/GxSeqSystem.h"
#include "seq/GxUserFiles.h"
#include "sound/GxSound.h"
#include "sound/GxSoundClock.h"
#include "task/GxSequenceNames.h"
#include "task/GxSequenceRegistry.h"
#include "task/GxTaskBase.h"
#include "task/GxTaskManage.h"
#include "task/GxThreadManage.h"

namespace {

// Set by the constructor and cleared by the destructor only when it still points at that core, so
// a second core constructed later replaces the first here; CoreClockMs and GxGetCore read it.
GxCore* g_Core = nullptr;

// Display screen-mode values, distinct from the player's 0/1 setting below; LoadUserFiles and
// ToggleFullScreen translate between the two.
constexpr int kWindowedMode = 0;
constexpr int kFullScreenMode = 2;
// The player's screen-mode setting: 0 a window, 1 full screen.
constexpr int kWindowSetting = 0;
constexpr int kFullScreenSetting = 1;
// UpdateCaption cuts longer captions to this many characters.
constexpr size_t kMaxCaptionChars = 255;

// Sound fades and one-shot timing follow the frames, not the wall clock, so
// a fixed-step run sounds and saves the same every time.
uint32_t CoreClockMs()
{
    // With no live core it falls back to platform milliseconds; the microsecond clock is divided
    // by 1000 and cut to 32 bits, so it wraps after about 49.7 days of clock time.
    return g_Core ? static_cast<uint32_t>(g_Core->GetFrameClock().PeekUs() / 1000) : GxPlatformNowMilliseconds();
}

// A run on its own clock starts at noon on 1 April 2026 and its calendar
// moves with its frames, whatever the day and the time zone.
std::tm FrameCalendarTime()
{
    constexpr std::time_t kStart = 1775044800;
    // Only whole seconds are added: a clock at 90500 ms gives kStart + 90.
    const std::time_t now = kStart + static_cast<std::time_t>(CoreClockMs() / 1000);
    std::tm fields{};
    gmtime_r(&now, &fields);
    return fields;
}

}  // namespace

GxCore* GxGetCore()
{
    return g_Core;
}

// The movie clock reads m_Clock through the captured this only when called; m_Clock binds to
// options.clock when one is given, otherwise to the core's own m_SystemClock, and m_FrameTimer
// runs on whichever was chosen.
GxCore::GxCore(std::unique_ptr<GxCoreDisplay> display, GxCoreOptions options)
    : m_Display(std::move(display)),
      m_Movie(&m_Sound.Mixer(), GxMovieClock{[this] { return m_Clock.PeekUs(); }, options.clock == nullptr,
                                              options.clock != nullptr}),
      m_Options(options),
      m_Clock(options.clock ? *options.clock : static_cast<GxFrameClock&>(m_SystemClock)),
      m_FrameTimer(m_Clock)
{
    // Registered globally and routing logs to m_LogFiles before any other step can log.
    g_Core = this;
    GxSetLogSink(&m_LogFiles);
}

GxCore::~GxCore()
{
    // The task manager, which was given this core, is destroyed first while the rest of the core
    // is still alive.
    m_TaskManage.reset();
    if (g_Core == this) {
        g_Core = nullptr;
    }

}

// Returns false only when another instance holds the title or the install path is too long; a
// window or graphics failure still returns true with m_QuitRequested set, so Run exits at once.
bool GxCore::Startup()
{
    m_SystemConfig = std::make_unique<GxSystemConfig>();
    m_SystemConfig->LoadSystemConfig();
    m_SystemConfig->LoadSetting();
    const std::u16string& title = m_SystemConfig->GetAppTitle();
    // The instance lock is keyed on the app title, so the config must be loaded first.
    if (!m_SingleInstance.Acquire(title)) {
        return RefuseStart(u"既に起動中です");
    }
    if (!CheckInstallPath()) {
        return false;
    }
    m_WindowTitle = title;
    // Timers are pointed at the frame clock before sound, the file cache and the scripts start.
    UseFrameClockForTimers();
    PrepareSaveFolderAndLogs();
    // Draw rate and update rate both start at 60 per second; F5 to F7 change only the target rate
    // later.
    m_FrameTimer.SetTargetFps(60);
    m_FrameTimer.SetUpdateRate(60);
    m_TaskManage = std::make_unique<GxTaskManage>(this);
    m_TaskManage->SetSystemConfig(m_SystemConfig.get());
    m_ThreadManage = std::make_unique<GxThreadManage>();
    // Bank 0 is the one drawn each frame; CaptureScene switches to bank 1 only for its own
    // duration.
    m_RenderBank = 0;

    // A window or device that cannot be made ends the run through the normal
    // quit path, so shutdown still runs in order.
    m_WindowCreated = m_Display->CreateWindow(m_WindowTitle, kGxVirtualWidth, kGxVirtualHeight, m_Options.headless);
    // RestoreWindowPlacement checks m_WindowCreated itself, so it does nothing after a failed
    // window.
    RestoreWindowPlacement();
    if (!m_WindowCreated || !m_Display->InitializeGraphics()) {
        m_DisplayFailed = true;
        m_QuitRequested = true;
    }
    m_Display->ClearBackBuffer(kInitialClearColor);
    InitializeInput();
    m_Sound.Start();
    MovieInit();
    LoadGameContent();
    // With notices in a dialog, this needs the sequences that LoadGameContent has just created.
    TellSaveFolderNotice();
    m_Initialized = true;
    return true;
}

// Drawn with the game's own fonts in its own dialog: a desktop's message box
// cannot be relied on to draw Japanese.
void GxCore::TellSaveFolderNotice()
{
    if (m_SaveFolderNotice.empty()) {
        return;
    }
    // Falls back to a plain message box when dialogs are off, no sequence system is found, or
    // ShowNotice declines.
    GxSeqSystem* system = m_Options.noticesInDialog ? GxFindSeqSystem(*m_TaskManage) : nullptr;
    if (!system || !system->ShowNotice(m_SaveFolderNotice)) {
        ShowMessage(m_WindowTitle, u"%s", m_SaveFolderNotice);
    }
}

bool GxCore::CheckInstallPath()
{
    // A path of exactly kMaxInstallPathChars characters still passes; one more character is
    // refused.
    if (GetInstallFolder().size() <= kMaxInstallPathChars) {
        return true;
    }
    return RefuseStart(GxFormatText(
        u"インストール先のパスが長すぎます。\nお手数ですがもっと階層の浅いフォルダにインストールしてみてください。\n"
        u"(インストール可能なパス最大長は%d文字です)",
        kMaxInstallPathChars + 1));
}

bool GxCore::RefuseStart(std::u16string message)
{
    m_StartupFailure = std::move(message);
    ShowMessage(m_SystemConfig->GetAppTitle(), u"%s", m_StartupFailure);
    return false;
}

void GxCore::PrepareSaveFolderAndLogs()
{
    // GxPrepareSaveFolder may fill m_SaveFolderNotice, which is shown after content loads; an
    // empty m_SaveFolder turns off placement files and the save at shutdown.
    m_SaveFolder = GxPrepareSaveFolder(*m_SystemConfig, m_SaveFolderNotice);
    GxSetUpLogs(m_LogFiles, m_SaveFolder, m_SystemConfig->GetCleanErrorLog());
}

std::u16string GxCore::WindowPlacementPath() const
{
    // An empty save folder yields an empty path, which both restore and save treat as no file.
    return m_SaveFolder.empty() ? std::u16string() : m_SaveFolder + std::u16string(kGxWindowPlacementFileName);
}

void GxCore::RestoreWindowPlacement()
{
    GxWindowPlacement placement;
    if (m_WindowCreated && !WindowPlacementPath().empty() && GxLoadWindowPlacement(WindowPlacementPath(), placement)) {
        m_Display->RestoreWindowPlacement(placement);
    }
}

void GxCore::SaveWindowPlacement()
{
    GxWindowPlacement placement;
    // Only a failed write is logged; a missing path or a display that reports no placement skips
    // silently.
    if (!WindowPlacementPath().empty() && m_Display->GetWindowPlacement(placement) &&
        !GxSaveWindowPlacement(WindowPlacementPath(), placement)) {
        ErrorLog(u"%s を書き込めませんでした\n", WindowPlacementPath());
    }
}

void GxCore::InitializeInput()
{
    m_KeyAssignments.Load(u"key.ini", true);
    m_Controllers.Open();
}

void GxCore::LoadGameContent()
{
    // CreateScriptEngine runs before user files and sequences because both use m_Game, which it
    // creates.
    SetSkipSlightError(m_SystemConfig->GetSkipSlightError());
    CompileScriptsIfEnabled(*m_SystemConfig);
    CreateScriptEngine();
    GxLoadDatabases(m_Databases);
    m_Fonts.LoadDebugFonts();
    // One size per font map, read from the system config by index.
    int fontSizes[GxGDIFontMap::kMapCount];
    for (int i = 0; i < GxGDIFontMap::kMapCount; ++i) {
        fontSizes[i] = m_SystemConfig->GetFontSize(i);
    }
    m_Fonts.SetUpGDIFontMaps(fontSizes);
    m_SceneContent.Load();
    LoadUserFiles();
    // The pointer is not stored here; the task base is handed the task manager on construction.
    new GxTaskBase(m_TaskManage.get());
    CreateSequences();
    // Without a start label the boot sequence runs; with one, a new game starts straight at that
    // label.
    if (m_Options.startLabel.empty()) {
        m_TaskManage->ChangeSequenceByName(GxSequenceNames::kBoot);
    } else {
        GxStartNewGameAt(*m_Game, m_Options.startLabel);
    }
    // Seeded once content is loaded; with randomSeed set, every run gets the same sequence.
    SeedRandomGenerators();
    GxFileSetCacheEnabled(true);
}

void GxCore::UseFrameClockForTimers()
{
    // Sound follows the frames in every run, but the calendar does so only when a clock was
    // injected, so a normal run keeps the real date.
    GxSoundSetClock(CoreClockMs);
    if (m_Options.clock) {
        GxSetLocalTimeSource(FrameCalendarTime);
    }
    GxFrameClock& clock = m_Clock;
    // Captures the clock reference rather than this and, like CoreClockMs, cuts its microseconds
    // to 32-bit milliseconds.
    m_FileSystem.Cache().SetClock([&clock] { return static_cast<uint32_t>(clock.PeekUs() / 1000); });
}

void GxCore::SeedRandomGenerators()
{
    // Without a fixed seed, platform milliseconds plus Unix seconds are used, e.g. 5000 ms and
    // 1700000000 s give 1700005000.
    GxSeedRand(m_Options.randomSeed ? *m_Options.randomSeed
                                    : GxPlatformNowMilliseconds() + static_cast<uint32_t>(std::time(nullptr)));
}

void GxCore::CreateScriptEngine()
{
    // Uses the same fixed seed option as SeedRandomGenerators, or GxOvinClockSeed when none is
    // given.
    const uint64_t seed = m_Options.randomSeed ? *m_Options.randomSeed : GxOvinClockSeed();
    m_Script = std::make_unique<GxOvinRuntime>(
        GxOvinSystemContext{m_SystemConfig->IsDebugMode(), m_SaveFolder, m_TaskManage.get(), seed});
    m_Game = std::make_unique<GxGame>(
        GxSystemConfig::kChoiceCount, GxGameServices{*m_TaskManage, *m_Script, m_Databases, m_SceneContent,
                                                     m_Display->GetGraphicsSystem(), &m_Movie});
    // The sequence builtins need both the engine's handler table and the game, so they are
    // registered only after both exist.
    GxRegisterSeqBuiltins(m_Script->GetBuiltins().GetHandlers(), *m_Game);
    // A game whose image is missing or broken reports it when a script first runs.
    m_Script->LoadCompiledImage();
}

void GxCore::LoadUserFiles()
{
    GxUserState& state = m_Game->State();
    state.saveFolder = m_SaveFolder;
    GxLoadUserFiles(*m_Game);
    m_PermanentKeeper.Written(*m_Game, m_Clock.PeekUs());
    // On display loss, user files are written through this hook; Shutdown removes it before m_Game
    // is reset.
    GxPlatformSetDisplayLostWriter([this] { GxSaveUserFiles(*m_Game); });
    GxUserConfig& config = state.config;
    // A hidden window has no full screen to offer; the setting waits for a real one.
    if (config.m_ScreenMode == kFullScreenSetting && !m_Options.headless && m_Display->GetScreenMode() != kFullScreenMode &&
        !m_Display->ChangeScreenMode(kFullScreenMode)) {
        // A saved full-screen setting that cannot be applied falls back to windowed, so the stored
        // setting matches the real mode; headless runs keep the setting as it was.
        config.m_ScreenMode = kWindowSetting;
    }
}

void GxCore::CreateSequences()
{
    GxSequenceRegistry& registry = m_TaskManage->GetSequenceRegistry();
    // A registration callback in the options replaces the default set entirely.
    if (m_Options.registerSequences) {
        m_Options.registerSequences(registry, *m_Game);
    } else {
        GxRegisterSequences(registry, *m_Game);
    }
    registry.CreateSequences(*m_TaskManage);
}

void GxCore::Run(GxEventSource& events, const std::function<void(int64_t frame)>& afterFrame)
{
    // A frameLimit of zero or less means no limit; with 100, the loop stops once the frame count
    // reaches 100, after afterFrame has seen that frame.
    while (!m_QuitRequested) {
        RunFrame(events);
        if (afterFrame) {
            afterFrame(m_FrameTimer.GetFrameCount());
        }
        if (m_Options.frameLimit > 0 && m_FrameTimer.GetFrameCount() >= m_Options.frameLimit) {
            m_QuitRequested = true;
        }
    }
}

void GxCore::RunFrame(GxEventSource& events)
{
    // The sequence is compared before and after the pending change, so the keeper is told only
    // when the screen really changed.
    const GxTaskBase* screen = m_TaskManage->GetCurrentSequence();
    m_TaskManage->ApplySequenceChange();
    if (m_TaskManage->GetCurrentSequence() != screen) {
        m_PermanentKeeper.AtSafePoint(*m_Game, m_Clock.PeekUs());
    }
    // A posted close is answered at the start of the next frame, not where it was posted.
    if (m_ClosePosted) {
        m_ClosePosted = false;
        QueryClose();
    }
    // Events are stamped with the number of the frame about to run, the counter plus one.
    events.BeginFrame(m_FrameTimer.GetFrameCount() + 1, GetScreenPlacement());
    GxPlatformEvent event;
    // Polling stops as soon as an event requests quit, leaving the rest unread.
    while (!m_QuitRequested && events.Poll(event)) {
        HandleEvent(event);
    }
    // Fades and finished one-shots need no more than every fourth pass.
    if (m_PassCount % 4 == 0) {
        GxSoundUpdate();
    }
    MovieUpdateAll();
    // m_PassCount counts RunFrame passes, not update steps, so sound runs every fourth pass even
    // when a frame takes several steps.
    ++m_PassCount;
    StepFrame();
    m_PermanentKeeper.AtFrame(*m_Game, m_Clock.PeekUs());
}

void GxCore::StepFrame()
{
    m_FrameTimer.Wait();
    UpdateCaption();
    GxTaskRenderManage* lists = m_RenderLists[m_RenderBank];
    for (int step = 0; step < m_FrameTimer.GetStepCount(); ++step) {
        for (int layer = 0; layer < GxTaskRenderManage::kLayersPerBank; ++layer) {
            lists[layer].Clear();
        }
        m_TaskManage->Sweep();
        m_TaskManage->ClearStopSteps();
        m_ThreadManage->Dispatch();
        // Each step clears the layers, sweeps tasks and dispatches threads before updating; only
        // the first step gets the elapsed time and later ones get 0, so time is not counted twice.
        const int64_t elapsed = step == 0 ? m_FrameTimer.GetDelta() : 0;
        m_TaskManage->UpdateStep(step, elapsed);
        m_TaskManage->CollectRenderStep(lists, step, elapsed);
        // A pending sequence change or stop request ends the steps early; the change is applied at
        // the start of the next RunFrame.
        if (m_TaskManage->IsChangePending() || m_TaskManage->IsStopSteps()) {
            break;
        }
    }
    m_Display->BeginFrame();
    m_TaskManage->DrawBank(m_RenderLists[0]);
    m_Display->Present();
}

void GxCore::CaptureScene()
{
    m_Display->BeginCapture();
    // Bank 1 is filled, drawn into the capture and emptied at once, leaving bank 0 as it was.
    m_RenderBank = 1;
    GxTaskRenderManage* bank = m_RenderLists[1];
    for (int layer = 0; layer < GxTaskRenderManage::kLayersPerBank; ++layer) {
        bank[layer].Clear();
    }
    m_TaskManage->CollectRenderStep(bank, 0, 0);
    m_TaskManage->DrawBank(bank);
    for (int layer = 0; layer < GxTaskRenderManage::kLayersPerBank; ++layer) {
        bank[layer].Clear();
    }
    m_RenderBank = 0;
    m_Display->EndCapture();
}

void GxCore::UpdateCaption()
{
    // FPS shows in the caption only in windowed debug mode, and only when the FPS window restarts,
    // not every frame.
    if (m_Display->GetScreenMode() != kWindowedMode || !m_SystemConfig->IsDebugMode() ||
        !m_FrameTimer.IsFpsWindowRestarted()) {
        return;
    }
    // With a measured 59.94 and a target of 60 this gives "Title FPS 59.94/60".
    std::u16string caption = GxFormatText(u"%s FPS %2.2f/%d", m_WindowTitle, m_FrameTimer.GetMeasuredFps(),
                                          m_FrameTimer.GetTargetFps());
    if (caption.size() > kMaxCaptionChars) {
        caption.resize(kMaxCaptionChars);
    }
    m_Display->SetCaption(caption);
}

GxScreenMapping GxCore::GetScreenMapping() const
{
    int width = 0;
    int height = 0;
    m_Display->GetWindowSize(width, height);
    return GxScreenMapping::ForWindow(width, height);
}

GxVirtualScreenPlacement GxCore::GetScreenPlacement() const
{
    const GxScreenMapping mapping = GetScreenMapping();
    // The last two fields are the scale from the virtual size to the window on each axis.
    return {mapping.left, mapping.top, mapping.width / kGxVirtualWidth, mapping.height / kGxVirtualHeight};
}

GxMousePos GxCore::ToVirtual(const GxPlatformEvent& event) const
{
    return GetScreenMapping().ToVirtual(event.x, event.y);
}

void GxCore::HandleEvent(const GxPlatformEvent& event)
{
    // The position is mapped for every event, even for those without meaningful coordinates.
    const GxMousePos pos = ToVirtual(event);
    switch (event.type) {
    case GxPlatformEventType::Quit: m_QuitRequested = true; break;
    case GxPlatformEventType::CloseRequested: QueryClose(); break;
    case GxPlatformEventType::Activated:
    case GxPlatformEventType::Deactivated:
        m_Active = event.type == GxPlatformEventType::Activated;
        m_Active ? m_TaskManage->OnActivate() : m_TaskManage->OnDeactivate();
        break;
    case GxPlatformEventType::WindowMoved: m_FrameTimer.Reset(); break;
    case GxPlatformEventType::KeyDown: OnKeyDown(event.virtualKey, event.keyMessageFlags); break;
    case GxPlatformEventType::KeyUp: m_TaskManage->OnKeyUp(event.virtualKey, event.keyMessageFlags); break;
    case GxPlatformEventType::MouseMove: m_TaskManage->OnMouseMove(pos, event.keyState); break;
    case GxPlatformEventType::ButtonDown: RaiseButtonDown(event); break;
    case GxPlatformEventType::ButtonUp: RaiseButtonUp(event); break;
    case GxPlatformEventType::Wheel: m_TaskManage->OnMouseWheel(pos, event.wheelDelta, event.keyState); break;
    case GxPlatformEventType::ToggleFullScreen: ToggleFullScreen(); break;
    default: break;
    }
}

void GxCore::QueryClose()
{
    // Quits only when OnCloseQuery returns 0; any other answer keeps the game running.
    if (m_TaskManage->OnCloseQuery() == 0) {
        m_QuitRequested = true;
    }
}

void GxCore::RaiseButtonDown(const GxPlatformEvent& event)
{
    const GxMousePos pos = ToVirtual(event);
    // Any press captures the mouse, and any later button release frees it.
    GxPlatformCaptureMouse(true);
    m_MouseCaptured = true;
    switch (event.button) {
    case GxMouseButton::Left: m_TaskManage->OnLButtonDown(pos, event.keyState, false); break;
    case GxMouseButton::Right: m_TaskManage->OnRButtonDown(pos, event.keyState, false); break;
    case GxMouseButton::Middle: m_TaskManage->OnMButtonDown(pos, event.keyState, false); break;
    }
}

void GxCore::RaiseButtonUp(const GxPlatformEvent& event)
{
    // Releases arrive only while the press captured the mouse, as on Windows.
    if (!m_MouseCaptured) {
        return;
    }
    const GxMousePos pos = ToVirtual(event);
    switch (event.button) {
    case GxMouseButton::Left: m_TaskManage->OnLButtonUp(pos, event.keyState); break;
    case GxMouseButton::Right: m_TaskManage->OnRButtonUp(pos, event.keyState); break;
    case GxMouseButton::Middle: m_TaskManage->OnMButtonUp(pos, event.keyState); break;
    }
    GxPlatformCaptureMouse(false);
    m_MouseCaptured = false;
}

void GxCore::OnKeyDown(uint32_t virtualKey, uint32_t flags)
{
    // A nonzero result means a task took the key, so the F4 to F7 shortcuts apply only to keys no
    // task handled.
    if (m_TaskManage->OnKeyDown(virtualKey, flags) != 0) {
        return;
    }
    switch (virtualKey) {
    case GxVK::kF4: ToggleFullScreen(); break;
    case GxVK::kF5: m_FrameTimer.SetTargetFps(60); break;
    case GxVK::kF6: m_FrameTimer.SetTargetFps(30); break;
    case GxVK::kF7: m_FrameTimer.SetTargetFps(10); break;
    default: break;
    }
}

void GxCore::ToggleFullScreen()
{
    const int oldMode = m_Display->GetScreenMode();
    const int newMode = oldMode == kWindowedMode ? kFullScreenMode : kWindowedMode;
    // The stored setting and the task notice change only when the display accepts the new mode.
    if (m_Display->ChangeScreenMode(newMode)) {
        m_Game->State().config.m_ScreenMode = newMode == kFullScreenMode ? kFullScreenSetting : kWindowSetting;
        m_TaskManage->OnScreenModeChange(oldMode, newMode);
    }
}

void GxCore::WaitForWorkerThreads()
{
    m_ThreadManage->BeginStop();
    // Polls every 20 ms with no timeout until no worker is running, then dispatches once more.
    while (m_ThreadManage->RunningCount() > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_ThreadManage->Dispatch();
}

void GxCore::Shutdown()
{
    m_Initialized = false;
    // Workers stop before the sequences end, user files are saved before m_Game goes, and the
    // display-lost hook is removed before m_Game is reset.
    WaitForWorkerThreads();
    m_TaskManage->EndSequence();
    if (m_Game && !m_Game->State().saveFolder.empty()) {
        GxSaveUserFiles(*m_Game);
    }
    GxPlatformSetDisplayLostWriter(nullptr);
    m_ThreadManage.reset();
    m_Display->ClearBackBuffer(0);
    m_TaskManage.reset();
    m_Fonts.Clear();
    m_Game.reset();
    m_Script.reset();
    m_SystemConfig.reset();
    // Textures of projects and image sets must go before the device does.
    m_SceneContent.Release();
    MovieShutdown();
    m_Sound.Shutdown();
    GxSoundSetClock(nullptr);
    GxSetLocalTimeSource(nullptr);
    m_Controllers.Close();
    // Placement is read from the display, so it is saved after all else but before the display
    // shuts down.
    SaveWindowPlacement();
    m_Display->Shutdown();
    m_SingleInstance.Release();
}
