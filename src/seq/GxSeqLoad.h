// The load screen: a chosen slot, once confirmed, replaces the current game
// and the screen it was saved on takes over.
#pragma once

#include "seq/GxSeqSaveLoadBase.h"

class GxSeqLoad : public GxSeqSaveLoadBase {
public:
    GxSeqLoad(GxTaskBase* parent, GxGame& game);

    // False, with the game untouched and the player told, when the slot's
    // file cannot be loaded.
    bool LoadFromSlot(int slot);

protected:
    bool HandlePress(const GxTaskUIBase& widget) override;
};
