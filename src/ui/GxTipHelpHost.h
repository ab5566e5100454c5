// The screen that shows tip help: the system sequence, once a widget has
// been hovered for its tip time.
#pragma once

#include <string_view>

#include "platform/GxInputCodes.h"

class GxTipHelpHost {
public:
    virtual ~GxTipHelpHost() = default;
    virtual void ShowTipHelp(std::u16string_view text, const GxMousePos& mousePos) = 0;
};
