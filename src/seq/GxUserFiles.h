// The player's settings and the permanent record on disk, beside the saved
// games: loaded once at start-up, written at shutdown and after every save.
// The permanent record (read marks, unlocks) is also written at safe points
// while the game runs, so a crash or a lost window loses little of it.
#pragma once

#include <cstdint>

#include "data/GxUserDataPerman.h"

class GxGame;

// Removes the temporaries of writes killed half-way, then loads the
// permanent data, then the settings. A file that is there but cannot be
// read is first kept aside under a new name, so that the next save cannot
// overwrite the player's only copy; its object keeps its defaults, except
// the settings, which fall back to their earlier generation when there is
// one.
// The permanent script variables come from and go to the game's script.
void GxLoadUserFiles(GxGame& game);
// The settings, then the permanent data; false when either failed, the old
// file then staying as it was.
bool GxSaveUserFiles(GxGame& game);

// The permanent data alone; false when it could not be written (the old file
// then stays as it was).
bool GxSavePermanentFile(GxGame& game);

// Writes the permanent data when it changed since this keeper last saw it
// written: at each safe point it is offered, and at most every 30 s of play.
class GxPermanentFileKeeper {
public:
    static constexpr int64_t kIntervalUs = 30'000'000;

    // The record as it is on disk now (just loaded or just written), at time `nowUs`.
    void Written(const GxGame& game, int64_t nowUs);
    // A safe point (a save, a change of screen): writes now if it changed.
    void AtSafePoint(GxGame& game, int64_t nowUs);
    // Once a frame: writes if it changed and 30 s have passed since the last write.
    void AtFrame(GxGame& game, int64_t nowUs);

private:
    GxUserDataPerman m_OnDisk;
    int64_t m_WrittenUs = 0;
};
