// Running the adventure builtins the way a game does: a script compiled from
// source into the game folder's image, run by the main worker through the
// game's dispatcher, with the current game state, tables, configuration and
// sound system of a game but no screens. "sel" is the script runner's kind:
// it prepares the choices and leaves them unshown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/GxDatabases.h"
#include "data/GxSystemConfig.h"
#include "data/GxUserState.h"
#include "game/GxAdventureScene.h"
#include "script/GxOvinRuntime.h"
#include "sound/GxSoundSystem.h"
#include "sound/GxTestSoundClock.h"
#include "support/GxTestSupport.h"
#include "task/GxTaskManage.h"

class GxAvgBuiltinTest : public GxGameFolderTest {
protected:
    // The sound clock stands at 1000 ms until a test moves it.
    static void SetSoundClock(uint32_t ms);

    // Compiles `source` as "scripts/main.txt" and loads the image into a
    // fresh script engine with the builtin groups registered.
    void LoadScript(const std::string& source);
    // Runs the main worker from `label` until it stops; true when the script
    // ended without an error stop.
    bool RunFrom(std::u16string_view label);
    // Reads setting.ini with the given lines.
    void SetDeveloperSwitches(const std::string& lines);
    // The error log's texts, in order.
    std::vector<std::u16string> Errors() const { return m_Log.TextsAt(1); }
    // A stereo sound file whose every sample is `value`.
    void WriteSound(const std::string& name, uint32_t frames, int16_t value);

    GxSystemConfig m_Config;
    GxTaskManage m_Manage;
    GxAdventureSceneSlot m_NoScene;
    GxDatabases m_Databases;
    GxUserState m_State{GxSystemConfig::kChoiceCount};
    GxUserData& m_Game = m_State.data;
    GxTestSoundClock m_SoundClock;
    GxSoundSystem m_Sound;
    std::unique_ptr<GxOvinRuntime> m_Runtime;
};
