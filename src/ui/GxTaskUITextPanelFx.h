// A panel picture with one short text over it, laid out and drawn like a
// text button's: the speaker-name window of the adventure screen.
#pragma once

#include "ui/GxTaskUIPanelFx.h"
#include "ui/GxWidgetText.h"

class GxTaskUITextPanelFx : public GxTaskUIPanelFx {
public:
    static constexpr int kUIType = 11;

    GxTaskUITextPanelFx(GxTaskBase* parent, std::u16string_view name = {}, std::u16string_view localName = {},
                        int localIndex = 0);

    int Draw(int drawCode, int layer) override;
    bool Save(GxContentWriterBase& writer) override;
    bool Load(GxContentReaderBase& reader) override;
    // Also the module's font.
    void ApplyModule(const DBUIModuleRow& row) override;

    // The glyph map and its configured size.
    virtual void SetTextFontIndex(int index);
    virtual void SetTextColor(uint32_t argb) { m_Style.m_TextColor = argb; }
    virtual void SetEdgeColor(uint32_t argb) { m_Style.m_EdgeColor = argb; }
    virtual void SetAutoAlign(int align) { m_AutoAlign = align; }
    virtual int GetAutoAlign() const { return m_AutoAlign; }

    // Where each character of the text goes, relative to the widget.
    std::vector<GxTextPlacement> LayOutText() const;

private:
    GxWidgetTextStyle m_Style;
    int32_t m_AutoAlign = 1;
};
