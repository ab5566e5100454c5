// The press table; see the header.
#include "seq/GxPressHandlers.h"

#include "ui/GxTaskUIBase.h"

void GxPressHandlers::Add(std::u16string_view localName, Handler handler)
{
    m_Handlers.insert_or_assign(std::u16string(localName), std::move(handler));
}

bool GxPressHandlers::Handle(GxTaskUIBase& widget) const
{
    // The lookup is an exact match on the widget's local name.
    const auto found = m_Handlers.find(widget.GetTaskLocalName());
    if (found == m_Handlers.end()) {
        return false;
    }
    // The handler gets the pressed widget itself, and Handle returns true whatever the handler
    // did.
    found->second(widget);
    return true;
}
