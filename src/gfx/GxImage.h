// A decoded picture in memory: 32-bit ARGB words (bytes blue, green, red,
// alpha), rows top to bottom without padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct GxImage {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels;

    uint32_t& At(uint32_t x, uint32_t y) { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t At(uint32_t x, uint32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Pictures larger than this on either side are refused before any pixel
// memory is taken; it is the largest texture any supported device makes.
inline constexpr uint32_t kGxMaxImageSide = 16384;
