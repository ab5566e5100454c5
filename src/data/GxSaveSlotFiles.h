// Names of the files a game keeps in its save folder.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::u16string_view kGxUserConfigFileName = u"userconf.dat";
inline constexpr std::u16string_view kGxPermanentFileName = u"permanent.dat";

// "gamedata%03d.gd" and "thumb%03d.png" of a numbered slot.
std::u16string GxGameDataFileName(int slot);
std::u16string GxThumbnailFileName(int slot);
