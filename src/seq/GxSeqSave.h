// The save screen: a chosen slot, once confirmed, receives the current game
// and the thumbnail the adventure screen took before opening it.
#pragma once

#include "seq/GxSeqSaveLoadBase.h"

class GxSeqSave : public GxSeqSaveLoadBase {
public:
    GxSeqSave(GxTaskBase* parent, GxGame& game);

    // The game, its thumbnail, then the settings and the permanent data;
    // a failed write is shown to the player and keeps the slot's old files.
    bool SaveToSlot(int slot);

protected:
    bool HandlePress(const GxTaskUIBase& widget) override;
};
