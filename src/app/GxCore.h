// The one application object: it owns the configuration, the task manager,
// the thread-message queue and the draw lists, brings the services up in a
// fixed order, runs the message loop with paced fixed-rate update steps and
// tears everything down in reverse. Every part of the engine reaches it
// through GxGetCore().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/GxFrameClock.h"
#include "app/GxFrameTimer.h"
#include "platform/GxScreenMapping.h"
#include "data/GxINIFile.h"
#include "platform/GxEventSource.h"
#include "data/GxDatabases.h"
#include "data/GxFileSystem.h"
#include "data/GxSystemConfig.h"
#include "data/GxUserState.h"
#include "game/GxGame.h"
#include "gfx/GxFonts.h"
#include "movie/GxMovieSystem.h"
#include "platform/GxLogFiles.h"
#include "platform/GxPlatformControllers.h"
#include "platform/GxPlatformSingleInstance.h"
#include "scene/GxNcSceneContent.h"
#include "seq/GxUserFiles.h"
#include "sound/GxSoundSystem.h"
#include "task/GxTaskHost.h"
#include "task/GxTaskRenderManage.h"

class GxOvinRuntime;
class GxSequenceRegistry;
class GxTaskManage;
class GxThreadManage;
class GxCoreDisplay;
struct GxPlatformEvent;

struct GxCoreOptions {
    bool headless = false;
    // Stop after this many frames (0 = run until the window closes).
    int64_t frameLimit = 0;
    // Use this clock instead of the system's (fixed-step runs, tests). The
    // sound and file-cache timers read it too.
    GxFrameClock* clock = nullptr;
    // Seeds both random generators; without it they are seeded from the
    // wall clock, so only a seeded run repeats.
    std::optional<uint32_t> randomSeed;
    // Fills the sequence registry in place of the screens' folder, so tests
    // can start a core with screens of their own.
    std::function<void(GxSequenceRegistry&, GxGame&)> registerSequences;
    // Start a new game at this script label on the adventure screen instead
    // of booting (authors trying a scene, playthroughs).
    std::u16string startLabel;
    // What the game tells the player at start (the save folder it made) is
    // shown in its own dialog, which holds the boot screen until closed; off,
    // it goes to standard error and the error log, as for cores that tools
    // and tests embed, where nobody answers a dialog.
    bool noticesInDialog = false;
};

class GxCore : public GxTaskHost {
public:
    static constexpr int kRenderBanks = 2;
    static constexpr uint32_t kInitialClearColor = 0xFFFF0000;
    static constexpr int kMaxInstallPathChars = 244;

    // `display` provides the window and graphics; the core owns it.
    GxCore(std::unique_ptr<GxCoreDisplay> display, GxCoreOptions options);
    GxCore(const GxCore&) = delete;
    GxCore& operator=(const GxCore&) = delete;
    virtual ~GxCore();

    bool Startup();
    // Runs frames until the window closes or the frame limit is reached,
    // calling `afterFrame` with the number of each frame once it is drawn.
    void Run(GxEventSource& events, const std::function<void(int64_t frame)>& afterFrame = {});
    // One pass of the main loop: the pending sequence change, the frame's
    // events, the sound update and one paced frame. Players, scripted runs
    // and tests all go through here.
    void RunFrame(GxEventSource& events);
    void Shutdown();
    void StepFrame();
    void CaptureScene() override;
    void PostCloseRequest() override { m_ClosePosted = true; }
    void SetFrameCatchUp(bool enabled) override { m_FrameTimer.SetCatchUpEnabled(enabled); }
    void ResetFrameTimer() override { m_FrameTimer.Reset(); }
    // Delivers one window-system event as the window procedure would.
    void HandleEvent(const GxPlatformEvent& event);
    void RequestQuit() { m_QuitRequested = true; }

