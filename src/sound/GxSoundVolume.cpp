/*
 * Turns player percentages into linear levels with integer division at each step, and turns a
 * level into attenuation through a fourth-root curve.
 */
#include "sound/GxSoundVolume.h"

#include <algorithm>
#include <cmath>

int32_t GxSoundLevelToAttenuation(float level)
{
    const float root = std::pow(std::clamp(level, 0.0f, 1.0f), 0.25f);
    // Truncation comes before the multiply, so results are multiples of 96: level 0.5 gives root
    // 0.8409, 100 - 84.09 = 15.9, truncated to 15, so -1440.
    return -96 * static_cast<int32_t>(100.0f - 100.0f * root);
}

float GxSoundPlainLevel(int volume, int master)
{
    // Truncates before the final divide: volume 75, master 50 gives 3750 / 100 = 37, so 0.37.
    return static_cast<float>(volume * master / 100) / 100.0f;
}

float GxSoundVoiceLevel(int voice, int voiceMaster, int master)
{
    return static_cast<float>(voice * voiceMaster * master / 10000) / 100.0f;
}

float GxSoundMusicLevel(int bgm, int restrainBgm, int duck, int master)
{
    const float g = static_cast<float>(bgm);
    const float k = static_cast<float>(duck) / 100.0f;
    // Blends the restrained level at duck 0 with the plain bgm / 100 at duck 100; bgm 80, restrain
    // 50, duck 50 gives 0.4 x 0.5 + 0.5 x 0.8 = 0.6.
    const float x = (static_cast<float>(restrainBgm) * g / 10000.0f) * (1.0f - k) + k * (g / 100.0f);
    const int c = static_cast<int>(x * 100.0f) * master / 100;
    return static_cast<float>(c) / 100.0f;
}
