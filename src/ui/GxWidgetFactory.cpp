// The type-code table; see the header.
#include "ui/GxWidgetFactory.h"

#include "ui/GxTaskUIMessageWindowFx.h"
#include "ui/GxTaskUIHBarIs.h"
#include "ui/GxTaskUIListBoxFx.h"
#include "ui/GxTaskUIMenuIs.h"
#include "ui/GxTaskUINull.h"
#include "ui/GxTaskUIPanelIs.h"
#include "ui/GxTaskUISliderIs.h"
#include "ui/GxTaskUITextButtonIs.h"
#include "ui/GxTaskUITextLogFx.h"
#include "ui/GxTaskUITipHelpIs.h"
#include "ui/GxTaskUITextPanelFx.h"
#include "ui/GxTaskUITextWindowFx.h"
#include "ui/GxTaskUIToggleButtonIs.h"

namespace {

// One instantiation per class gives every constructor the same function-pointer shape. The widget
// comes from new, and the raw pointer passes to the caller.
template <typename Widget>
GxTaskUIBase* Make(GxTaskBase* parent, std::u16string_view name, std::u16string_view localName, int localIndex)
{
    return new Widget(parent, name, localName, localIndex);
}

using Maker = GxTaskUIBase* (*)(GxTaskBase*, std::u16string_view, std::u16string_view, int);

// A type code paired with the function that builds its class.
struct TypeEntry {
    int uiType;
    Maker make;
};

// Only these codes make a widget. If two entries shared a code, the first in this order would win,
// since the scan stops at the first match.
constexpr TypeEntry kWidgetTypes[] = {
    {GxTaskUINull::kUIType, Make<GxTaskUINull>},
    {GxTaskUIPanelFx::kUIType, Make<GxTaskUIPanelFx>},
    {GxTaskUIMessageWindowFx::kUIType, Make<GxTaskUIMessageWindowFx>},
    {GxTaskUITextWindowFx::kUIType, Make<GxTaskUITextWindowFx>},
    {GxTaskUITextPanelFx::kUIType, Make<GxTaskUITextPanelFx>},
    {GxTaskUIPanelIs::kUIType, Make<GxTaskUIPanelIs>},
    {GxTaskUIAnimePanelIs::kUIType, Make<GxTaskUIAnimePanelIs>},
    {GxTaskUITextPanelIs::kUIType, Make<GxTaskUITextPanelIs>},
    {GxTaskUIButtonIs::kUIType, Make<GxTaskUIButtonIs>},
    {GxTaskUIToggleButtonIs::kUIType, Make<GxTaskUIToggleButtonIs>},
    {GxTaskUIRadioButtonIs::kUIType, Make<GxTaskUIRadioButtonIs>},
    {GxTaskUITextButtonIs::kUIType, Make<GxTaskUITextButtonIs>},
    {GxTaskUIHSliderIs::kUIType, Make<GxTaskUIHSliderIs>},
    {GxTaskUIVSliderIs::kUIType, Make<GxTaskUIVSliderIs>},
    {GxTaskUIMenuIs::kUIType, Make<GxTaskUIMenuIs>},
    {GxTaskUIHBarIs::kUIType, Make<GxTaskUIHBarIs>},
    {GxTaskUITipHelpIs::kUIType, Make<GxTaskUITipHelpIs>},
    {GxTaskUIListBoxFx::kUIType, Make<GxTaskUIListBoxFx>},
    {GxTaskUITextLogFx::kUIType, Make<GxTaskUITextLogFx>},
};

}  // namespace

GxTaskUIBase* GxCreateWidget(int uiType, GxTaskBase* parent, std::u16string_view name, std::u16string_view localName,
                             int localIndex)
{
    // A linear scan over the table, returning on the first matching code.
    for (const TypeEntry& entry : kWidgetTypes) {
        if (entry.uiType == uiType) {
            return entry.make(parent, name, localName, localIndex);
        }
    }
    // An unlisted code logs nothing and yields null, so callers must check before using the
    // result.
    return nullptr;
}
