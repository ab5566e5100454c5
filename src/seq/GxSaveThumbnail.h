// The thumbnail of a saved game: taken from the scene before the save screen
// covers it, kept by the game as a picture, and written beside the save when
// the player picks a slot.
#pragma once

#include <string_view>

#include "gfx/GxImage.h"

class GxGame;

// The current scene rendered off screen and reduced to an eighth of the
// screen's size; an empty picture without graphics.
GxImage GxCaptureSaveThumbnail(GxGame& game);
// The game's kept thumbnail as a PNG at `path`, written atomically with its
// sidecar, so that a picture damaged on disk is not shown. A game that kept
// none gets a black one, as a save opened without a capture did.
bool GxWriteSaveThumbnail(const GxGame& game, std::u16string_view path);
