#include "gfx/GxDisplayWidth.h"

#include <algorithm>
#include <iterator>

namespace {

struct Range {
    char16_t first;
    char16_t last;
};

// The Narrow and Halfwidth ranges of U+0080..U+FFFF in Unicode 14's
// EastAsianWidth data, listed once and never to change with newer data.
constexpr Range kHalfWidthRanges[] = {
    {0x00A2, 0x00A3}, {0x00A5, 0x00A6}, {0x00AC, 0x00AC}, {0x00AF, 0x00AF}, {0x20A9, 0x20A9},
    {0x27E6, 0x27ED}, {0x2985, 0x2986}, {0xFF61, 0xFFBE}, {0xFFC2, 0xFFC7}, {0xFFCA, 0xFFCF},
    {0xFFD2, 0xFFD7}, {0xFFDA, 0xFFDC}, {0xFFE8, 0xFFEE},
};

}  // namespace

int DisplayWidth(char16_t code)
{
    if (code < 0x80) {
        return 1;
    }
    const Range* end = std::end(kHalfWidthRanges);
    const Range* range = std::upper_bound(std::begin(kHalfWidthRanges), end, code,
                                          [](char16_t c, const Range& r) { return c < r.first; });
    if (range == std::begin(kHalfWidthRanges)) {
        return 2;
    }
    --range;
    return code <= range->last ? 1 : 2;
}

int TextDisplayWidth(std::u16string_view text)
{
    int width = 0;
    for (char16_t c : text) {
        width += DisplayWidth(c);
    }
    return width;
}
