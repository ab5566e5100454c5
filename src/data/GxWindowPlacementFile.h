// The window's size and place between runs, in a small file of our own
// beside the player's settings ("window.ini"), so the settings file keeps its
// layout. Plain "key=value" lines a player may read or delete.
#pragma once

#include <string_view>

#include "platform/GxWindowPlacement.h"

inline constexpr std::u16string_view kGxWindowPlacementFileName = u"window.ini";

// False (and `placement` untouched) when the file is missing or names no
// usable size.
bool GxLoadWindowPlacement(std::u16string_view path, GxWindowPlacement& placement);
// Replaces the file atomically; false leaves the old one.
bool GxSaveWindowPlacement(std::u16string_view path, const GxWindowPlacement& placement);
