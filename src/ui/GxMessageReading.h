// The player's reading options that the message window follows: its speed,
// the long wait of "%w", and how already-read text is shown. They belong to
// the user configuration; the screen that owns the window hands them over
// when it builds the window and whenever the player changes them.
#pragma once

#include <cstdint>

struct GxMessageReading {
    int32_t m_TextWaitTime = 60;       // ms per character
    int32_t m_TextLongWaitTime = 480;  // ms of "%w" without a number
    bool m_FastShowReadedText = true;  // a read message appears at once
    bool m_ChangeColorReadedText = true;
};
