// The header tags and versions of the player's files. Files that exist in
// both content forms have a pair of tags differing only in the first letter.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/GxPlayerFileLoad.h"

inline constexpr std::string_view kGxUserConfigTag = "BCD";
inline constexpr uint32_t kGxUserConfigVersion = 100;

inline constexpr std::string_view kGxPermanentDataBinaryTag = "BPD";
inline constexpr std::string_view kGxPermanentDataTextTag = "TPD";
inline constexpr uint32_t kGxPermanentDataVersion = 100;

inline constexpr std::string_view kGxGameDataBinaryTag = "BGD";
inline constexpr std::string_view kGxGameDataTextTag = "TGD";
inline constexpr uint32_t kGxGameDataVersion = 100;

// Settings and permanent data written by an older version may end early
// (their later fields keep defaults); a saved game is read only in the
// version this engine writes.
inline constexpr GxPlayerFileHeader kGxUserConfigHeader{kGxUserConfigTag, "", kGxUserConfigVersion, true};
inline constexpr GxPlayerFileHeader kGxPermanentDataHeader{kGxPermanentDataBinaryTag, kGxPermanentDataTextTag,
                                                           kGxPermanentDataVersion, true};
inline constexpr GxPlayerFileHeader kGxGameDataHeader{kGxGameDataBinaryTag, kGxGameDataTextTag, kGxGameDataVersion,
                                                      false};
