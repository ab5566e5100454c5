// The game's own sound operations: music, ambient voice, four effect slots
// and four voice slots, each remembered in the current game's sound records
// so that a saved game can start the same music again. Volumes come from the
// player's settings at the moment of the call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class GxUserData;

// The path as given, then with ".ogg", then with ".wav": the first that
// exists (loose or packed) replaces `path`. False (unchanged) when none does.
bool GxGameSoundResolveFile(std::u16string& path);
// The first character row (1-79) whose voice folder holds `name` (as given,
// ".ogg", ".wav"); `name` becomes that file's path. 0 when none holds it.
int GxGameSoundFindVoiceFile(std::u16string& name);

void GxGameSoundPlayBGM(std::u16string_view path, int32_t loop, uint32_t startMs, uint32_t fadeMs, uint32_t loopMs,
                        bool skipIfSame);
void GxGameSoundStopBGM(uint32_t fadeMs);
void GxGameSoundPlayBGV(std::u16string_view path, int32_t loop, uint32_t startMs, uint32_t fadeMs, uint32_t loopMs);
void GxGameSoundStopBGV(uint32_t fadeMs);
void GxGameSoundPlaySE(int slot, std::u16string_view path, int32_t loop, uint32_t startMs, uint32_t fadeMs,
                       uint32_t loopMs);
void GxGameSoundStopSE(int slot, uint32_t fadeMs);
void GxGameSoundPlayVoice(int slot, std::u16string_view path, int characterRow);
void GxGameSoundStopVoice(int slot);
// A loaded game's sounds: everything silenced, then its music and ambient
// voice fade in again over a second and its looping effects restart where
// they began; voices are not restarted.
void GxGameSoundRestoreRecords(GxUserData& game);

// The player's volumes as device attenuation, read at the moment of the
// call (built-in settings while no game state exists): music at a duck
// factor, the ambient voice, effects, movies, and the voice of a character row (its
// voice-volume ID; a row or ID outside the tables counts as ID 0).
int32_t GxGameSoundMusicVolume(int duck);
int32_t GxGameSoundBGVVolume();
int32_t GxGameSoundEffectVolume();
int32_t GxGameSoundMovieVolume();
int32_t GxGameSoundVoiceVolume(int characterRow);
