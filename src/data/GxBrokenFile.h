// A player's file that fails to load at start-up is moved out of the way
// before the defaults take over, so the next save cannot overwrite the only
// copy of what the player had; it stays beside the new file for rescue.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

// Renames `path` to `path` + ".broken-YYYYMMDD-HHMMSS" (from `localTime`),
// adding "-2", "-3" ... when that name is taken. Returns the new path, or
// empty when the file could not be renamed.
std::u16string GxKeepBrokenFileAside(std::u16string_view path, const std::tm& localTime);
