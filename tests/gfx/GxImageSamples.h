// Small pictures built in memory for the image tests and the fuzz seeds:
// DDS files of several layouts, uncompressed TGA and BMP, a palette PNG
// with a transparency chunk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A DDS file of the given size whose pixel format is a four-character code
// (DXT1, DXT3, DXT5, or anything else) followed by `payload`.
std::string MakeDdsFourCC(const char* fourCC, uint32_t width, uint32_t height, const std::string& payload);
// A 32-bit A8R8G8B8 DDS file with the given pixels (ARGB words).
std::string MakeDdsArgb(uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels);
// 24-bit uncompressed, top-down TGA and bottom-up BMP files of ARGB pixels (alpha dropped).
std::string MakeTga(uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels);
std::string MakeBmp(uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels);
// A 2 x 1 palette PNG: entry 0 opaque red, entry 1 fully transparent green.
std::string MakePalettePngWithTransparency();
// An 8-bit RGBA PNG of the given size cut off where its image data begins.
std::string MakeCutPng(uint32_t width, uint32_t height);
