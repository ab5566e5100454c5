// The holds that keep the story waiting: each ends when its condition is
// over, or earlier when a click or skipping may cut it short.
#include <utility>

#include "data/GxUserState.h"
#include "game/GxAvgMainNames.h"
#include "game/GxGame.h"
#include "scene/GxTaskLayer.h"
#include "seq/GxSeqAvgMain.h"
#include "sound/GxGameSound.h"
#include "sound/GxSound.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIMessageWindowFx.h"
#include "ui/GxTaskUITextButtonIs.h"

namespace {

// Channel layout: background voice on channel 2, sound effects on 4 to 7, and voices on 8 to 11
// (kSlots each).
constexpr int kBGVChannel = 2;
constexpr int kFirstSEChannel = 4;
constexpr int kFirstVoiceChannel = 8;
constexpr int kSlots = 4;

// True when any of the kSlots channels starting at firstChannel is playing; for example, 8 checks
// channels 8 to 11.
bool AnyPlaying(int firstChannel)
{
    for (int i = 0; i < kSlots; ++i) {
        if (GxSoundIsPlaying(firstChannel + i)) {
            return true;
        }
    }
    return false;
}

// Calls `visit` on every task of `first`'s chain and their subtrees.
template <typename Visit>
void VisitChain(GxTaskBase* first, const Visit& visit)
{
    for (GxTaskBase* task = first; task; task = task->GetNextSibling()) {
        visit(*task);
        // Recursion goes one level per tree depth, and siblings are walked by the loop.
        VisitChain(task->GetFirstChild(), visit);
    }
}

// Non-actors never count as acting. An actor counts when either action list is non-empty. A layer
// also counts while its transition runs.
bool IsActing(const GxTaskBase& task)
{
    const auto* actor = dynamic_cast<const GxTaskActor*>(&task);
    if (!actor) {
        return false;
    }
    if (!actor->GetActions(0).empty() || !actor->GetActions(1).empty()) {
        return true;
    }
    const auto* layer = dynamic_cast<const GxTaskLayer*>(&task);
    return layer && layer->IsTransiting();
}

void FinishActions(GxTaskBase& task)
{
    if (auto* actor = dynamic_cast<GxTaskActor*>(&task)) {
        actor->FinishActions();
    }
}

void FinishMotion(GxTaskBase& task)
{
    if (auto* layer = dynamic_cast<GxTaskLayer*>(&task)) {
        layer->EndTransit();
    }
}

} // namespace

// A name starting with '$' is looked up in the whole task tree. Any other name, including an empty
// one, is treated as a character name in the stand folder.
GxTaskLayer* GxSeqAvgMain::FindHoldLayer(std::u16string_view name) const
{
    if (!name.empty() && name.front() == u'$') {
        return dynamic_cast<GxTaskLayer*>(GetManage()->FindTask(name));
    }
    return FindStandLayer(name);
}

GxTaskLayer* GxSeqAvgMain::FindStandLayer(std::u16string_view characterName) const
{
    return dynamic_cast<GxTaskLayer*>(m_Stand->FindTaskLocal(characterName, 0));
}

// Linear lookup over the named scene layers. Folders and unknown names give null.
GxTaskLayer* GxSeqAvgMain::SceneLayer(std::u16string_view name) const
{
    using namespace GxAvgMainNames;
    const std::pair<std::u16string_view, GxTaskLayer*> layers[] = {
        {kVisual, m_Visual},           {kBGLayer, m_BGLayer},         {kBGWLayer, m_BGWLayer},
        {kMovieLayer, m_MovieLayer},   {kGlobalFlash, m_FlashLayer}, {kGlobalFade, m_FadeLayer},
        {kNameImage, m_NameImage},     {kBGTransit, m_BGTransitLayer}};
    for (const auto& [layerName, layer] : layers) {
        if (layerName == name) {
            return layer;
        }
    }
    return nullptr;
}

GxTaskBase* GxSeqAvgMain::SceneWindow(std::u16string_view name) const
{
    using namespace GxAvgMainNames;
    if (name == kMesWin) {
        return m_MessageWindow;
    }
    if (name == kNameWin) {
        return m_NameWindow;
    }
    return name == kNameImage ? m_NameImage : nullptr;
}

// Choice numbers are 1-based. Index 0, a negative index or one past the count gives null; with
// four buttons, index 4 returns element 3.
GxTaskBase* GxSeqAvgMain::ChoiceButton(int index) const
{
    const bool inRange = index >= 1 && static_cast<size_t>(index) <= m_ChoiceButtons.size();
    return inRange ? m_ChoiceButtons[static_cast<size_t>(index) - 1] : nullptr;
}

// Because VisitChain follows siblings, starting at m_Visual also walks any tasks after it under
// the root, such as the UI folder. Once one task is found acting, the rest are still visited but
// no longer tested.
bool GxSeqAvgMain::IsSceneActing() const
{
    bool acting = false;
    VisitChain(m_Visual, [&acting](GxTaskBase& task) { acting = acting || IsActing(task); });
    return acting;
}

