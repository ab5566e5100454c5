// What the story's builtins and a saved game reach of the adventure screen
// while it stands: the scene's layers, the characters' layers, the windows
// and the choice buttons, and the few things the script asks of the screen.
// The screen attaches itself to the game's slot when it is built and leaves
// it when destroyed, so nothing has to find it by name, and a host without
// the screen (the script runner, a logic test) simply has an empty slot.
#pragma once

#include <string_view>
#include <vector>

class GxTaskBase;
class GxTaskLayer;

// How the player is reading; shared with the builtins and the other screens.
struct GxAvgPlayModes {
    bool hideMode = false;
    bool skipMode = false;
    bool autoMode = false;
    int autoWaitLeft = 0;
};

class GxAdventureScene {
public:
    virtual ~GxAdventureScene() = default;

    // A layer of the scene by its global task name (GxAvgMainNames); null
    // when the scene has none of that name.
    virtual GxTaskLayer* SceneLayer(std::u16string_view name) const = 0;
    // The message window, the name window or the name picture by global
    // task name; null when the game's layout has none.
    virtual GxTaskBase* SceneWindow(std::u16string_view name) const = 0;
    // The character's layer under the stand folder; null when it has none.
    virtual GxTaskLayer* FindStandLayer(std::u16string_view characterName) const = 0;
    // Every character layer, in table order.
    virtual const std::vector<GxTaskLayer*>& StandLayers() const = 0;
    // Choice button `index` (1-based); null when the game has no button module.
    virtual GxTaskBase* ChoiceButton(int index) const = 0;

    virtual GxAvgPlayModes& PlayModes() = 0;
    virtual const GxAvgPlayModes& PlayModes() const = 0;
    // Shows the visible items of the game's choice list and waits for one.
    virtual void ShowSelection() = 0;
    virtual bool StartBGTransit(std::u16string_view background, std::u16string_view rule, int ms,
                                bool clearStands) = 0;
    // The windows as the layout table has them, after a reset of the game.
    virtual void RebuildMessageWindows() = 0;
};

class GxAdventureSceneSlot {
public:
    void Attach(GxAdventureScene& scene) { m_Scene = &scene; }
    // Only the scene that is attached leaves: a screen being replaced must
    // not empty the slot its successor already took.
    void Detach(const GxAdventureScene& scene)
    {
        if (m_Scene == &scene) {
            m_Scene = nullptr;
        }
    }
    GxAdventureScene* Get() const { return m_Scene; }

private:
    GxAdventureScene* m_Scene = nullptr;
};
