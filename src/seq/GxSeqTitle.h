// The title menu. Every entry starts from a clean game (the game data, the
// scene and the script are cleared, the music keeps playing) and crossfades
// into the title music; its buttons lead to a new game, the load screen,
// the galleries, the settings, the extra scenario and the quit dialog.
#pragma once

#include <string_view>

#include "seq/GxPressHandlers.h"
#include "seq/GxSeqTransitBase.h"
#include "task/GxSequenceNames.h"

class GxTaskLayer;
class GxTaskUIBase;

class GxSeqTitle : public GxSeqTransitBase {
public:
    static constexpr std::u16string_view kName = GxSequenceNames::kTitle;
    // The permanent data's extra-option bit that opens the extra scenario.
    static constexpr uint32_t kExtraUnlocked = 0x400;

    GxSeqTitle(GxTaskBase* parent, GxGame& game);

    void OnSequenceStart() override;
    void OnSequenceEnd() override;
    int Update(int step, int64_t elapsedUs) override;
    // The system dialogs first, then the title's buttons.
    int OnUIPress(GxTaskBase* sender, const GxUIEvent& event) override;

    // The extra scenario at `label`: the default background, faded in over a
    // second, under the story started there.
    void StartExtra(std::u16string_view label);

private:
    void AddPressHandlers();
    void PlayTitleMusic() const;
    void EnableExtraButton() const;

    GxTaskLayer* m_BGLayer = nullptr;
    GxTaskFolder* m_UI = nullptr;
    GxPressHandlers m_PressHandlers;
};
