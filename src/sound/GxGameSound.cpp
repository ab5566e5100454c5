// The game's sound operations over the channels: each start writes the
// record a saved game restarts from, each stop clears it. Without a current
// game state there is nothing to record into, and nothing is played.
#include "sound/GxGameSound.h"

#include <array>
#include <utility>

#include "data/GxDatabases.h"
#include "data/GxFile.h"
#include "data/GxUserState.h"
#include "sound/GxSound.h"
#include "sound/GxSoundVolume.h"

namespace {

// The ambient voice always uses channel 2.
constexpr int kBGVChannel = 2;
// Effect slot n plays on channel 4 + n, so slot 2 is channel 6.
constexpr int kFirstEffectChannel = 4;
// Voice slot n plays on channel 8 + n.
constexpr int kFirstVoiceChannel = 8;
// Row 0 is never searched, so a result of 0 can only mean no file was found.
constexpr int kFirstVoiceRow = 1;

// While no game state exists, this is a default-constructed configuration, so volume queries still
// get a value before a game is set up.
const GxUserConfig& CurrentConfig()
{
    static const GxUserConfig kBuiltIn;
    const GxUserState* state = GxGetUserState();
    return state ? state->config : kBuiltIn;
}

// Null without a user state; every play and stop below then returns without touching a channel.
GxUserData* CurrentGame()
{
    GxUserState* state = GxGetUserState();
    return state ? &state->data : nullptr;
}

// Builds the record a loaded game restarts from; the fade is narrowed to the record's signed
// field.
GxSoundRecord MakeRecord(std::u16string_view path, int32_t loop, uint32_t startMs, uint32_t fadeMs, uint32_t loopMs)
{
    GxSoundRecord record;
    record.m_FileName = path;
    record.m_Loop = loop;
    record.m_StartSeekPosTime = startMs;
    record.m_LoopPosTime = loopMs;
    record.m_FadeInTime = static_cast<int32_t>(fadeMs);
    return record;
}

// The channel's loop count: a setting of 0 loops for ever, 1 plays once.
int ChannelLoops(int32_t loop)
{
    // A setting of 0 becomes -1 and a setting of 3 becomes 2.
    return loop - 1;
}

// Null when the databases are missing or the row is outside the table; for example, row 80 in a
// table of capacity 80 gives null.
const DBAvgCharRow* CharacterRow(int row)
{
    const GxDatabases* databases = GxGetDatabases();
    if (!databases || row < 0 || row >= databases->avgChar.GetCapacity()) {
        return nullptr;
    }
    return databases->avgChar.GetRow(row);
}

bool HasVoiceFolder(const DBAvgCharRow& row)
{
    // An empty path or a path of "*" counts as no voice folder.
    return !row.VoicePath.empty() && row.VoicePath != u"*";
}

}  // namespace

// For "bgm01" it tries "bgm01", then "bgm01.ogg", then "bgm01.wav". Any GxFileExists result other
// than kGxFileNotFound counts as found.
bool GxGameSoundResolveFile(std::u16string& path)
{
    for (std::u16string_view extension : {u"", u".ogg", u".wav"}) {
        std::u16string candidate = path + std::u16string(extension);
        if (GxFileExists(candidate) != kGxFileNotFound) {
            path = std::move(candidate);
            return true;
        }
    }
    return false;
}

int GxGameSoundFindVoiceFile(std::u16string& name)
{
    const GxDatabases* databases = GxGetDatabases();
    if (!databases) {
        return 0;
    }
    for (int row = kFirstVoiceRow; row < databases->avgChar.GetCapacity(); ++row) {
        const DBAvgCharRow& character = *databases->avgChar.GetRow(row);
        if (!HasVoiceFolder(character)) {
            continue;
        }
        // The folder path and the name are joined exactly as they are.
        std::u16string path = character.VoicePath + name;
        if (GxGameSoundResolveFile(path)) {
            name = std::move(path);
            return row;
        }
    }
    return 0;
}

