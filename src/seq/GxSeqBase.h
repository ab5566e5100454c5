// The base of every screen: a folder task created once at start-up and kept
// for the whole run. It clears the screen, decides which of its widgets may
// react (the input gate) and builds widgets from the module and layout
// tables.
#pragma once

#include <string_view>

#include "task/GxTaskFolder.h"
#include "ui/GxWidgetGate.h"

struct DBUIModuleRow;
struct DBUILayoutRow;
struct GxDatabases;
class GxTaskUIBase;

class GxSeqBase : public GxTaskFolder, public GxWidgetGate {
public:
    // Sequences are addressed by their task name, the class name ("SeqTitle");
    // their widgets come from the module and layout tables of `tables`.
    GxSeqBase(GxTaskBase* parent, std::u16string_view name, const GxDatabases& tables);

    // Empties the event queue, hides the tip help and closes the two system
    // dialogs if one is open.
    void OnSequenceEnd() override;
    // Starts the main phase at once.
    int Prepare(int step, int64_t elapsedUs) override;
    int CollectRender(int step, int64_t elapsedUs) override;
    // Clears the screen to the background colour.
    int Draw(int drawCode, int layer) override;

    // The system dialogs' buttons post their presses to whichever screen is
    // current; every screen offers a press here first and stops when it was
    // one of theirs (non-zero).
    int OnUIPress(GxTaskBase* sender, const GxUIEvent& event) override;

    // A widget reacts when it is shown, enabled in its tree and idle, outranks
    // any open modal dialog, the main phase runs with no change pending and
    // input is not held.
    bool CanWidgetReact(const GxTaskUIBase& widget) const override;
    bool IsWidgetEnabled(const GxTaskUIBase& widget) const override;
    virtual bool CanProceed() const { return true; }
    virtual bool CanOpenMenu1() const { return true; }
    virtual bool CanOpenMenu2() const { return true; }
    virtual bool CanOpenMenu3() const { return true; }
    // Index -1 makes `name` the widget's global name; 0 or more its local
    // name with that index in the nearest folder. Null for an unknown module
    // or type code.
    virtual GxTaskUIBase* CreateUIFromModule(GxTaskBase* parent, const DBUIModuleRow& module, std::u16string_view name,
                                             int index);
    virtual GxTaskUIBase* CreateUIFromLayout(GxTaskBase* parent, const DBUILayoutRow& layout, std::u16string_view name,
                                             int index);

    const GxDatabases& Tables() const { return m_Tables; }

protected:
    void ClearScreen() const;

private:
    const GxDatabases& m_Tables;
};

// The module row named `moduleName`, or null.
const DBUIModuleRow* GxFindUIModule(const GxDatabases& tables, std::u16string_view moduleName);
