// MaxRects packing of image-set patterns onto power-of-two atlas pages.
#include "scene/GxNcRectPacker.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

bool Intersects(const GxNcPackRect& a, const GxNcPackRect& b)
{
    // Edges are half-open, so rectangles that only share an edge do not intersect: {0,0,4,4} and
    // {4,0,4,4} fail at 4 < 0 + 4.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Contains(const GxNcPackRect& outer, const GxNcPackRect& inner)
{
    // Edges count as inside, so each of two equal rectangles contains the other, which
    // PruneContained relies on.
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The parts of `free` that `used` leaves uncovered, as up to four maximal
// (overlapping) rectangles.
void SplitAround(const GxNcPackRect& free, const GxNcPackRect& used, std::vector<GxNcPackRect>& out)
{
    // With free {0,0,10,10} and used {2,3,4,4} this gives left {0,0,2,10}, right {6,0,4,10}, top
    // {0,0,10,3} and bottom {0,7,10,3}. Each part spans the whole free rectangle in the other
    // direction.
    if (used.x > free.x) out.push_back({free.x, free.y, used.x - free.x, free.height});
    if (used.x + used.width < free.x + free.width) {
        const int32_t right = used.x + used.width;
        out.push_back({right, free.y, free.x + free.width - right, free.height});
    }
    if (used.y > free.y) out.push_back({free.x, free.y, free.width, used.y - free.y});
    if (used.y + used.height < free.y + free.height) {
        const int32_t bottom = used.y + used.height;
        out.push_back({free.x, bottom, free.width, free.y + free.height - bottom});
    }
}

int32_t NextPowerOfTwo(int32_t value)
{
    int32_t result = 1;
    while (result < value) result *= 2;
    return result;
}

// Large rectangles first: they are the hard ones to place late.
std::vector<size_t> PackingOrder(const std::vector<GxNcPackSize>& sizes)
{
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const GxNcPackSize& sa = sizes[a];
        const GxNcPackSize& sb = sizes[b];
        const int32_t longA = std::max(sa.width, sa.height);
        const int32_t longB = std::max(sb.width, sb.height);
        // Longer side decides first, then area, computed in 64 bits so large sizes cannot
        // overflow. stable_sort keeps input order among equal sizes.
        if (longA != longB) return longA > longB;
        return int64_t{sa.width} * sa.height > int64_t{sb.width} * sb.height;
    });
    return order;
}

// Packs `members` in order into one bin; false as soon as one does not fit.
bool PackPage(const std::vector<GxNcPackSize>& sizes, const std::vector<size_t>& members, GxNcPackSize page,
              std::vector<GxNcPackRect>& placed)
{
    GxNcMaxRectsBin bin(page.width, page.height);
    placed.clear();
    for (size_t index : members) {
        const std::optional<GxNcPackRect> spot = bin.Insert(sizes[index].width, sizes[index].height);
        // On failure placed is left partly filled; ShrinkPage takes it only on success.
        if (!spot) return false;
        placed.push_back(*spot);
    }
    return true;
}

// The smallest power-of-two page, growing its shorter side first, on which
// the members pack; `placed` comes in as their spots on the full page.
GxNcPackSize ShrinkPage(const std::vector<GxNcPackSize>& sizes, const std::vector<size_t>& members, int32_t maxSide,
                        std::vector<GxNcPackRect>& placed)
{
    int64_t area = 0;
    GxNcPackSize page{1, 1};
    for (size_t index : members) {
        area += int64_t{sizes[index].width} * sizes[index].height;
        // The page starts wide and tall enough for the largest member in each direction, then
        // doubles until its area reaches the members' total. The members fit one full bin, so that
        // total never exceeds maxSide squared.
        page.width = std::max(page.width, NextPowerOfTwo(sizes[index].width));
        page.height = std::max(page.height, NextPowerOfTwo(sizes[index].height));
    }
    const auto grow = [&] {
        // With maxSide 1024, members 100x50 and 60x60 start at 128x64. Its area 8192 is below
        // 8600, and since width exceeds height, the height doubles to 128x128. A side already at
        // maxSide is never grown while the other is below it.
        if (page.height >= maxSide || (page.width <= page.height && page.width < maxSide)) {
            page.width *= 2;
        } else {
            page.height *= 2;
        }
    };
    while (int64_t{page.width} * page.height < area) grow();
    std::vector<GxNcPackRect> smaller;
    // Once both sides reach maxSide the loop ends without packing again. The full-page spots
    // passed in are returned unchanged, since the members are known to fit there.
    while (page.width < maxSide || page.height < maxSide) {
        if (PackPage(sizes, members, page, smaller)) {
            placed = std::move(smaller);
            return page;
        }
        grow();
    }
    return page;
}

}  // namespace

GxNcMaxRectsBin::GxNcMaxRectsBin(int32_t width, int32_t height) : m_Free{{0, 0, width, height}} {}

