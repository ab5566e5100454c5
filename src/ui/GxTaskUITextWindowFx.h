// A window that lays a text out like the message window, but completely at
// once and without timing, click waits or the read colour: the backlog
// screen shows one log entry in each. It saves nothing of its layout.
#pragma once

#include "ui/GxTaskUIPanelFx.h"
#include "ui/GxTextLayout.h"

class GxTaskUITextWindowFx : public GxTaskUIPanelFx {
public:
    static constexpr int kUIType = 10;

    GxTaskUITextWindowFx(GxTaskBase* parent, std::u16string_view name = {}, std::u16string_view localName = {},
                         int localIndex = 0);

    int Draw(int drawCode, int layer) override;
    // Also the module's font and its client rectangle as the text region.
    void ApplyModule(const DBUIModuleRow& row) override;
    void SetText(std::u16string_view text) override { SetText(text, false, false); }
    const std::u16string& GetText() const override { return m_WindowText; }

    virtual void SetTextFontIndex(int index);
    // The line pitch grows with the ruby font while rubies are on.
    virtual void SetRubyFontIndex(int index);
    virtual void ShowText() { m_Layout.m_VisibleText = true; }
    virtual void HideText() { m_Layout.m_VisibleText = false; }
    // Rubies are drawn, and room is kept for them above every line.
    virtual void EnableRuby();
    virtual void DisableRuby();
    virtual void SetText(std::u16string_view text, bool ignoreKinsoku, bool noAutoNewline);
    virtual void ClearMessage();
    virtual int GetTextLength() const { return static_cast<int>(m_WindowText.size()); }
    virtual int GetShowCharCount() const { return static_cast<int>(m_Layout.m_ShowChars.size()); }
    virtual void SetTextRegion(int left, int top, int width, int height) { m_Layout.SetRegion(left, top, width, height); }
    virtual int GetRemainingChars() const { return m_Layout.RemainingChars(m_WindowText); }
    virtual void LayoutAll();
    virtual bool ProcessStep() { return m_Layout.ProcessStep(m_WindowText, {false, 0, 0}); }
    virtual void NewLine() { m_Layout.NewLine(); }
    virtual void ClearDisplay() { m_Layout.ClearDisplay(); }

    const GxTextLayout& GetLayout() const { return m_Layout; }

private:
    void UpdateLinePitch();

    std::u16string m_WindowText;
    GxTextLayout m_Layout;
    bool m_UseRuby = true;
    int m_LinePitch;  // without rubies
};
