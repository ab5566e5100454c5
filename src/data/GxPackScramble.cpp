#include "data/GxPackScramble.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Fixed forever: every scrambled pack ever built depends on these values.
constexpr uint8_t kScrambleTable[23] = {
    0x5A, 0xC3, 0x17, 0x8E, 0x2B, 0xF4, 0x61, 0x9D, 0x36, 0xE8, 0x0F, 0x72,
    0xB9, 0x44, 0xD1, 0x28, 0x87, 0x5E, 0xA3, 0x1C, 0xCB, 0x70, 0xE5,
};

// The key byte at position p repeats every 256 x 23 positions. Two periods
// laid end to end let any run of up to one period XOR against a contiguous
// key, a word at a time.
constexpr uint32_t kPeriod = 256 * 23;

using KeyStream = std::array<uint8_t, 2 * kPeriod>;

KeyStream MakeKeyStream()
{
    KeyStream key{};
    for (uint32_t p = 0; p < key.size(); ++p) {
        key[p] = static_cast<uint8_t>((p & 0xFF) ^ kScrambleTable[p % 23]);
    }
    return key;
}

// Eight bytes at a time; memcpy keeps unaligned access well-defined.
void XorRun(uint8_t* bytes, const uint8_t* key, size_t count)
{
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t data;
        uint64_t mask;
        std::memcpy(&data, bytes + i, 8);
        std::memcpy(&mask, key + i, 8);
        data ^= mask;
        std::memcpy(bytes + i, &data, 8);
    }
    for (; i < count; ++i) {
        bytes[i] ^= key[i];
    }
}

}  // namespace

void GxPackScramble(uint8_t* bytes, size_t count, uint32_t position)
{
    static const KeyStream key = MakeKeyStream();
    while (count > 0) {
        // Positions are 32-bit and wrap; 2^32 is not a multiple of the period,
        // so a run never crosses the wrap.
        const uint64_t untilWrap = uint64_t{1} << 32;
        const size_t run = static_cast<size_t>(std::min<uint64_t>({count, kPeriod, untilWrap - position}));
        XorRun(bytes, key.data() + position % kPeriod, run);
        bytes += run;
        count -= run;
        position += static_cast<uint32_t>(run);
    }
}
