// The quick load: an empty screen for about half a second, then the quick
// save replaces the current game and the screen it was saved on takes over.
// When the quick save is refused and the one it replaced is still kept, the
// player is asked whether to load that one instead.
#pragma once

#include <string>

#include "seq/GxSeqTransitBase.h"

class GxSeqSystem;
class GxTaskLayer;

class GxSeqQuickLoad : public GxSeqTransitBase {
public:
    // Main-phase updates before the load.
    static constexpr int kWaitUpdates = 30;

    GxSeqQuickLoad(GxTaskBase* parent, GxGame& game);

    void OnSequenceStart() override;
    void OnSequenceEnd() override;
    int Update(int step, int64_t elapsedUs) override;
    // The system dialogs first, then the answer to the offer of the earlier
    // quick save.
    int OnUIPress(GxTaskBase* sender, const GxUIEvent& event) override;

    // False when the quick save exists but cannot be loaded; the game is
    // then left as it was and the player told, or asked about the earlier
    // quick save when there is one.
    bool QuickLoad();

private:
    enum class Phase { Waiting, Failed, Done };

    // Loads `path` into the game; on failure logs why and leaves the game.
    bool Load(const std::u16string& path);
    void ShowFailure();
    void AnswerOffer(GxSeqSystem& system, bool yes);
    void ReturnToGame();

    Phase m_Phase = Phase::Waiting;
    // The earlier quick save the open question offers.
    std::u16string m_Offered;
};
