/*
 * Returns the running game to a fresh state and starts the story again. GxResetGameState does
 * several steps in turn: it silences sounds and movies, resets the user data and leaves replay
 * mode, and rebuilds the adventure screen's message windows. It then clears the main script worker
 * and makes the global fade layer opaque. GxStartNewGameAt runs that reset, starts the main worker
 * at a label, and switches to the adventure sequence. Each step is skipped when the object it
 * needs is not found: the user state, the screen task, the script runtime or the fade layer.
 */
#include "seq/GxGameReset.h"

#include "base/GxLog.h"
#include "data/GxUserState.h"
#include "scene/GxMovieChannelsBase.h"
#include "scene/GxTaskLayer.h"
#include "script/GxOvinRuntime.h"
#include "seq/GxAvgMainNames.h"
#include "seq/GxSeqAvgMain.h"
#include "sound/GxGameSound.h"
#include "sound/GxSound.h"
#include "task/GxTaskManage.h"

namespace {

constexpr int kSlots = 4;
constexpr int kMovieChannels = 4;

void SilenceGameSounds(GxUserData& data, bool stopMusic)
{
    // With stopMusic false, only the BGM keeps playing; the BGV, channel 2, every SE and voice
    // slot and every movie channel are stopped regardless.
    if (stopMusic) {
        GxGameSoundStopBGM(0);
    }
    GxGameSoundStopBGV(0);
    GxSoundStop(2);
    for (int slot = 0; slot < kSlots; ++slot) {
        GxGameSoundStopSE(slot, 0);
        GxSoundStop(4 + slot);
        GxGameSoundStopVoice(slot);
        GxSoundStop(8 + slot);
    }
    GxSoundResetDuck();
    if (GxMovieChannelsBase* movies = GxMovieChannelsBase::GetCurrent()) {
        for (int i = 0; i < kMovieChannels; ++i) {
            if (GxMoviePlayerBase* player = movies->GetPlayer(i)) {
                player->Stop();
            }
        }
    }
}

} // namespace

void GxResetGameState(GxTaskManage& manage, bool stopMusic)
{
    GxUserState* state = GxGetUserState();
    if (state) {
        SilenceGameSounds(state->data, stopMusic);
        state->data.ResetForNewGame();
        state->data.m_ReplayMode = false;
    }
    // The message windows are rebuilt only when the adventure sequence task exists.
    auto* screen = dynamic_cast<GxSeqAvgMain*>(manage.FindTask(GxAvgMainNames::kSequence));
    if (screen) {
        screen->RebuildMessageWindows();
    }
    if (GxOvinRuntime* runtime = GxGetScriptRuntime()) {
        runtime->GetMainWorker().ClearState();
        runtime->GetMainWorker().ResetForNewGame();
        runtime->GetOvin().ResetExternForNewGame();
    }
    if (state) {
        // This is set after ResetForNewGame and the worker reset, so the new game starts with the
        // message window hidden.
        state->data.m_HideWindowByCommandFlag = true;
    }
    if (auto* fade = dynamic_cast<GxTaskLayer*>(manage.FindTask(GxAvgMainNames::kGlobalFade))) {
        fade->ClearActions();
        // Queued actions are dropped before the alpha is set, and the fade layer is left at alpha
        // 255.
        fade->SetAlpha(255);
    }
}

bool GxStartStoryAt(std::u16string_view label)
{
    GxOvinRuntime* runtime = GxGetScriptRuntime();
    // A missing runtime counts as a failed start and is logged the same way as an unknown label.
    const bool started = runtime && runtime->GetMainWorker().Start(label, nullptr);
    if (!started) {
        ErrorLog(u"スクリプトにラベル %s が存在しないため実行できません\n", label);
    }
    return started;
}

bool GxStartNewGameAt(GxTaskManage& manage, std::u16string_view label)
{
    GxResetGameState(manage, true);
    const bool started = GxStartStoryAt(label);
    // The sequence changes even when the start failed; only the return value reports the failure.
    manage.ChangeSequenceByName(GxAvgMainNames::kSequence);
    return started;
}
