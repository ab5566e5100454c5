// Widgets in a task tree without a core: a screen that is current and in
// its main phase, a system sequence that records the tips it is asked to
// show, and the mouse and update steps routed as the core routes them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/GxDatabases.h"
#include "seq/GxSeqBase.h"
#include "support/GxTestSupport.h"
#include "task/GxTaskManage.h"
#include "ui/GxTipHelpHost.h"

// Widgets are placed by hand here, so the screens' tables stay empty.
inline const GxDatabases& GxNoTables()
{
    static const GxDatabases tables;
    return tables;
}

class GxWidgetTestScreen : public GxSeqBase {
public:
    explicit GxWidgetTestScreen(GxTaskBase* parent) : GxSeqBase(parent, u"SeqWidgets", GxNoTables())
    {
        SetAcceptUIEvents(true);
    }
};

class GxTipTestScreen : public GxSeqBase, public GxTipHelpHost {
public:
    explicit GxTipTestScreen(GxTaskBase* parent) : GxSeqBase(parent, u"SeqSystem", GxNoTables()) {}
    void ShowTipHelp(std::u16string_view text, const GxMousePos&) override { m_Shown.emplace_back(text); }
    std::vector<std::u16string> m_Shown;
};

// A 64 x 32 widget at (x, y) whose client rectangle is all of it.
template <typename Widget>
Widget* Place(Widget* widget, float x, float y)
{
    widget->SetPos(x, y, 0);
    widget->SetWidth(64);
    widget->SetHeight(32);
    widget->SetClientRect(0, 0, 64, 32);
    return widget;
}

class GxWidgetTest : public GxGameFolderTest {
protected:
    void SetUp() override
    {
        GxGameFolderTest::SetUp();
        auto* root = new GxTaskFolder(m_Manage.get());
        m_System = new GxTipTestScreen(root);
        m_Manage->SetSystemSequence(m_System);
        m_Screen = new GxWidgetTestScreen(root);
        m_Manage->ChangeSequence(m_Screen, 0);
        m_Manage->ApplySequenceChange();
        m_Manage->StartMain();
    }

    void TearDown() override
    {
        m_Manage.reset();
        GxGameFolderTest::TearDown();
    }

    int Click(float x, float y) { return m_Manage->OnLButtonDown({x, y}, 0, false); }
    void Update(int ms) { m_Manage->UpdateStep(0, static_cast<int64_t>(ms) * 1000); }

    std::unique_ptr<GxTaskManage> m_Manage = std::make_unique<GxTaskManage>();
    GxTipTestScreen* m_System = nullptr;
    GxWidgetTestScreen* m_Screen = nullptr;
};

