// The engine's named sound operations, as the rest of the engine calls them.
// They reach the current GxSoundSystem (the core's); while there is none
// they do nothing and fail, like a system with nothing playing.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

class GxSoundPlayerStream;
class GxSystemConfig;

inline constexpr int kGxSoundChannelCount = 32;
inline constexpr int kGxSoundMaxOneShots = 16;

// Advances fades and frees finished one-shot players; the main loop calls it.
void GxSoundUpdate();

bool GxSoundPlay(int channel, std::u16string_view path, int loops, uint32_t startMs, uint32_t fadeInMs, int32_t volume,
                 int32_t pan, uint32_t loopMs);
bool GxSoundStop(int channel);
bool GxSoundFadeOut(int channel, uint32_t ms);
bool GxSoundSetVolume(int channel, int32_t volume);
bool GxSoundIsPlaying(int channel);
// The channel's player for inspection (fade state, volume); null outside 0..31.
GxSoundPlayerStream* GxSoundGetChannel(int channel);

// Crossfades between the two music channels.
bool GxSoundPlayMusic(std::u16string_view path, int loops, uint32_t startMs, uint32_t fadeMs, int32_t volume,
                      int32_t pan, uint32_t loopMs);
void GxSoundStopMusic(uint32_t fadeMs);
int GxSoundGetMusicChannel();

bool GxSoundPlayOneShot(uint32_t* serial, std::u16string_view path, int loops, uint32_t startMs, uint32_t fadeInMs,
                        int32_t volume, int32_t pan);
void GxSoundStopAllOneShots();
int GxSoundGetOneShotCount();
// Plays system sound `slot` of the configuration as a one-shot sound.
bool GxSoundPlaySystemSound(const GxSystemConfig& config, int slot, int32_t volume);

// Voice ducking, once per frame: while a voice channel plays, the duck factor
// falls by 4 to 0 and the ambient voice is silenced; otherwise it climbs by 4
// to 100 and the ambient voice gets `bgvVolume`. The playing music channel
// then gets `musicVolume(duck)`.
void GxSoundUpdateVoiceDucking(int32_t bgvVolume, const std::function<int32_t(int duck)>& musicVolume);
int GxSoundGetDuck();
// Back to 100 (start, shutdown, game reset).
void GxSoundResetDuck();
