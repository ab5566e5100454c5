// PNG through libpng: decoding to ARGB words and encoding ARGB words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gfx/GxImage.h"

// False for no bytes, a missing signature, a size over kGxMaxImageSide or
// any decoding error. Palette, low-bit grey and transparency chunks are
// expanded, 16-bit channels reduced, grey made RGB, missing alpha is 255.
bool DecodePng(const uint8_t* bytes, size_t size, GxImage& image);
// A PNG file with alpha of the given rows (ARGB words, top-down), 8-bit RGBA,
// not interlaced, at zlib's default level; `zlibMemoryLevel` 1-9 (zlib's own
// default is 8) trades memory for compression.
bool EncodePng(const uint32_t* pixels, uint32_t width, uint32_t height, std::vector<uint8_t>& out,
               int zlibMemoryLevel = 8);
