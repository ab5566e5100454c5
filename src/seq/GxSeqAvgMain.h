// The screen the story plays on. It owns the scene (background, standing
// characters, event pictures, movie, flash and fade layers), the message
// window with its buttons, the speaker's name window or picture and the
// choice buttons. Each update it handles the player's input, advances auto
// and skip play, resolves the holds the script set up and then runs the
// script for as long as nothing holds it. The adventure builtins act on the
// scene through the operations below.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/GxAdventureScene.h"
#include "script/GxOvinMessageScreen.h"
#include "seq/GxPressHandlers.h"
#include "seq/GxSeqTransitBase.h"
#include "task/GxTransitParam.h"

class GxTaskLayer;
class GxTaskUIMessageWindowFx;
class GxTaskUITextButtonIs;
struct GxSelectMenuItem;

class GxSeqAvgMain : public GxSeqTransitBase, public GxOvinMessageScreen, public GxAdventureScene {
public:
    GxSeqAvgMain(GxTaskBase* parent, GxGame& game);
    ~GxSeqAvgMain() override;

    void OnSequenceStart() override;
    void OnSequenceEnd() override;
    int Update(int step, int64_t elapsedUs) override;
    int CollectRender(int step, int64_t elapsedUs) override;
    int Draw(int drawCode, int layer) override;

    int OnLButtonDown(const GxMousePos& pos, uint32_t keyFlags, bool isDouble) override;
    int OnRButtonDown(const GxMousePos& pos, uint32_t keyFlags, bool isDouble) override;
    int OnMouseWheel(const GxMousePos& pos, int delta, uint32_t keyFlags) override;
    int OnKeyDown(uint32_t virtualKey, uint32_t messageFlags) override;
    int OnKeyUp(uint32_t virtualKey, uint32_t messageFlags) override;
    int OnDeactivate() override;
    int OnUIPress(GxTaskBase* sender, const GxUIEvent& event) override;

    bool IsWidgetEnabled(const GxTaskUIBase& widget) const override;
    bool CanProceed() const override;
    bool CanOpenMenu1() const override { return CanOpenMenu(); }
    bool CanOpenMenu2() const override { return CanOpenMenu(); }
    bool CanOpenMenu3() const override { return CanOpenMenu(); }

    void SkipStep();
    void AutoStep(int ms);
    bool StartBGTransit(std::u16string_view background, std::u16string_view rule, int ms, bool clearStands) override;
    bool IsBGTransiting() const { return m_BGTransitParam.m_Transit; }
    bool StopBGTransit();

    void StartMessage(std::u16string_view text, bool alreadyRead, bool ignoreKinsoku, bool noAutoNewline) override;
    void ClearMessage() override;
    void SetSpeakerName(std::u16string_view name, int mode) override;
    void HideSpeakerName() override;

    void ShowSelection() override;
    // The player chose choice `index` (1-based).
    void SelectItem(int index);
    // Cuts short the first hold that may be cut short by `mask`.
    bool ReleaseHold(int32_t mask);
    void UpdateHolds(int64_t elapsedUs);

    void RebuildMessageWindows() override;
    void ResetScene();
    void QuickSave();
    void CaptureThumbnail();

    GxAvgPlayModes& PlayModes() override { return m_PlayModes; }
    const GxAvgPlayModes& PlayModes() const override { return m_PlayModes; }
    GxTaskLayer* SceneLayer(std::u16string_view name) const override;
    GxTaskBase* SceneWindow(std::u16string_view name) const override;
    GxTaskLayer* FindStandLayer(std::u16string_view characterName) const override;
    const std::vector<GxTaskLayer*>& StandLayers() const override { return m_StandLayers; }
    GxTaskBase* ChoiceButton(int index) const override;
    GxTaskUIMessageWindowFx* MessageWindow() const { return m_MessageWindow; }
    const GxTransitParam& BGTransitParam() const { return m_BGTransitParam; }

private:
    void BuildScene();
    void BuildWindows();
    void BuildStandLayers();
    void AddPressHandlers();
    bool CanOpenMenu() const;
    // Advances the message window; when it moved on, records the message
    // as read and, unless the voices outlast the text, stops them.
    bool AdvanceMessage();
    void SetSkipMode(bool on);
    void SetAutoMode(bool on);
    // A left click, or what acts as one; true when consumed.
    bool Proceed();
    // Presses a message-window widget as a click would, when it may react.
    void PressWidget(std::u16string_view localName);
    void ReplayVoices();
    static void StopVoices();
    static bool IsVoicePlaying();
    void RequestSequence(std::u16string_view name);
    void RunScript();
    void ShowWaitIcon(bool show);
    void ShowWidget(std::u16string_view localName, bool show);
    // The message window's widget of that local name, or null.
    GxTaskUIBase* WindowWidget(std::u16string_view localName) const;
    void ApplyWindowOpacity();
    void ReapplyWindow(GxTaskUIBase& window, std::u16string_view module, std::u16string_view layout);
    bool IsMessageWindowWidget(const GxTaskUIBase& widget) const;
    void ResetChoiceButtons();
    void ContinueAtChoiceLabel(int index, const GxSelectMenuItem& item);
    void RequestQuickLoad();
    void RebuildTransitTexture();
    // In debug mode, why the script stopped, over the scene.
    bool IsShowingScriptErrors() const;
    void DrawScriptErrors() const;
    bool AnyChoiceButtonActing() const;
    GxTaskLayer* FindHoldLayer(std::u16string_view name) const;
    bool IsSceneActing() const;
    // Every actor action, then every layer transition, of the scene.
    void FinishSceneActions();

    GxTransitParam m_BGTransitParam;
    GxAvgPlayModes m_PlayModes;
    GxTaskLayer* m_Visual = nullptr;
    GxTaskLayer* m_BGLayer = nullptr;
    GxTaskLayer* m_BGWLayer = nullptr;
    GxTaskLayer* m_MovieLayer = nullptr;
    GxTaskLayer* m_FlashLayer = nullptr;
    GxTaskLayer* m_FadeLayer = nullptr;
    GxTaskLayer* m_NameImage = nullptr;
    GxTaskLayer* m_BGTransitLayer = nullptr;
    GxTaskFolder* m_Root = nullptr;
    GxTaskFolder* m_Stand = nullptr;
    GxTaskFolder* m_UI = nullptr;
    GxTaskFolder* m_Select = nullptr;
    GxTaskUIMessageWindowFx* m_MessageWindow = nullptr;
    GxTaskUIBase* m_NameWindow = nullptr;
    std::vector<GxTaskLayer*> m_StandLayers;
    bool m_ControlDown = false;
    std::vector<GxTaskUITextButtonIs*> m_ChoiceButtons;
    GxPressHandlers m_PressHandlers;
};
