// The game being played and what it is played with: the player's state
// (settings, permanent data, the current game), which it owns, and the
// services its screens and builtins work with: the task tree they live in,
// the script that tells the story, the text tables, the shared pictures and
// projects, the graphics system and the movie channels. The core makes one
// for the run and hands it to every screen and builtin group it creates;
// tests make their own. Handing it over, rather than letting each part look
// the services up, keeps what a part depends on in its constructor.
#pragma once

#include <utility>

#include "data/GxUserState.h"
#include "game/GxAdventureScene.h"
#include "gfx/GxImage.h"

struct GxDatabases;
class GxGraphicsSystem;
class GxMovieChannelsBase;
class GxNcSceneContent;
class GxOvinRuntime;
class GxTaskManage;

struct GxGameServices {
    GxTaskManage& tasks;
    GxOvinRuntime& script;
    GxDatabases& databases;
    GxNcSceneContent& sceneContent;
    // Null where nothing is drawn (a core without a graphics device).
    GxGraphicsSystem* graphics = nullptr;
    // Null where no movie can play.
    GxMovieChannelsBase* movies = nullptr;
};

class GxGame {
public:
    GxGame(int choiceCount, const GxGameServices& services);
    ~GxGame();
    GxGame(const GxGame&) = delete;
    GxGame& operator=(const GxGame&) = delete;

    GxUserState& State() { return m_State; }
    const GxUserState& State() const { return m_State; }
    GxUserData& Data() { return m_State.data; }
    const GxUserData& Data() const { return m_State.data; }

    GxTaskManage& Tasks() const { return m_Services.tasks; }
    GxOvinRuntime& Script() const { return m_Services.script; }
    GxDatabases& Databases() const { return m_Services.databases; }
    GxNcSceneContent& SceneContent() const { return m_Services.sceneContent; }
    GxGraphicsSystem* Graphics() const { return m_Services.graphics; }
    GxMovieChannelsBase* Movies() const { return m_Services.movies; }

    // The adventure screen while it stands; empty otherwise.
    GxAdventureSceneSlot& SceneSlot() { return m_Scene; }
    GxAdventureScene* Scene() const { return m_Scene.Get(); }

    // The scene as it was when the player asked to save, for the slot the
    // save screen writes; empty until the first capture.
    void KeepSaveThumbnail(GxImage thumbnail) { m_SaveThumbnail = std::move(thumbnail); }
    const GxImage& SaveThumbnail() const { return m_SaveThumbnail; }

private:
    GxUserState m_State;
    GxGameServices m_Services;
    GxAdventureSceneSlot m_Scene;
    GxImage m_SaveThumbnail;
};
