// Packs rectangles into power-of-two atlas pages without overlap, the way an
// image set's patterns are laid out: a MaxRects bin per page, as many pages
// as the sizes need, each page shrunk to the smallest power of two that
// still holds what was put on it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct GxNcPackRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// One page: the free space is kept as maximal free rectangles, and each new
// rectangle goes where it leaves the shortest leftover side.
class GxNcMaxRectsBin {
public:
    GxNcMaxRectsBin(int32_t width, int32_t height);

    // Where a width x height rectangle was put, or nothing when it does not fit.
    std::optional<GxNcPackRect> Insert(int32_t width, int32_t height);

private:
    void Place(const GxNcPackRect& used);
    void PruneContained();

    std::vector<GxNcPackRect> m_Free;
};

struct GxNcPackSize {
    int32_t width = 0;
    int32_t height = 0;
};

struct GxNcPackPlacement {
    int page = 0;
    int32_t x = 0;
    int32_t y = 0;
};

struct GxNcPackLayout {
    std::vector<GxNcPackPlacement> placements;  // one per input size, same order
    std::vector<GxNcPackSize> pages;            // power-of-two page sizes
};

// Packs every size onto pages of at most maxSide x maxSide (a power of two).
// False when a size is not positive or larger than a page; `failedIndex` then
// names it (or is sizes.size() when maxSide is not a power of two).
bool GxNcPackRectangles(const std::vector<GxNcPackSize>& sizes, int32_t maxSide, GxNcPackLayout& layout,
                        size_t& failedIndex);

bool GxNcIsPowerOfTwo(int32_t value);
