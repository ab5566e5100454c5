/*
 * Plays a system sound slot at the player's system volume, combined with the master volume as an
 * attenuation.
 */
#include "seq/GxSystemSound.h"

#include "data/GxUserConfig.h"
#include "sound/GxSound.h"
#include "sound/GxSoundVolume.h"

void GxPlaySystemSound(const GxSystemConfig& config, const GxUserConfig& settings, int slot)
{
    const int system = settings.m_Volume_System;
    const int master = settings.m_Volume_Master;
    GxSoundPlaySystemSound(config, slot, GxSoundLevelToAttenuation(GxSoundPlainLevel(system, master)));
}
