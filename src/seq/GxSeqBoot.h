// The first screen of a run: it only decides where the game starts, with
// the opening movie when the game names one, else with the title.
#pragma once

#include "seq/GxSeqTransitBase.h"
#include "task/GxSequenceNames.h"

class GxSeqBoot : public GxSeqTransitBase {
public:
    static constexpr std::u16string_view kName = GxSequenceNames::kBoot;

    GxSeqBoot(GxTaskBase* parent, GxGame& game) : GxSeqTransitBase(parent, kName, game) {}

    void OnSequenceStart() override { m_UpdateCount = 0; }
    // Asks once per entry, so a game without either screen logs it once.
    int Update(int step, int64_t elapsedUs) override;
};
