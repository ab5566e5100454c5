// The tip-help window: a frame of 16 x 16 cells cut from one picture
// around a text broken at a line width; it sizes itself to its text and
// places itself beside the mouse, inside the screen. It reacts while a
// modal dialog is open and lets mouse events through to what lies under it.
#pragma once

#include "ui/GxTaskUIImageSetWidget.h"
#include "ui/GxWidgetText.h"

class GxTaskUITipHelpIs : public GxTaskUIImageSetWidget {
public:
    static constexpr int kUIType = 45;

    GxTaskUITipHelpIs(GxTaskBase* parent, std::u16string_view name = {}, std::u16string_view localName = {},
                      int localIndex = 0);

    // Without an image name there is no frame, and that is fine.
    bool LoadImages() override;
    void ReleaseImages() override { m_Frame = nullptr; }
    // Sizes the window to the text; an empty text hides it.
    void SetText(std::u16string_view text) override;
    int Update(int step, int64_t elapsedUs) override;
    int Draw(int drawCode, int layer) override;
    // With auto-hide, any mouse move hides a shown tip.
    int OnMouseMove(const GxMousePos& pos, uint32_t keyFlags) override;
    bool Save(GxContentWriterBase& writer) override;
    bool Load(GxContentReaderBase& reader) override;

    virtual void SetTextFontIndex(int index);
    virtual void SetTextColor(uint32_t argb) { m_Style.m_TextColor = argb; }
    virtual void SetEdgeColor(uint32_t argb) { m_Style.m_EdgeColor = argb; }
    virtual void SetNewLineWidth(int width) { m_NewLineWidth = width; }
    virtual int GetNewLineWidth() const { return m_NewLineWidth; }
    virtual void SetPadding(int padding) { m_Padding = padding; }
    virtual int GetPadding() const { return m_Padding; }
    virtual void SetPatternIndex(int index) { m_PatternIndex = index; }
    virtual int GetPatternIndex() const { return m_PatternIndex; }
    virtual int GetPatternCount() const;
    // Below right of the mouse, or left of or above it where the screen ends.
    virtual void MoveNearMouse(const GxMousePos& mouse);
    // The number of line breaks the text takes, and its widest line.
    virtual int MeasureText(int& maxWidth) const;

private:
    struct TextEnd {
        int line = 0;
        int x = 0;
    };
    // Calls `place` for each character with its cell (x, line) from the
    // text's top left; "|" and line feeds break a line, and so does a line
    // with no room left for a full cell.
    template <typename Place>
    TextEnd WalkText(Place place) const;
    void DrawFrame(const GxVec4& world) const;

    const GxNcOriginImage* m_Frame = nullptr;
    int32_t m_PatternIndex = 0;
    GxWidgetTextStyle m_Style;
    int32_t m_NewLineWidth = 256;
    bool m_AutoHide = true;
    int32_t m_Padding = 8;
};
