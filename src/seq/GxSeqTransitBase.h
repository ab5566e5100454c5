// A screen that fades in from the previous one: when a screen is left for
// one of these, the old screen is captured and drawn over the new one with
// its opacity falling to nothing; until then the new screen prepares and
// its subtree hears no mouse or key.
#pragma once

#include "seq/GxSeqBase.h"
#include "task/GxTransitParam.h"

class GxGame;

class GxSeqTransitBase : public GxSeqBase {
public:
    // `game` is the game the screen shows and acts on; it outlives the screen.
    GxSeqTransitBase(GxTaskBase* parent, std::u16string_view name, GxGame& game);

    // Also starts the next screen's fade when it is one of these.
    void OnSequenceEnd() override;
    // Counts the fade down (only step 0 carries time), then starts the main phase.
    int Prepare(int step, int64_t elapsedUs) override;
    // Layer 0 for the clear; while fading, layer 9 for the captured screen.
    int CollectRender(int step, int64_t elapsedUs) override;
    int Draw(int drawCode, int layer) override;

    virtual bool StartTransit(int ms);
    virtual bool StopTransit();
    virtual bool IsTransiting() const { return m_TransitParam.m_Transit; }
    // The captured screen over the whole virtual screen, fading out.
    virtual void DrawTransit();

    const GxTransitParam& GetTransitParam() const { return m_TransitParam; }
    GxGame& Game() const { return m_Game; }

private:
    void EndTransit();

    GxGame& m_Game;
    GxTransitParam m_TransitParam;
};
