// The type-code table; see the header.
#include "ui/GxWidgetFactory.h"

#include "ui/GxTaskUINull.h"
#include "ui/GxTaskUITextButtonIs.h"
#include "ui/GxTaskUIToggleButtonIs.h"

namespace {

template <typename Widget>
GxTaskUIBase* Make(GxTaskBase* parent, std::u16string_view name, std::u16string_view localName, int localIndex)
{
    return new Widget(parent, name, localName, localIndex);
}

using Maker = GxTaskUIBase* (*)(GxTaskBase*, std::u16string_view, std::u16string_view, int);

struct TypeEntry {
    int uiType;
    Maker make;
};

constexpr TypeEntry kWidgetTypes[] = {
    {GxTaskUINull::kUIType, Make<GxTaskUINull>},
    {GxTaskUIButtonIs::kUIType, Make<GxTaskUIButtonIs>},
    {GxTaskUIToggleButtonIs::kUIType, Make<GxTaskUIToggleButtonIs>},
    {GxTaskUIRadioButtonIs::kUIType, Make<GxTaskUIRadioButtonIs>},
    {GxTaskUITextButtonIs::kUIType, Make<GxTaskUITextButtonIs>},
};

}  // namespace

GxTaskUIBase* GxCreateWidget(int uiType, GxTaskBase* parent, std::u16string_view name, std::u16string_view localName,
                             int localIndex)
{
    for (const TypeEntry& entry : kWidgetTypes) {
        if (entry.uiType == uiType) {
            return entry.make(parent, name, localName, localIndex);
        }
    }
    return nullptr;
}