std::optional<GxNcPackRect> GxNcMaxRectsBin::Insert(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0) return std::nullopt;
    const GxNcPackRect* best = nullptr;
    // The free rectangle leaving the smallest leftover on its shorter side wins, with ties going
    // to the smaller longer leftover, and the item sits at that rectangle's top-left corner. For a
    // 5x5 item, a 6x20 space (leftovers 1 and 15) beats a 10x10 one (5 and 5).
    int32_t bestShort = std::numeric_limits<int32_t>::max();
    int32_t bestLong = std::numeric_limits<int32_t>::max();
    for (const GxNcPackRect& free : m_Free) {
        if (free.width < width || free.height < height) continue;
        const int32_t leftW = free.width - width;
        const int32_t leftH = free.height - height;
        const int32_t shortSide = std::min(leftW, leftH);
        const int32_t longSide = std::max(leftW, leftH);
        if (shortSide < bestShort || (shortSide == bestShort && longSide < bestLong)) {
            best = &free;
            bestShort = shortSide;
            bestLong = longSide;
        }
    }
    if (!best) return std::nullopt;
    // used is copied before Place rebuilds m_Free, which would leave best pointing into replaced
    // storage.
    const GxNcPackRect used{best->x, best->y, width, height};
    Place(used);
    return used;
}

void GxNcMaxRectsBin::Place(const GxNcPackRect& used)
{
    std::vector<GxNcPackRect> next;
    next.reserve(m_Free.size() + 4);
    for (const GxNcPackRect& free : m_Free) {
        if (Intersects(free, used)) {
            // A free rectangle touched by the placement is replaced by its leftover parts; the
            // others carry over. Pruning then drops any part lying inside another.
            SplitAround(free, used, next);
        } else {
            next.push_back(free);
        }
    }
    m_Free = std::move(next);
    PruneContained();
}

void GxNcMaxRectsBin::PruneContained()
{
    std::vector<GxNcPackRect> kept;
    kept.reserve(m_Free.size());
    for (size_t i = 0; i < m_Free.size(); ++i) {
        bool redundant = false;
        for (size_t j = 0; j < m_Free.size() && !redundant; ++j) {
            // With equal rectangles at positions 0 and 3: at i 0 the containing j 3 is later, so
            // it stays; at i 3, j 0 is earlier, so it goes. Exactly one survives.
            if (i == j || !Contains(m_Free[j], m_Free[i])) continue;
            // Of two equal rectangles keep the first.
            redundant = !Contains(m_Free[i], m_Free[j]) || j < i;
        }
        if (!redundant) kept.push_back(m_Free[i]);
    }
    m_Free = std::move(kept);
}

bool GxNcIsPowerOfTwo(int32_t value)
{
    // Clearing the lowest set bit leaves zero only for a single bit: 8 & 7 is 0, while 6 & 5 is 4.
    // Zero and negatives fail the first test.
    return value > 0 && (value & (value - 1)) == 0;
}

bool GxNcPackRectangles(const std::vector<GxNcPackSize>& sizes, int32_t maxSide, GxNcPackLayout& layout,
                        size_t& failedIndex)
{
    layout = {};
    if (!GxNcIsPowerOfTwo(maxSide)) {
        // A failedIndex one past the end marks that no element was at fault.
        failedIndex = sizes.size();
        return false;
    }
    for (size_t i = 0; i < sizes.size(); ++i) {
        // All sizes are checked before packing, so a failure leaves layout empty.
        if (sizes[i].width <= 0 || sizes[i].height <= 0 || sizes[i].width > maxSide || sizes[i].height > maxSide) {
            failedIndex = i;
            return false;
        }
    }
    layout.placements.resize(sizes.size());
    std::vector<size_t> remaining = PackingOrder(sizes);
    std::vector<GxNcPackRect> placed;
    while (!remaining.empty()) {
        // Each round fills one fresh full-size bin in packing order and defers items that do not
        // fit to later pages, in the same order. The first remaining item always fits an empty
        // bin, since no side exceeds maxSide, so every round places something and the loop ends.
        GxNcMaxRectsBin bin(maxSide, maxSide);
        std::vector<size_t> members;
        std::vector<size_t> later;
        placed.clear();
        for (size_t index : remaining) {
            const std::optional<GxNcPackRect> spot = bin.Insert(sizes[index].width, sizes[index].height);
            if (spot) {
                members.push_back(index);
                placed.push_back(*spot);
            } else {
                later.push_back(index);
            }
        }
        const int page = static_cast<int>(layout.pages.size());
        layout.pages.push_back(ShrinkPage(sizes, members, maxSide, placed));
        // Page numbers follow creation order, and placements stay indexed by input position, not
        // by packing order.
        for (size_t i = 0; i < members.size(); ++i) layout.placements[members[i]] = {page, placed[i].x, placed[i].y};
        remaining = std::move(later);
    }
    return true;
}
