#include "data/GxPackScramble.h"

namespace {

// Fixed forever: every scrambled pack ever built depends on these values.
constexpr uint8_t kScrambleTable[23] = {
    0x5A, 0xC3, 0x17, 0x8E, 0x2B, 0xF4, 0x61, 0x9D, 0x36, 0xE8, 0x0F, 0x72,
    0xB9, 0x44, 0xD1, 0x28, 0x87, 0x5E, 0xA3, 0x1C, 0xCB, 0x70, 0xE5,
};

}  // namespace

void GxPackScramble(uint8_t* bytes, size_t count, uint32_t position)
{
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = position + static_cast<uint32_t>(i);
        bytes[i] ^= static_cast<uint8_t>(p & 0xFF) ^ kScrambleTable[p % 23];
    }
}
