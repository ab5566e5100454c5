// A menu: a head picture, one body picture per item and a foot, all one row
// high; items light up under the mouse and a click on an enabled item
// selects it and reports kind 18 with its index. A linked tip-help widget
// shows the hovered item's description.
#pragma once

#include <string>
#include <vector>

#include "ui/GxTaskUIImageSetWidget.h"

struct GxMenuItem {
    std::u16string text;
    std::u16string label;
    int32_t value = 0;
    std::u16string description;
    bool enabled = true;
    bool visited = false;
    float textOffsetX = 0.0f;
    float textOffsetY = 0.0f;
    std::vector<std::u16string> columns;
};

class GxTaskUIMenuIs : public GxTaskUIImageSetWidget {
public:
    static constexpr int kUIType = 40;

    GxTaskUIMenuIs(GxTaskBase* parent, std::u16string_view name = {}, std::u16string_view localName = {},
                   int localIndex = 0)
        : GxTaskUIImageSetWidget(parent, name, localName, localIndex, kUIType)
    {
    }

    bool LoadImages() override;
    void ReleaseImages() override;
    // The head, the items and the foot.
    int GetContentHeight() const override;
    // The item rows only, edges excluded.
    bool HitTestClient(const GxVec4& worldPos, float x, float y) const override;
    int Update(int step, int64_t elapsedUs) override;
    int Draw(int drawCode, int layer) override;
    int OnMouseMove(const GxMousePos& pos, uint32_t keyFlags) override;
    int OnLButtonDown(const GxMousePos& pos, uint32_t keyFlags, bool isDouble) override;

    virtual void SetTextFontIndex(int index) { m_TextFontIndex = index; }
    virtual GxMenuItem& AddItem(const GxMenuItem& item);
    virtual GxMenuItem& AddItem(std::u16string_view text, std::u16string_view label, int value,
                                std::u16string_view description);
    virtual void ClearItems();
    virtual void ResetSelection();
    virtual void AddColumn(int width) { m_Columns.push_back(width); }
    virtual void SetTipHelp(GxTaskUIBase* tip) { m_TipHelp = tip; }
    virtual int GetItemCount() const { return static_cast<int>(m_Items.size()); }
    virtual int GetColumnCount() const { return static_cast<int>(m_Columns.size()); }
    virtual GxMenuItem& GetItem(int index) { return m_Items[static_cast<size_t>(index)]; }
    virtual int GetColumn(int index) const { return m_Columns[static_cast<size_t>(index)]; }
    virtual int GetSelectedIndex() const { return m_Selected; }
    // Empty when nothing is selected.
    virtual std::u16string GetSelectedLabel() const;
    // -1 when nothing is selected.
    virtual int GetSelectedValue() const;
    virtual int GetHoverIndex() const { return m_Hovered; }

private:
    enum Picture { kHead, kBody, kFoot, kPictureCount };

    int RowAt(const GxVec4& worldPos, float y) const;
    void ShowTip(std::u16string_view text);
    void DrawItemText(const GxMenuItem& item, int index, const GxVec4& world) const;

    const GxNcOriginImage* m_Pictures[kPictureCount] = {};
    int32_t m_PatternIndex = 0;
    std::vector<GxMenuItem> m_Items;
    std::vector<int> m_Columns;
    int m_Hovered = -1;
    int m_Selected = -1;
    int m_TextFontIndex = 1;
    GxTaskUIBase* m_TipHelp = nullptr;
};
