// The atlas packer: pages are powers of two no larger than asked, nothing
// overlaps or leaves its page, and sizes that cannot fit are named.
#include <gtest/gtest.h>

#include <string>

#include "scene/GxNcRectPacker.h"

namespace {

// A named list of sizes to pack into pages no larger than maxSide.
struct PackCase {
    const char* name;
    std::vector<GxNcPackSize> sizes;
    int32_t maxSide;
    size_t expectedPages;  // 0: only check the layout
};

std::vector<GxNcPackSize> Repeat(GxNcPackSize size, int count)
{
    return std::vector<GxNcPackSize>(static_cast<size_t>(count), size);
}

std::vector<GxNcPackSize> Join(std::vector<GxNcPackSize> a, const std::vector<GxNcPackSize>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Irregular small sizes from a fixed linear congruential sequence.
std::vector<GxNcPackSize> Scattered(int count, int32_t limit)
{
    std::vector<GxNcPackSize> sizes;
    uint32_t state = 12345;
    for (int i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        const auto width = static_cast<int32_t>(1 + (state >> 16) % static_cast<uint32_t>(limit));
        state = state * 1103515245u + 12345u;
        sizes.push_back({width, static_cast<int32_t>(1 + (state >> 16) % static_cast<uint32_t>(limit))});
    }
    return sizes;
}

// Two placements overlap only on the same page and with intersecting half-open extents. Edges that
// touch, where a.x + sa.width == b.x, do not count as overlap.
bool Overlap(const GxNcPackPlacement& a, GxNcPackSize sa, const GxNcPackPlacement& b, GxNcPackSize sb)
{
    return a.page == b.page && a.x < b.x + sb.width && b.x < a.x + sa.width && a.y < b.y + sb.height &&
           b.y < a.y + sa.height;
}

// Checks every page for power-of-two sides no larger than maxSide. It then checks each placement
// for a valid page and bounds inside it, and compares each placement with every earlier one for
// overlap.
void ExpectSoundLayout(const PackCase& c, const GxNcPackLayout& layout)
{
    ASSERT_EQ(layout.placements.size(), c.sizes.size());
    for (const GxNcPackSize& page : layout.pages) {
        EXPECT_TRUE(GxNcIsPowerOfTwo(page.width) && GxNcIsPowerOfTwo(page.height));
        EXPECT_LE(page.width, c.maxSide);
        EXPECT_LE(page.height, c.maxSide);
    }
    for (size_t i = 0; i < c.sizes.size(); ++i) {
        const GxNcPackPlacement& p = layout.placements[i];
        ASSERT_GE(p.page, 0);
        ASSERT_LT(static_cast<size_t>(p.page), layout.pages.size());
        EXPECT_GE(p.x, 0);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.x + c.sizes[i].width, layout.pages[p.page].width) << i;
        EXPECT_LE(p.y + c.sizes[i].height, layout.pages[p.page].height) << i;
        for (size_t j = 0; j < i; ++j) {
            ASSERT_FALSE(Overlap(p, c.sizes[i], layout.placements[j], c.sizes[j])) << i << " and " << j;
        }
    }
}

}  // namespace

TEST(GxRectPackerTest, PacksWithoutOverlapOnPowerOfTwoPages)
{
    const PackCase cases[] = {
        {"one", {{3, 5}}, 64, 1},
        {"exact full page", {{64, 64}}, 64, 1},
        {"four quarters fill one page", Repeat({32, 32}, 4), 64, 1},
        {"five quarters need a second page", Repeat({32, 32}, 5), 64, 2},
        {"strips fill exactly", Join(Repeat({64, 16}, 2), Repeat({16, 32}, 4)), 64, 1},
        {"many small and a few large", Join(Scattered(300, 24), Repeat({200, 120}, 3)), 256, 0},
        {"many small over several pages", Scattered(400, 40), 128, 0},
        {"odd sizes", {{1, 1}, {63, 1}, {1, 63}, {33, 31}, {31, 33}}, 64, 0},
    };
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.name);
        GxNcPackLayout layout;
        // 99 marks the value as untouched; it is not checked when packing succeeds.
        size_t failed = 99;
        ASSERT_TRUE(GxNcPackRectangles(c.sizes, c.maxSide, layout, failed));
        ExpectSoundLayout(c, layout);
        if (c.expectedPages) {
            EXPECT_EQ(layout.pages.size(), c.expectedPages);
        }
    }
}

TEST(GxRectPackerTest, PagesShrinkToWhatTheyHold)
{
    GxNcPackLayout layout;
    size_t failed = 0;
    ASSERT_TRUE(GxNcPackRectangles({{20, 10}, {20, 10}}, 1024, layout, failed));
    ASSERT_EQ(layout.pages.size(), 1u);
    // Any page of 1024 pixels passes, for example 32x32 with the two stacked as 20x20, or 64x16
    // with them side by side as 40x10.
    EXPECT_EQ(layout.pages[0].width * layout.pages[0].height, 32 * 32);
}

TEST(GxRectPackerTest, NamesWhatCannotBePacked)
{
    // Each case expects the index reported in failed. In the maxSide 48 case the expected value is
    // 1, one past the only size.
    const struct {
        std::vector<GxNcPackSize> sizes;
        int32_t maxSide;
        size_t failed;
    } cases[] = {
        {{{8, 8}, {65, 8}}, 64, 1},
        {{{8, 65}}, 64, 0},
        {{{8, 8}, {0, 8}}, 64, 1},
        {{{8, 8}}, 48, 1},  // not a power of two
    };
    for (const auto& c : cases) {
        GxNcPackLayout layout;
        size_t failed = 99;
        EXPECT_FALSE(GxNcPackRectangles(c.sizes, c.maxSide, layout, failed));
        EXPECT_EQ(failed, c.failed);
    }
}
