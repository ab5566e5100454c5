// SDL scancodes (physical key positions) to Windows virtual-key codes, laid
// out as on a US keyboard, which is what Windows reports for these keys.
#include <SDL.h>

#include "platform/GxInputCodes.h"
#include "platform/GxPlatformEvents.h"

// Letters, digits 1 to 9, F1 to F12 and keypad 1 to 9 are runs of consecutive scancodes in SDL, in
// the same order as their virtual-key codes, so each run maps by offset. Letter and digit virtual
// keys equal their uppercase ASCII characters: SDL_SCANCODE_C is SDL_SCANCODE_A + 2, which gives
// 'C'.
uint32_t GxPlatformVirtualKeyOf(int scancode)
{
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return 'A' + static_cast<uint32_t>(scancode - SDL_SCANCODE_A);
    }
    // SDL numbers 0 after 9, while ASCII puts '0' before '1', so the 0 key is handled in the
    // switch instead of this run.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return '1' + static_cast<uint32_t>(scancode - SDL_SCANCODE_1);
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return GxVK::kF1 + static_cast<uint32_t>(scancode - SDL_SCANCODE_F1);
    }
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
        // Keypad 0 also sits after keypad 9 in SDL's numbering, so keypad 1 maps to kNumpad0 + 1
        // and keypad 0 is handled separately.
        return GxVK::kNumpad0 + 1 + static_cast<uint32_t>(scancode - SDL_SCANCODE_KP_1);
    }
    switch (scancode) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_KP_0: return GxVK::kNumpad0;
    // The left and right (or main and keypad) versions of a key collapse to one virtual key here,
    // as with Enter, Shift, Ctrl and Alt. Mapping back therefore gives only one of them.
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return GxVK::kReturn;
    case SDL_SCANCODE_ESCAPE: return GxVK::kEscape;
    case SDL_SCANCODE_BACKSPACE: return GxVK::kBack;
    case SDL_SCANCODE_TAB: return GxVK::kTab;
    case SDL_SCANCODE_SPACE: return GxVK::kSpace;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return GxVK::kShift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return GxVK::kControl;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return GxVK::kMenu;
    case SDL_SCANCODE_LGUI: return GxVK::kLWin;
    case SDL_SCANCODE_RGUI: return GxVK::kRWin;
    case SDL_SCANCODE_APPLICATION: return GxVK::kApps;
    case SDL_SCANCODE_PAGEUP: return GxVK::kPrior;
    case SDL_SCANCODE_PAGEDOWN: return GxVK::kNext;
    case SDL_SCANCODE_HOME: return GxVK::kHome;
    case SDL_SCANCODE_END: return GxVK::kEnd;
    case SDL_SCANCODE_INSERT: return GxVK::kInsert;
    case SDL_SCANCODE_DELETE: return GxVK::kDelete;
    case SDL_SCANCODE_LEFT: return GxVK::kLeft;
    case SDL_SCANCODE_UP: return GxVK::kUp;
    case SDL_SCANCODE_RIGHT: return GxVK::kRight;
    case SDL_SCANCODE_DOWN: return GxVK::kDown;
    case SDL_SCANCODE_KP_MULTIPLY: return GxVK::kMultiply;
    case SDL_SCANCODE_KP_PLUS: return GxVK::kAdd;
    case SDL_SCANCODE_KP_MINUS: return GxVK::kSubtract;
    case SDL_SCANCODE_KP_PERIOD: return GxVK::kDecimal;
    case SDL_SCANCODE_KP_DIVIDE: return GxVK::kDivide;
    case SDL_SCANCODE_NUMLOCKCLEAR: return GxVK::kNumLock;
    case SDL_SCANCODE_SCROLLLOCK: return GxVK::kScroll;
    case SDL_SCANCODE_CAPSLOCK: return GxVK::kCapital;
    case SDL_SCANCODE_PAUSE: return GxVK::kPause;
    case SDL_SCANCODE_PRINTSCREEN: return GxVK::kSnapshot;
    case SDL_SCANCODE_SEMICOLON: return GxVK::kOem1;
    case SDL_SCANCODE_EQUALS: return GxVK::kOemPlus;
    case SDL_SCANCODE_COMMA: return GxVK::kOemComma;
    case SDL_SCANCODE_MINUS: return GxVK::kOemMinus;
    case SDL_SCANCODE_PERIOD: return GxVK::kOemPeriod;
    case SDL_SCANCODE_SLASH: return GxVK::kOem2;
    case SDL_SCANCODE_GRAVE: return GxVK::kOem3;
    case SDL_SCANCODE_LEFTBRACKET: return GxVK::kOem4;
    case SDL_SCANCODE_BACKSLASH: return GxVK::kOem5;
    case SDL_SCANCODE_RIGHTBRACKET: return GxVK::kOem6;
    case SDL_SCANCODE_APOSTROPHE: return GxVK::kOem7;
    // 0 marks a key that has no virtual-key code.
    default: return 0;
    }
}

// Scans every scancode and runs the forward mapping for each one, so a call costs up to
// SDL_NUM_SCANCODES lookups. Because the main Enter's scancode comes before keypad Enter's, for
// example, kReturn maps back to the main Enter key.
int GxPlatformScancodeOf(uint32_t virtualKey)
{
    // The first scancode wins, so the main keys stand for keys the keypad repeats.
    for (int scancode = 1; scancode < SDL_NUM_SCANCODES; ++scancode) {
        if (GxPlatformVirtualKeyOf(scancode) == virtualKey) {
            return scancode;
        }
    }
    return 0;
}
