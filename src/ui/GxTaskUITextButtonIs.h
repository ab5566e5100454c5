// A button with its text drawn over its image in a glyph map's font, with
// an outline; one-line texts are centred, "|" breaks a line.
#pragma once

#include <vector>

#include "ui/GxTaskUIButtonIs.h"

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
    virtual void SetTextColor(uint32_t argb) { m_TextColor = argb; }
    virtual void SetEdgeColor(uint32_t argb) { m_EdgeColor = argb; }
    virtual void SetAutoAlign(int align) { m_AutoAlign = align; }
    virtual int GetAutoAlign() const { return m_AutoAlign; }

    // Where each character of the text goes, relative to the widget, in
    // order; "|" has none. Characters wider than the client width wrap.
    struct Placement {
        char16_t code;
        int x;
        int y;
    };
    std::vector<Placement> LayOutText() const;

protected:
    float ImageOpacity() const override { return static_cast<float>(m_Visual.m_Alpha) / 255.0f; }

private:
    void DrawText();

    int32_t m_TextFontIndex = 2;
    int32_t m_TextFontSize = 0;
    uint32_t m_TextColor = 0xFFFFFFFF;
    uint32_t m_EdgeColor;
    bool m_UseEdge = true;
    int32_t m_AutoAlign = 1;
};
