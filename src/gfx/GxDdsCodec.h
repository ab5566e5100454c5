// DDS pictures: the header fields the engine uses, and the top level's
// pixels as ARGB words or as the file's own S3TC blocks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/GxImage.h"

struct GxDdsHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;
    uint32_t format = 0;        // the engine's format number; 0 = not supported
    size_t dataOffset = 0;      // first byte of the top level
    size_t topLevelBytes = 0;
};

inline constexpr size_t kGxDdsHeaderBytes = 128;

// The magic and the size fields only (enough for picture information).
bool ReadDdsSize(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height, uint32_t& depth);
// Also the pixel format, checked against the bytes that follow the header.
bool ReadDdsHeader(const uint8_t* bytes, size_t size, GxDdsHeader& header);
bool DecodeDds(const uint8_t* bytes, size_t size, GxImage& image);
