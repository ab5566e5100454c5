#include "seq/GxSystemSound.h"

#include "data/GxUserState.h"
#include "sound/GxSound.h"
#include "sound/GxSoundVolume.h"

void GxPlaySystemSound(const GxSystemConfig& config, int slot)
{
    const GxUserState* state = GxGetUserState();
    const int system = state ? state->config.m_Volume_System : 100;
    const int master = state ? state->config.m_Volume_Master : 100;
    GxSoundPlaySystemSound(config, slot, GxSoundLevelToAttenuation(GxSoundPlainLevel(system, master)));
}
