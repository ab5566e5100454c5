// A running log over a panel picture: single lines, each with an icon text
// in a bitmap font, appended at the bottom; the oldest go beyond a maximum,
// the view can follow the newest, and lines can drop out one by one after a
// fixed time. A linked slider scrolls it.
#pragma once

#include <deque>
#include <string>

#include "ui/GxTaskUIPanelFx.h"
#include "ui/GxWidgetText.h"

struct GxTextLogElement {
    std::u16string m_Icon;
    std::u16string m_Text;
    std::u16string m_Link;
    uint32_t m_TextColor = 0xFFFFFFFF;
};

class GxTaskUITextLogFx : public GxTaskUIPanelFx {
public:
    static constexpr int kUIType = 51;

    GxTaskUITextLogFx(GxTaskBase* parent, std::u16string_view name = {}, std::u16string_view localName = {},
                      int localIndex = 0);

    void OnSequenceStart() override;
    // Drops the oldest line each time the crossout wait has passed.
    int Update(int step, int64_t elapsedUs) override;
    int Draw(int drawCode, int layer) override;
    bool Save(GxContentWriterBase& writer) override;
    bool Load(GxContentReaderBase& reader) override;
    // Also takes the module's font.
    void ApplyModule(const DBUIModuleRow& row) override;
    // Adds a line in the log's text colour.
    void SetText(std::u16string_view text) override;

    virtual void SetTextFontIndex(int index);
    virtual void SetIconFontIndex(int index) { m_IconFontIndex = index; }
    virtual void SetTextColor(uint32_t argb) { m_Style.m_TextColor = argb; }
    virtual void SetEdgeColor(uint32_t argb) { m_Style.m_EdgeColor = argb; }
    virtual void AddLine(std::u16string_view text, std::u16string_view icon, uint32_t argb);
    virtual void ClearLines();
    virtual int GetLineCount() const { return static_cast<int>(m_Lines.size()); }
    virtual void SetMaxLine(int lines) { m_MaxLine = lines; }
    virtual int GetMaxLine() const { return m_MaxLine; }
    virtual void SetMaxView(int lines) { m_MaxView = lines; }
    virtual int GetMaxView() const { return m_MaxView; }
    // Keeps the newest `lines` (0 keeps them all).
    virtual void TrimLines(int lines);
    virtual void SetAutoScroll(bool on) { m_AutoScroll = on; }
    virtual bool GetAutoScroll() const { return m_AutoScroll; }
    virtual void SetAutoCrossout(bool on) { m_AutoCrossout = on; }
    virtual bool GetAutoCrossout() const { return m_AutoCrossout; }
    virtual void SetCrossoutWaitTime(int ms) { m_CrossoutWaitTime = ms; }
    virtual int GetCrossoutWaitTime() const { return m_CrossoutWaitTime; }
    virtual void SetScrollBar(GxTaskUIBase* slider) { m_ScrollBar = slider; }
    virtual void UpdateScrollBar();

    const GxTextLogElement& GetLine(int index) const { return m_Lines[static_cast<size_t>(index)]; }
    void SetUseEdge(bool on) { m_Style.m_UseEdge = on; }

private:
    void DrawLine(const GxTextLogElement& line, int y, const GxVec4& world) const;

    GxWidgetTextStyle m_Style;
    int m_IconFontIndex = 0;
    int32_t m_MaxLine = 100;
    int32_t m_MaxView = 16;
    bool m_AutoScroll = true;
    bool m_AutoCrossout = false;
    int32_t m_CrossoutWaitTime = 3000;
    int32_t m_CrossoutCount = 0;
    std::deque<GxTextLogElement> m_Lines;
    GxTaskUIBase* m_ScrollBar = nullptr;
};
