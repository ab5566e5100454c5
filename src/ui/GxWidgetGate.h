// What a screen decides for the widgets in it: whether one may react to
// input now, and whether it is shown at all. Every sequence is a gate;
// a widget asks the nearest one above it in the task tree.
#pragma once

class GxTaskUIBase;

class GxWidgetGate {
public:
    virtual ~GxWidgetGate() = default;
    virtual bool CanWidgetReact(const GxTaskUIBase& widget) const = 0;
    // Widgets draw only while this holds.
    virtual bool IsWidgetEnabled(const GxTaskUIBase& widget) const = 0;
};
