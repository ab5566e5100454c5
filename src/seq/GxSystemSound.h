// The interface sounds screens play: pressed buttons, opened and closed
// dialogs, a finished load. At the player's system volume.
#pragma once

class GxSystemConfig;

enum GxSystemSoundSlot : int {
    kGxSoundPress = 0,
    kGxSoundDialogOpen = 2,
    kGxSoundDialogClose = 3,
};

void GxPlaySystemSound(const GxSystemConfig& config, int slot);
