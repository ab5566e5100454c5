// What a screen does when one of its widgets is pressed, looked up by the
// widget's local name: each screen fills one table when it is made, so its
// buttons and what they do read as a list instead of a chain of comparisons.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class GxTaskUIBase;

class GxPressHandlers {
public:
    using Handler = std::function<void(GxTaskUIBase& widget)>;

    // A second handler for the same name replaces the first.
    void Add(std::u16string_view localName, Handler handler);
    // Runs the handler for the widget's local name; false when there is none.
    bool Handle(GxTaskUIBase& widget) const;

private:
    std::unordered_map<std::u16string, Handler> m_Handlers;
};
