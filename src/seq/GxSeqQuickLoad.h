// The quick load: an empty screen for about half a second, then the quick
// save replaces the current game and the screen it was saved on takes over.
#pragma once

#include "seq/GxSeqTransitBase.h"

class GxTaskLayer;

class GxSeqQuickLoad : public GxSeqTransitBase {
public:
    // Main-phase updates before the load.
    static constexpr int kWaitUpdates = 30;

    GxSeqQuickLoad(GxTaskBase* parent, GxGame& game);

    void OnSequenceStart() override;
    void OnSequenceEnd() override;
    int Update(int step, int64_t elapsedUs) override;

    // False when the quick save exists but cannot be loaded; the game is
    // then left as it was and the player told.
    bool QuickLoad();

private:
    enum class Phase { Waiting, Failed, Done };

    void ReturnToGame();

    Phase m_Phase = Phase::Waiting;
};
