// Any picture the engine reads, by content: PNG (libpng), DDS, and JPEG,
// BMP and TGA (stb_image).
#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/GxImage.h"

bool IsPngSignature(const uint8_t* bytes, size_t size);
bool IsDdsMagic(const uint8_t* bytes, size_t size);
bool DecodeImage(const uint8_t* bytes, size_t size, GxImage& image);
// The picture's size without decoding it; false when no reader knows it.
bool PeekImageSize(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height, uint32_t& depth);
