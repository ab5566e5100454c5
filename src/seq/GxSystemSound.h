// The interface sounds screens play: pressed buttons, opened and closed
// dialogs, a finished load. At the player's system volume.
#pragma once

class GxSystemConfig;
struct GxUserConfig;

enum GxSystemSoundSlot : int {
    kGxSoundPress = 0,
    kGxSoundDialogOpen = 2,
    kGxSoundDialogClose = 3,
};

// At the system and master volumes of the player's `settings`.
void GxPlaySystemSound(const GxSystemConfig& config, const GxUserConfig& settings, int slot);
