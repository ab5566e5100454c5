// Which builtin names the game's dispatcher accepts in which index range.
// The index selects the group, the name the builtin; an image that
// declares a name with an index outside its group's range calls nothing.
// Each name carries the number the compiler declares it with, written
// beside it rather than taken from its position, so adding a builtin
// never renumbers the ones already in compiled scripts.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct GxOvinBuiltinName {
    std::u16string_view name;
    int64_t index;
};

struct GxOvinBuiltinRange {
    int64_t first;
    int64_t last;
    std::span<const GxOvinBuiltinName> names;
};

inline constexpr int64_t kGxOvinGeneralBuiltinLast = 299;

// The named range holding `index`; null for the general range and for
// indices outside every range.
const GxOvinBuiltinRange* GxOvinFindBuiltinRange(int64_t index);
// Whether the name belongs to the range holding `index` (exact comparison).
bool GxOvinIsBuiltinNameInRange(int64_t index, std::u16string_view name);
// Every named range, in index order (for the compiler's prelude and tests).
std::span<const GxOvinBuiltinRange> GxOvinBuiltinRanges();
