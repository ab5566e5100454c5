// Pixel formats of textures and surfaces: their sizes and the conversions
// between a format's memory layout and 32-bit ARGB words. The 16-bit formats
// keep the top bits of each channel and widen by repetition (n x 17 for 4 bits).
#pragma once

#include <cstddef>
#include <cstdint>

uint32_t GxBytesPerPixel(uint32_t format);
bool GxIsCompressedFormat(uint32_t format);
// Formats a texture may have (32-bit, 16-bit and S3TC ones).
bool GxIsTextureFormat(uint32_t format);
bool GxHasAlpha(uint32_t format);
// Bytes of one row of pixels (of blocks for S3TC formats).
uint32_t GxRowPitch(uint32_t format, uint32_t width);
size_t GxLevelBytes(uint32_t format, uint32_t width, uint32_t height);

uint32_t GxReadPixelArgb(uint32_t format, const uint8_t* pixel);
void GxWritePixelArgb(uint32_t format, uint8_t* pixel, uint32_t argb);
