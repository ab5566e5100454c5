// Player volume percentages to device attenuation: one fixed curve from a
// linear level, and the level of each use (effects, ambient voice, movies,
// character voice, music with its voice ducking).
#pragma once

#include <cstdint>

inline constexpr int32_t kGxSoundSilence = -9600;

// -96 x trunc(100 - 100 x p^0.25): 1 gives 0, 0 gives -9600.
int32_t GxSoundLevelToAttenuation(float level);

// Effects, interface sounds, ambient voice and movies: (V x M div 100) / 100.
float GxSoundPlainLevel(int volume, int master);
// A character's voice: (W x VM x M div 10000) / 100.
float GxSoundVoiceLevel(int voice, int voiceMaster, int master);
// Music lowered towards the restrained level as the duck factor falls
// from 100 to 0 while a voice plays.
float GxSoundMusicLevel(int bgm, int restrainBgm, int duck, int master);
