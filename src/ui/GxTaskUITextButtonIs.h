// A button with its text drawn over its image in a glyph map's font, with
// an outline; one-line texts are centred, "|" breaks a line.
#pragma once

#include <vector>

#include "ui/GxTaskUIButtonIs.h"
#include "ui/GxWidgetText.h"

class GxTaskUITextButtonIs : public GxTaskUIButtonIs {
public:
    static constexpr int kUIType = 21;

    GxTaskUITextButtonIs(GxTaskBase* parent, std::u16string_view name = {}, std::u16string_view localName = {},
                         int localIndex = 0);

    // Also takes the module's font.
    void ApplyModule(const DBUIModuleRow& row) override;
    int Draw(int drawCode, int layer) override;
    bool Save(GxContentWriterBase& writer) override;
    bool Load(GxContentReaderBase& reader) override;

    // The glyph map and its configured size.
    virtual void SetTextFontIndex(int index);
    virtual void SetTextColor(uint32_t argb) { m_Style.m_TextColor = argb; }
    virtual void SetEdgeColor(uint32_t argb) { m_Style.m_EdgeColor = argb; }
    virtual void SetAutoAlign(int align) { m_AutoAlign = align; }
    virtual int GetAutoAlign() const { return m_AutoAlign; }

    // Where each character of the text goes, relative to the widget.
    std::vector<GxTextPlacement> LayOutText() const;

protected:
    float ImageOpacity() const override { return static_cast<float>(m_Visual.m_Alpha) / 255.0f; }

private:
    GxWidgetTextStyle m_Style;
    int32_t m_AutoAlign = 1;
};