void GxGameSoundPlayBGM(std::u16string_view path, int32_t loop, uint32_t startMs, uint32_t fadeMs, uint32_t loopMs,
                        bool skipIfSame)
{
    GxUserData* game = CurrentGame();
    // skipIfSame compares against the recorded file name, not against what the channel is playing
    // now.
    if (!game || (skipIfSame && game->SoundRecord(GxSoundRecordKind::Music)->m_FileName == path)) {
        return;
    }
    // The record is written before the device is asked to play, so it is kept even if the play
    // call fails.
    game->RecordSound(GxSoundRecordKind::Music, 0, MakeRecord(path, loop, startMs, fadeMs, loopMs));
    // The volume uses the current duck factor, so music that starts during a voice starts already
    // lowered.
    GxSoundPlayMusic(path, ChannelLoops(loop), startMs, fadeMs, GxGameSoundMusicVolume(GxSoundGetDuck()), 0, loopMs);
}

void GxGameSoundStopBGM(uint32_t fadeMs)
{
    if (GxUserData* game = CurrentGame()) {
        game->ClearSoundRecord(GxSoundRecordKind::Music);
        GxSoundStopMusic(fadeMs);
    }
}

void GxGameSoundPlayBGV(std::u16string_view path, int32_t loop, uint32_t startMs, uint32_t fadeMs, uint32_t loopMs)
{
    GxUserData* game = CurrentGame();
    if (!game) {
        return;
    }
    game->RecordSound(GxSoundRecordKind::Ambient, 0, MakeRecord(path, loop, startMs, fadeMs, loopMs));
    // The ambient volume is set here without ducking; the per-frame ducking then changes it while
    // a voice plays.
    GxSoundPlay(kBGVChannel, path, ChannelLoops(loop), startMs, fadeMs, GxGameSoundBGVVolume(), 0, loopMs);
}

void GxGameSoundStopBGV(uint32_t fadeMs)
{
    if (GxUserData* game = CurrentGame()) {
        game->ClearSoundRecord(GxSoundRecordKind::Ambient);
        GxSoundFadeOut(kBGVChannel, fadeMs);
    }
}

void GxGameSoundPlaySE(int slot, std::u16string_view path, int32_t loop, uint32_t startMs, uint32_t fadeMs,
                       uint32_t loopMs)
{
    // A bad slot plays nothing.
    GxUserData* game = CurrentGame();
    // RecordSound is the slot check: the channel number below is computed only for a slot it
    // accepted.
    if (!game || !game->RecordSound(GxSoundRecordKind::Effect, slot, MakeRecord(path, loop, startMs, fadeMs, loopMs))) {
        return;
    }
    const int channel = kFirstEffectChannel + slot;
    // Stopping the channel first makes the new sound replace the old one from its start.
    GxSoundStop(channel);
    GxSoundPlay(channel, path, ChannelLoops(loop), startMs, fadeMs, GxGameSoundEffectVolume(), 0, loopMs);
}

void GxGameSoundStopSE(int slot, uint32_t fadeMs)
{
    GxUserData* game = CurrentGame();
    // The channel fades only when the slot's record could be cleared, so a bad slot never reaches
    // a channel.
    if (game && game->ClearSoundRecord(GxSoundRecordKind::Effect, slot)) {
        GxSoundFadeOut(kFirstEffectChannel + slot, fadeMs);
    }
}

void GxGameSoundPlayVoice(int slot, std::u16string_view path, int characterRow)
{
    GxUserData* game = CurrentGame();
    // Voices play once, from the start, with no fade. The record also keeps the character row.
    GxSoundRecord record = MakeRecord(path, 1, 0, 0, 0);
    record.m_CharID = characterRow;
    if (!game || !game->RecordSound(GxSoundRecordKind::Voice, slot, std::move(record))) {
        return;
    }
    const int channel = kFirstVoiceChannel + slot;
    GxSoundStop(channel);
    // The volume follows that character's voice-volume setting.
    GxSoundPlay(channel, path, 0, 0, 0, GxGameSoundVoiceVolume(characterRow), 0, 0);
}

void GxGameSoundStopVoice(int slot)
{
    GxUserData* game = CurrentGame();
    if (game && game->ClearSoundRecord(GxSoundRecordKind::Voice, slot)) {
        GxSoundFadeOut(kFirstVoiceChannel + slot, 0);
    }
}

