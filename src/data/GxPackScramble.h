// The position-dependent XOR that hides pack directories and entry data from
// casual viewers. The same call scrambles and restores.
#pragma once

#include <cstddef>
#include <cstdint>

// XORs each byte at stream position p (starting at `position`) with
// (p mod 256) and with byte (p mod 23) of the engine's scramble table.
void GxPackScramble(uint8_t* bytes, size_t count, uint32_t position);
