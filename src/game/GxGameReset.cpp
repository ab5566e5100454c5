/*
 * Puts the running game back to a blank start for a new game or a load: it silences sounds and
 * movies, clears the game data and script state, rebuilds the message windows and sets the fade
 * layer; a new game then starts the script at a label and switches to the adventure sequence.
 */
#include "game/GxGameReset.h"

#include "base/GxLog.h"
#include "data/GxUserState.h"
#include "game/GxAvgMainNames.h"
#include "game/GxGame.h"
#include "scene/GxMovieChannelsBase.h"
#include "scene/GxTaskLayer.h"
#include "script/GxOvinRuntime.h"
#include "sound/GxGameSound.h"
#include "sound/GxSound.h"
#include "task/GxTaskManage.h"

namespace {

constexpr int kSlots = 4;
constexpr int kMovieChannels = 4;

// Each slot stops its effect and voice through the game sound layer and also the raw channels 4
// plus slot and 8 plus slot; channel 2 is the ambient one, and music stops only when asked.
void SilenceGameSounds(GxMovieChannelsBase* movies, bool stopMusic)
{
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
    if (movies) {
        for (int i = 0; i < kMovieChannels; ++i) {
            if (GxMoviePlayerBase* player = movies->GetPlayer(i)) {
                player->Stop();
            }
        }
    }
}

} // namespace

void GxResetGameState(GxGame& game, bool stopMusic)
{
    GxUserData& data = game.Data();
    SilenceGameSounds(game.Movies(), stopMusic);
    data.ResetForNewGame();
    data.m_ReplayMode = false;
    GxAdventureScene* scene = game.Scene();
    if (scene) {
        scene->RebuildMessageWindows();
    }
    GxOvinRuntime& runtime = game.Script();
    runtime.GetMainWorker().ClearState();
    runtime.GetMainWorker().ResetForNewGame();
    runtime.GetOvin().ResetExternForNewGame();
    data.m_HideWindowByCommandFlag = true;
    // Pending fade actions are dropped first, so none of them changes the alpha after it is set to
    // 255.
    if (GxTaskLayer* fade = scene ? scene->SceneLayer(GxAvgMainNames::kGlobalFade) : nullptr) {
        fade->ClearActions();
        fade->SetAlpha(255);
    }
}

bool GxStartStoryAt(GxGame& game, std::u16string_view label)
{
    const bool started = game.Script().GetMainWorker().Start(label, nullptr);
    if (!started) {
        ErrorLog(u"スクリプトにラベル %s が存在しないため実行できません\n", label);
    }
    return started;
}

bool GxStartNewGameAt(GxGame& game, std::u16string_view label)
{
    GxResetGameState(game, true);
    const bool started = GxStartStoryAt(game, label);
    // The sequence changes even when the label is missing; the returned flag still reports that
    // failure.
    game.Tasks().ChangeSequenceByName(GxAvgMainNames::kSequence);
    return started;
}
