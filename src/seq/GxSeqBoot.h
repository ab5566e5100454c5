// The first screen of a run: it only decides where the game starts, with
// the opening movie when the game names one, else with the title, once the
// player has closed a notice the game opened at start.
#pragma once

#include "seq/GxSeqTransitBase.h"
#include "task/GxSequenceNames.h"

class GxSeqBoot : public GxSeqTransitBase {
public:
    static constexpr std::u16string_view kName = GxSequenceNames::kBoot;

    // The system dialogs' presses come to the current screen, this one at first.
    GxSeqBoot(GxTaskBase* parent, GxGame& game) : GxSeqTransitBase(parent, kName, game) { SetAcceptUIEvents(true); }

    void OnSequenceStart() override { m_UpdateCount = 0; }
    // Asks once per entry, so a game without either screen logs it once.
    int Update(int step, int64_t elapsedUs) override;
};