// Runs two full passes: every actor's actions are finished before any layer transition is ended.
void GxSeqAvgMain::FinishSceneActions()
{
    VisitChain(m_Visual, FinishActions);
    VisitChain(m_Visual, FinishMotion);
}

// Each hold clears on its own when its condition ends, so several may clear in one frame. For
// example, 30 ms left and a 16667 us frame leave 14; the next frame gives -2, and the wait is
// cleared to 0. A per-layer hold also ends when its layer cannot be found. The click hold is never
// cleared here; only ReleaseHold clears it.
void GxSeqAvgMain::UpdateHolds(int64_t elapsedUs)
{
    GxUserData& data = Game().Data();
    if (data.m_Hold_WaitTime != 0) {
        data.m_Hold_WaitTime_TimeLeft -= static_cast<int32_t>(elapsedUs / 1000);
        if (data.m_Hold_WaitTime_TimeLeft < 1) {
            data.m_Hold_WaitTime_TimeLeft = 0;
            data.m_Hold_WaitTime = 0;
        }
    }
    if (data.m_Hold_EndOfMovie != 0 && !m_MovieLayer->IsMoviePlaying()) {
        data.m_Hold_EndOfMovie = 0;
    }
    if (data.m_Hold_EndOfLayerActionAll != 0 && !IsSceneActing()) {
        data.m_Hold_EndOfLayerActionAll = 0;
    }
    if (data.m_Hold_EndOfLayerActionSeparate != 0) {
        const GxTaskLayer* layer = FindHoldLayer(data.m_Hold_EndOfLayerActionSeparate_LayerName);
        if (!layer || !IsActing(*layer)) {
            data.m_Hold_EndOfLayerActionSeparate = 0;
            data.m_Hold_EndOfLayerActionSeparate_LayerName.clear();
        }
    }
    if (data.m_Hold_EndOfBGM != 0 && !GxSoundIsPlaying(GxSoundGetMusicChannel())) {
        data.m_Hold_EndOfBGM = 0;
    }
    if (data.m_Hold_EndOfBGV != 0 && !GxSoundIsPlaying(kBGVChannel)) {
        data.m_Hold_EndOfBGV = 0;
    }
    if (data.m_Hold_EndOfSE != 0 && !AnyPlaying(kFirstSEChannel)) {
        data.m_Hold_EndOfSE = 0;
    }
    if (data.m_Hold_EndOfVoice != 0 && !AnyPlaying(kFirstVoiceChannel)) {
        data.m_Hold_EndOfVoice = 0;
    }
}

// Each hold's value holds the bits that may cut it short. The holds are tested in a fixed order,
// and only the first one that shares a bit with `mask` is released, after stopping what it waited
// for. It returns false when none matches, so callers loop to release them all.
bool GxSeqAvgMain::ReleaseHold(int32_t mask)
{
    GxUserData& data = Game().Data();
    const auto matches = [mask](int32_t hold) { return (hold & mask) != 0; };
    if (matches(data.m_Hold_WaitClick)) {
        data.m_Hold_WaitClick = 0;
    } else if (matches(data.m_Hold_WaitTime)) {
        data.m_Hold_WaitTime_TimeLeft = 0;
        data.m_Hold_WaitTime = 0;
    } else if (matches(data.m_Hold_EndOfMovie)) {
        m_MovieLayer->StopMovie();
        data.m_Hold_EndOfMovie = 0;
    } else if (matches(data.m_Hold_EndOfLayerActionAll)) {
        FinishSceneActions();
        data.m_Hold_EndOfLayerActionAll = 0;
    } else if (matches(data.m_Hold_EndOfLayerActionSeparate)) {
        if (GxTaskLayer* layer = FindHoldLayer(data.m_Hold_EndOfLayerActionSeparate_LayerName)) {
            layer->FinishActions();
        }
        data.m_Hold_EndOfLayerActionSeparate_LayerName.clear();
        data.m_Hold_EndOfLayerActionSeparate = 0;
    } else if (matches(data.m_Hold_EndOfBGM)) {
        GxGameSoundStopBGM(0);
        data.m_Hold_EndOfBGM = 0;
    } else if (matches(data.m_Hold_EndOfBGV)) {
        GxGameSoundStopBGV(0);
        data.m_Hold_EndOfBGV = 0;
    } else if (matches(data.m_Hold_EndOfSE)) {
        for (int slot = 0; slot < kSlots; ++slot) {
            GxGameSoundStopSE(slot, 0);
        }
        data.m_Hold_EndOfSE = 0;
    } else if (matches(data.m_Hold_EndOfVoice)) {
        StopVoices();
        data.m_Hold_EndOfVoice = 0;
    } else {
        return false;
    }
    return true;
}

// Stops the four voice channels directly on the sound layer.
void GxSeqAvgMain::StopVoices()
{
    for (int i = 0; i < kSlots; ++i) {
        GxSoundStop(kFirstVoiceChannel + i);
    }
}

bool GxSeqAvgMain::IsVoicePlaying()
{
    return AnyPlaying(kFirstVoiceChannel);
}
