// The player's settings and the permanent record on disk, beside the saved
// games: loaded once at start-up, written at shutdown and after every save
// to a slot.
#pragma once

class GxOvinRuntime;
struct GxUserState;

// Removes the temporaries of writes killed half-way, then loads the
// permanent data, then the settings. A file that is there but cannot be
// read is first kept aside under a new name, so that the next save cannot
// overwrite the player's only copy; its object keeps its defaults, except
// the settings, which fall back to their earlier generation when there is
// one.
// The permanent script variables go to and come from `script` (none without).
void GxLoadUserFiles(GxUserState& state, GxOvinRuntime* script);
// The settings, then the permanent data; false when either failed, the old
// file then staying as it was.
bool GxSaveUserFiles(GxUserState& state, GxOvinRuntime* script);
