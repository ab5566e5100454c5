// Source pictures for the image-set builder tests.
#pragma once

#include <cstdint>

#include "gfx/GxImage.h"

// Neighbouring pixels differ in colour; a rim of `margin` pixels around the
// picture is fully transparent, the rest fully opaque, so trimming has
// something to cut and drawing with alpha needs no rounding.
GxImage GxTestPicture(uint32_t width, uint32_t height, uint32_t margin, uint32_t seed);
