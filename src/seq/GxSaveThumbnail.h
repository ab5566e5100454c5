// The thumbnail of a saved game: taken from the scene before the save screen
// covers it, kept in the graphics system's thumbnail buffer, and written
// beside the save when the player picks a slot.
#pragma once

#include <string_view>

class GxGame;

// Renders the current scene off screen and reduces it into the buffer;
// false (the buffer unchanged) without graphics.
bool GxCaptureSaveThumbnail(GxGame& game);
// The buffer as a PNG at `path`, written atomically with its sidecar, so
// that a picture damaged on disk is not shown.
bool GxWriteSaveThumbnail(const GxGame& game, std::u16string_view path);