    GxSystemConfig* GetSystemConfig() const { return m_SystemConfig.get(); }
    // The game and the player's state; they exist from the script engine's
    // creation in Startup on.
    GxGame& GetGame() { return *m_Game; }
    GxUserState& GetUserState() { return m_Game->State(); }
    GxTaskManage* GetTaskManage() const { return m_TaskManage.get(); }
    GxThreadManage* GetThreadManage() const { return m_ThreadManage.get(); }
    // The script engine, its main worker and dispatcher; null outside
    // startup and shutdown.
    GxOvinRuntime* GetScript() const { return m_Script.get(); }
    GxFrameTimer& GetFrameTimer() { return m_FrameTimer; }
    GxFrameClock& GetFrameClock() { return m_Clock; }
    GxTaskRenderManage* GetRenderLists(int bank) { return m_RenderLists[bank]; }
    // The bank render collection writes into: 0 for the screen, 1 for captures.
    int GetRenderBank() const { return m_RenderBank; }
    GxTaskRenderManage& GetRenderList(int layer) { return m_RenderLists[m_RenderBank][layer]; }
    const std::u16string& GetSaveFolder() const { return m_SaveFolder; }
    const std::u16string& GetWindowTitle() const { return m_WindowTitle; }
    GxCoreDisplay* GetDisplay() const { return m_Display.get(); }
    bool IsActive() const { return m_Active; }
    bool IsInitialized() const { return m_Initialized; }
    bool IsQuitRequested() const { return m_QuitRequested; }
    // True when the window or the graphics device could not be made; the
    // run then ends through the normal quit path.
    bool HasDisplayFailed() const { return m_DisplayFailed; }
    // Why Startup failed, as the message box said it; empty after a start.
    const std::u16string& GetStartupFailure() const { return m_StartupFailure; }
    // The frames drawn so far.
    int64_t GetFrameCount() const { return m_FrameTimer.GetFrameCount(); }

private:
    bool CheckInstallPath();
    bool RefuseStart(std::u16string message);
    void PrepareSaveFolderAndLogs();
    // Tells the player the save folder was made, once the screens exist.
    void TellSaveFolderNotice();
    // The window's size and place of the last run, kept beside the settings.
    std::u16string WindowPlacementPath() const;
    void RestoreWindowPlacement();
    void SaveWindowPlacement();
    void OnKeyDown(uint32_t virtualKey, uint32_t flags);
    // The window's close button, or a close posted by the game: the task
    // tree may refuse it.
    void QueryClose();
    void ToggleFullScreen();
    void UpdateCaption();
    void WaitForWorkerThreads();
    void InitializeInput();
    void LoadGameContent();
    void CreateScriptEngine();
    // The permanent data and the player's settings from the save folder.
    void LoadUserFiles();
    void CreateSequences();
    GxScreenMapping GetScreenMapping() const;
    GxVirtualScreenPlacement GetScreenPlacement() const;
    GxMousePos ToVirtual(const GxPlatformEvent& event) const;
    void UseFrameClockForTimers();
    void SeedRandomGenerators();
    void RaiseButtonDown(const GxPlatformEvent& event);
    void RaiseButtonUp(const GxPlatformEvent& event);

    // First, so the logs outlive everything that writes to them, and the files
    // everything that reads them.
    GxLogFiles m_LogFiles;
    GxFileSystem m_FileSystem;
    GxDatabases m_Databases;
    // Writes the permanent data at safe points while the game runs.
    GxPermanentFileKeeper m_PermanentKeeper;
    // After the files its streams read, before the script and tasks that play.
    GxSoundSystem m_Sound;
    std::unique_ptr<GxCoreDisplay> m_Display;
    // After the sound it plays into and the display whose device holds its
    // textures; on the frame clock, which leads alone in a fixed-step run.
    GxMovieSystem m_Movie;
    // After the display, as the glyph pages and bitmap fonts are its textures.
    GxFonts m_Fonts;
    // After the files and tables it loads from and the display whose device
    // holds its textures, so even a core that never shut down frees them first.
    GxNcSceneContent m_SceneContent;
    GxCoreOptions m_Options;
    bool m_WindowCreated = false;
    bool m_Active = false;
    bool m_Initialized = false;
    bool m_QuitRequested = false;
    bool m_ClosePosted = false;
    bool m_DisplayFailed = false;
    GxSystemFrameClock m_SystemClock;
    GxFrameClock& m_Clock;
    GxFrameTimer m_FrameTimer;
    std::unique_ptr<GxTaskManage> m_TaskManage;
    std::unique_ptr<GxThreadManage> m_ThreadManage;
    GxTaskRenderManage m_RenderLists[kRenderBanks][GxTaskRenderManage::kLayersPerBank];
    int m_RenderBank = 0;
    std::unique_ptr<GxSystemConfig> m_SystemConfig;
    std::unique_ptr<GxOvinRuntime> m_Script;
    // The player's settings, permanent data and current game, with the
    // services the screens and builtins use; after the script it refers to.
    std::unique_ptr<GxGame> m_Game;
    std::u16string m_WindowTitle;
    std::u16string m_SaveFolder;
    // What to tell the player about a save folder made at this start.
    std::u16string m_SaveFolderNotice;
    std::u16string m_StartupFailure;
    GxPlatformSingleInstance m_SingleInstance;
    GxPlatformControllers m_Controllers;
    // Key and button assignments; read at startup for authors' tools.
    GxINIFile m_KeyAssignments;
    bool m_MouseCaptured = false;
    int m_PassCount = 0;
};

// The process-wide core; null before it is built and after it is deleted.
GxCore* GxGetCore();
