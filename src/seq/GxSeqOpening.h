// The opening movie, full screen, before the title: a click of either
// button skips it, and the title follows when it ends. A game without a
// movie (none named, the file missing, movies switched off) goes on to the
// title one frame after the screen has faded in.
#pragma once

#include "seq/GxSeqTransitBase.h"
#include "task/GxSequenceNames.h"

class GxTaskLayer;

class GxSeqOpening : public GxSeqTransitBase {
public:
    static constexpr std::u16string_view kName = GxSequenceNames::kOpening;

    GxSeqOpening(GxTaskBase* parent, GxGame& game);

    // Loads the movie without starting it: it starts on the first update
    // after the fade, so none of it plays unseen.
    void OnSequenceStart() override;
    void OnSequenceEnd() override;
    int Update(int step, int64_t elapsedUs) override;
    // Both buttons skip through the event widget, so a skip waits for the
    // main phase and for any open dialog like a widget's press would.
    int OnLButtonDown(const GxMousePos& pos, uint32_t keyFlags, bool isDouble) override;
    int OnRButtonDown(const GxMousePos& pos, uint32_t keyFlags, bool isDouble) override;
    int OnUIPress(GxTaskBase* sender, const GxUIEvent& event) override;
    int OnUIEvent2(GxTaskBase* sender, const GxUIEvent& event) override;

    GxTaskLayer& GetBackgroundLayer() const { return *m_BGLayer; }

private:
    void SkipFrom(int eventKind);
    void RequestTitle();
    // The movie's path when the game has one to play, else empty.
    std::u16string MoviePath() const;

    GxTaskLayer* m_BGLayer = nullptr;
    GxTaskUIBase* m_EventCaller = nullptr;
    bool m_HasMovie = false;
};
