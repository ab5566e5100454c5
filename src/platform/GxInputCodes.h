// Input codes as Windows defines them: keys reach tasks as virtual-key codes
// and mouse messages carry the MK_ key-state bits, so scripts and screens
// written for Windows games keep working unchanged. Mouse positions reach
// them in virtual-screen units.
#pragma once

#include <cstdint>

namespace GxVK {
inline constexpr uint32_t kBack = 0x08, kTab = 0x09, kReturn = 0x0D, kShift = 0x10, kControl = 0x11, kMenu = 0x12,
                          kPause = 0x13, kCapital = 0x14, kEscape = 0x1B, kSpace = 0x20, kPrior = 0x21, kNext = 0x22,
                          kEnd = 0x23, kHome = 0x24, kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28,
                          kSnapshot = 0x2C, kInsert = 0x2D, kDelete = 0x2E, kLWin = 0x5B, kRWin = 0x5C, kApps = 0x5D,
                          kNumpad0 = 0x60, kMultiply = 0x6A, kAdd = 0x6B, kSubtract = 0x6D, kDecimal = 0x6E,
                          kDivide = 0x6F, kF1 = 0x70, kF2 = 0x71, kF4 = 0x73, kF5 = 0x74, kF6 = 0x75, kF7 = 0x76,
                          kF8 = 0x77, kF11 = 0x7A, kF12 = 0x7B,
                          kNumLock = 0x90, kScroll = 0x91, kOem1 = 0xBA, kOemPlus = 0xBB, kOemComma = 0xBC,
                          kOemMinus = 0xBD, kOemPeriod = 0xBE, kOem2 = 0xBF, kOem3 = 0xC0, kOem4 = 0xDB,
                          kOem5 = 0xDC, kOem6 = 0xDD, kOem7 = 0xDE;
// Letters and digits are their ASCII upper-case codes ('A', '0').
}  // namespace GxVK

namespace GxMK {
inline constexpr uint32_t kLButton = 0x1, kRButton = 0x2, kShift = 0x4, kControl = 0x8, kMButton = 0x10;
}  // namespace GxMK

// Key message flags as Windows builds them: repeat count in the low word,
// bit 30 = the key was down before, bit 31 = the key is being released.
inline constexpr uint32_t GxKeyMessageFlags(bool keyUp, bool wasDown)
{
    return 1u | (wasDown || keyUp ? (1u << 30) : 0u) | (keyUp ? (1u << 31) : 0u);
}

// Mouse positions in virtual-screen units (1024 x 768).
struct GxMousePos {
    float x = 0.0f;
    float y = 0.0f;
};

// Wheel deltas count 120 per notch.
inline constexpr int kGxWheelDelta = 120;