void GxGameSoundRestoreRecords(GxUserData& game)
{
    constexpr uint32_t kRestoreFadeMs = 1000;
    // The records are copied by value because the stop calls below clear the records these
    // pointers read.
    const GxSoundRecord music = *game.SoundRecord(GxSoundRecordKind::Music);
    const GxSoundRecord ambient = *game.SoundRecord(GxSoundRecordKind::Ambient);
    std::array<GxSoundRecord, GxUserData::kEffectSlots> effects;
    for (int slot = 0; slot < GxUserData::kEffectSlots; ++slot) {
        effects[slot] = *game.SoundRecord(GxSoundRecordKind::Effect, slot);
    }
    GxGameSoundStopBGM(0);
    GxGameSoundStopBGV(0);
    for (int slot = 0; slot < GxUserData::kEffectSlots; ++slot) {
        GxGameSoundStopSE(slot, 0);
    }
    // One-shot sounds have no record, so they are only stopped and never restored.
    GxSoundStopAllOneShots();
    for (int slot = 0; slot < GxUserData::kVoiceSlots; ++slot) {
        GxGameSoundStopVoice(slot);
    }
    // An empty file name means nothing was recorded in that slot.
    if (!music.m_FileName.empty()) {
        // skipIfSame is false so the music always restarts, even though its record was just
        // cleared.
        GxGameSoundPlayBGM(music.m_FileName, music.m_Loop, music.m_StartSeekPosTime, kRestoreFadeMs,
                           music.m_LoopPosTime, false);
    }
    if (!ambient.m_FileName.empty()) {
        GxGameSoundPlayBGV(ambient.m_FileName, ambient.m_Loop, ambient.m_StartSeekPosTime, kRestoreFadeMs,
                           ambient.m_LoopPosTime);
    }
    for (int slot = 0; slot < GxUserData::kEffectSlots; ++slot) {
        const GxSoundRecord& effect = effects[slot];
        if (!effect.m_FileName.empty()) {
            // Effects come back without a fade, unlike the one-second fade used for music and the
            // ambient voice.
            GxGameSoundPlaySE(slot, effect.m_FileName, effect.m_Loop, effect.m_StartSeekPosTime, 0,
                              effect.m_LoopPosTime);
        }
    }
}

int32_t GxGameSoundMusicVolume(int duck)
{
    const GxUserConfig& config = CurrentConfig();
    // Combines the music level, its restrain setting, the duck factor and the master level, then
    // converts the result to device attenuation.
    return GxSoundLevelToAttenuation(
        GxSoundMusicLevel(config.m_Volume_BGM, config.m_Volume_RestrainBGM, duck, config.m_Volume_Master));
}

int32_t GxGameSoundBGVVolume()
{
    const GxUserConfig& config = CurrentConfig();
    return GxSoundLevelToAttenuation(GxSoundPlainLevel(config.m_Volume_BGV, config.m_Volume_Master));
}

int32_t GxGameSoundEffectVolume()
{
    const GxUserConfig& config = CurrentConfig();
    return GxSoundLevelToAttenuation(GxSoundPlainLevel(config.m_Volume_Sound, config.m_Volume_Master));
}

int32_t GxGameSoundMovieVolume()
{
    const GxUserConfig& config = CurrentConfig();
    return GxSoundLevelToAttenuation(GxSoundPlainLevel(config.m_Volume_Movie, config.m_Volume_Master));
}

int32_t GxGameSoundVoiceVolume(int characterRow)
{
    const GxUserConfig& config = CurrentConfig();
    const DBAvgCharRow* row = CharacterRow(characterRow);
    const int id = row ? row->VoiceVolumeID : 0;
    // An ID below 0, or at or beyond kVoiceVolumeIds, reads entry 0. A missing row also gives ID
    // 0.
    const int voice = config.m_Volume_Voice[id >= 0 && id < GxUserConfig::kVoiceVolumeIds ? id : 0];
    // Combines the character's level with the voice master and the overall master.
    return GxSoundLevelToAttenuation(GxSoundVoiceLevel(voice, config.m_Volume_VoiceMaster, config.m_Volume_Master));
}
