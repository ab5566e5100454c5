// S3TC block compression (DXT1, DXT3, DXT5): decoding blocks to ARGB words
// and encoding ARGB pictures, for pictures and formats that do not match.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gfx/GxImage.h"

uint32_t GxDxtBlockBytes(uint32_t format);
// Bytes of a whole level of the given size, rounded up to whole blocks.
size_t GxDxtLevelBytes(uint32_t format, uint32_t width, uint32_t height);
// `blocks` holds GxDxtLevelBytes(format, width, height) bytes.
void GxDxtDecode(uint32_t format, const uint8_t* blocks, uint32_t width, uint32_t height, GxImage& image);
void GxDxtEncode(uint32_t format, const GxImage& image, std::vector<uint8_t>& blocks);
