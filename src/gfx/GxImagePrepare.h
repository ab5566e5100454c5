// Turning a decoded picture into texture storage: colour key, stretching
// into (or placing at the top-left of) the storage size, and conversion into
// the texture's format.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/GxImage.h"

// Pixels equal to the key (ARGB, 0 = none) become transparent black.
void GxApplyColorKey(GxImage& image, uint32_t colorKey);
// Resamples with a triangle (tent) filter, as pictures are stretched over
// power-of-two storage.
void GxResampleTriangle(const GxImage& source, uint32_t width, uint32_t height, GxImage& destination);
// Copies the picture to the top-left of a transparent picture of the given size.
void GxPlaceTopLeft(const GxImage& source, uint32_t width, uint32_t height, GxImage& destination);
// The pixels in the memory layout of `format`; false for formats no texture has.
bool GxConvertToFormat(const GxImage& image, uint32_t format, std::vector<uint8_t>& out);
// Any texture memory back to ARGB words.
void GxConvertToArgb(const uint8_t* memory, uint32_t format, uint32_t width, uint32_t height, GxImage& image);
