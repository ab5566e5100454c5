// OpenGL texture and renderbuffer objects for the resource classes. Texture
// data is always in the engine's memory layout of its format (ARGB words,
// 16-bit words, S3TC blocks). Work happens on texture unit 1 so that the
// drawing code's binding on unit 0 stays valid.
#pragma once

#include <cstdint>

#include "gfx/GxGraphicsTypes.h"

// 0 on failure (unknown format, GL error). `data` may be null (zeroed).
unsigned GxGLCreateTexture(uint32_t format, int width, int height, const void* data);
// Replaces a rectangle; `data` points at its first pixel, rows `pitch` bytes apart.
bool GxGLUploadRect(unsigned texture, uint32_t format, const GxRect& rect, const uint8_t* data, uint32_t pitch);
// The whole top level as ARGB words, top-down (uncompressed formats).
bool GxGLReadTexture(unsigned texture, int width, int height, uint32_t* argb);
void GxGLDeleteTexture(unsigned& texture);
unsigned GxGLCreateDepthStencil(int width, int height);
void GxGLDeleteRenderbuffer(unsigned& renderbuffer);
