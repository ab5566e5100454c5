// A picture's size from the first bytes of its file (PNG, DDS) or from the
// picture loader (other formats), without decoding it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

struct GxImageInfo {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;  // 0 for PNG
};

bool GetInfoFromFile(std::u16string_view path, GxImageInfo& info);
bool GetInfoFromMemory(const uint8_t* bytes, size_t size, GxImageInfo& info);
