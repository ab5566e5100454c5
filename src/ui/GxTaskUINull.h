// A widget without images. Screens create one named "null_eventcaller" and
// route their own mouse handling through its SendEvent, so it arrives
// through the UI event queue like a widget's.
#pragma once

#include "ui/GxTaskUIBase.h"

class GxTaskUINull : public GxTaskUIBase {
public:
    static constexpr int kUIType = 1;

    GxTaskUINull(GxTaskBase* parent, std::u16string_view name = {}, std::u16string_view localName = {},
                 int localIndex = 0)
        : GxTaskUIBase(parent, name, localName, localIndex, kUIType)
    {
    }
};
