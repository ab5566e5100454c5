// A list box over a panel picture: rows of items (an icon text in a bitmap
// font, a text, further columns), scrolled by the wheel or a linked slider;
// a click chooses an enabled item and reports kind 18. A linked tip-help
// widget shows the hovered item's description.
#pragma once

#include <string>
#include <vector>

#include "ui/GxTaskUIPanelFx.h"
#include "ui/GxWidgetText.h"

struct GxListItem {
    std::u16string iconText;
    int iconFontIndex = 0;
    std::u16string text;
    std::u16string label;
    int32_t value = 0;
    std::u16string description;
    float textOffsetX = 0.0f;
    float textOffsetY = 0.0f;
    uint32_t color = 0xFFFFFFFF;
    bool enabled = true;
    bool checked = false;
    std::vector<GxListItem> subItems;
};

class GxTaskUIListBoxFx : public GxTaskUIPanelFx {
public:
    static constexpr int kUIType = 50;

    GxTaskUIListBoxFx(GxTaskBase* parent, std::u16string_view name = {}, std::u16string_view localName = {},
                      int localIndex = 0);

    void OnSequenceStart() override;
    // The panel's picture; client sizes of 0 keep the left and top margins
    // once, and 0 visible rows become as many as the client height holds.
    bool LoadImages() override;
    // m_Value, the first visible row, stays where a full page still shows.
    void SetValueInt(int value) override { SetValue(value); }
    void SetValue(double value) override;
    void SetChecked(bool checked) override { SetValue(checked ? 1.0 : 0.0); }
    int Draw(int drawCode, int layer) override;
    bool Save(GxContentWriterBase& writer) override;
    bool Load(GxContentReaderBase& reader) override;
    int OnMouseMove(const GxMousePos& pos, uint32_t keyFlags) override;
    int OnMouseWheel(const GxMousePos& pos, int delta, uint32_t keyFlags) override;
    int OnLButtonDown(const GxMousePos& pos, uint32_t keyFlags, bool isDouble) override;

    virtual void SetTextFontIndex(int index);
    virtual void SetTextColor(uint32_t argb) { m_Style.m_TextColor = argb; }
    virtual void SetEdgeColor(uint32_t argb) { m_Style.m_EdgeColor = argb; }
    virtual GxListItem& AddItem(const GxListItem& item);
    virtual GxListItem& AddItem(std::u16string_view text, std::u16string_view iconText, int iconFontIndex,
                                std::u16string_view label, int value, std::u16string_view description);
    virtual void ClearItems();
    virtual void ResetSelection();
    virtual void AddColumn(int width) { m_Columns.push_back(width); }
    virtual void ClearColumns() { m_Columns.clear(); }
    virtual int GetItemCount() const { return static_cast<int>(m_Items.size()); }
    virtual int GetColumnCount() const { return static_cast<int>(m_Columns.size()); }
    virtual GxListItem& GetItem(int index) { return m_Items[static_cast<size_t>(index)]; }
    virtual int GetColumn(int index) const { return m_Columns[static_cast<size_t>(index)]; }
    virtual void SetTipHelp(GxTaskUIBase* tip) { m_TipHelp = tip; }
    virtual void SetScrollBar(GxTaskUIBase* slider) { m_ScrollBar = slider; }
    virtual int GetSelectedIndex() const { return m_Selected; }
    // Empty when nothing is selected.
    virtual std::u16string GetSelectedLabel() const;
    // -1 when nothing is selected.
    virtual int GetSelectedValue() const;
    virtual int GetHoverIndex() const { return m_Hovered; }
    virtual void SetVisibleRows(int rows) { m_VisibleRows = rows; }
    virtual int GetVisibleRows() const { return m_VisibleRows; }
    virtual void UpdateScrollBar();

private:
    int RowHeight() const { return m_Style.m_TextFontSize + 2; }
    int LastFirstRow() const { return std::max(0, GetItemCount() - m_VisibleRows); }
    // The item under (x, y), or -1 outside the rows.
    int ItemAt(const GxVec4& worldPos, float x, float y) const;
    void ShowTip(std::u16string_view text);
    void DrawItem(const GxListItem& item, float x, float y, uint32_t color) const;

    GxWidgetTextStyle m_Style;
    std::vector<GxListItem> m_Items;
    std::vector<int> m_Columns;
    int m_VisibleRows = 0;
    int m_Hovered = -1;
    int m_Selected = -1;
    GxTaskUIBase* m_TipHelp = nullptr;
    GxTaskUIBase* m_ScrollBar = nullptr;
};
