// The small picture beside each saved game: the screen at one eighth of its
// size, each pixel the average of an 8 x 8 block, stored as a PNG.
#pragma once

#include <cstdint>
#include <vector>

struct GxImage;

inline constexpr int kGxThumbnailScale = 8;

// From `screen` (ARGB words, top-down, as the screen capture gives them) to
// (width / 8) x (height / 8) words: each colour channel is the sum of its
// block divided by 64, truncated; alpha is 255. Pixels right of or below the
// last whole block are not used.
GxImage GxAverageThumbnail(const GxImage& screen);
// A PNG of the thumbnail (8-bit RGBA, not interlaced, zlib's default level
// with memory level 9).
bool GxEncodeThumbnailPng(const GxImage& thumbnail, std::vector<uint8_t>& png);
