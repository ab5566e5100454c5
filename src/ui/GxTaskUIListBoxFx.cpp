// List boxes: rows, scrolling, hovering and choosing, drawing and saving.
#include "ui/GxTaskUIListBoxFx.h"

#include <algorithm>
#include <cmath>

#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"
#include "gfx/GxDraw.h"
#include "gfx/GxFontData.h"
#include "gfx/GxFonts.h"
#include "gfx/GxTextDraw.h"
#include "platform/GxInputCodes.h"
#include "task/GxTaskManage.h"

namespace {

// The font index the row style starts with, until SetTextFontIndex changes it.
constexpr int kListFontIndex = 1;
constexpr uint32_t kHoverBar = 0x4000FFFF;
constexpr uint32_t kSelectionBar = 0x9000FFFF;
// Every channel is 0xFF, so multiplying by it leaves each channel as it is: x*255/255 = x.
constexpr uint32_t kSelectedFactor = 0xFFFFFFFF;
constexpr uint32_t kDisabledText = 0xFF806040;

// Per channel a x b / 255.
uint32_t MultiplyColors(uint32_t a, uint32_t b)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // Each byte is multiplied separately with integer division: 0x80 and 0x80 give 16384/255 =
        // 64 = 0x40, and 0x80 and 0xFF give 0x80.
        result |= (((a >> shift) & 0xFF) * ((b >> shift) & 0xFF) / 255) << shift;
    }
    return result;
}

void FillRow(float left, float top, int width, int height, uint32_t color)
{
    // All five fill entries take the one row color, and the outline entries stay zero.
    const GxColor fill[5] = {color, color, color, color, color};
    const GxColor none[5] = {};
    const auto x = static_cast<int>(left);
    const auto y = static_cast<int>(top);
    DrawRect({x, y, x + width, y + height}, fill, none, 2);
}

}  // namespace

GxTaskUIListBoxFx::GxTaskUIListBoxFx(GxTaskBase* parent, std::u16string_view name, std::u16string_view localName,
                                     int localIndex)
    : GxTaskUIPanelFx(parent, name, localName, localIndex, kUIType),
      m_Style(kListFontIndex, GetManage()->GetSystemConfig())
{
}

void GxTaskUIListBoxFx::OnSequenceStart()
{
    GxTaskUIPanelFx::OnSequenceStart();
    // The scroll bar is updated after the base start, so its range and position reflect the items
    // and value at that point.
    UpdateScrollBar();
}

bool GxTaskUIListBoxFx::LoadImages()
{
    // These are taken before the panel's load, which may fill a client size of 0. The list then
    // keeps only one margin: width 200 and client left 8 give a client width of 192.
    const bool keepWidth = m_ClientWidth == 0;
    const bool keepHeight = m_ClientHeight == 0;
    const bool loaded = GxTaskUIPanelFx::LoadImages();
    if (keepWidth) m_ClientWidth = m_Width - m_ClientLeft;
    if (keepHeight) m_ClientHeight = m_Height - m_ClientTop;
    // Set only when 0: a client height of 160 and a row height of 20 give 8 visible rows.
    if (m_VisibleRows == 0) m_VisibleRows = m_ClientHeight / RowHeight();
    return loaded;
}

void GxTaskUIListBoxFx::SetTextFontIndex(int index)
{
    m_Style.SetFontIndex(index, GetManage()->GetSystemConfig());
}

void GxTaskUIListBoxFx::SetValue(double value)
{
    // The value is the first shown row, truncated and clamped: 7.8 with a last first row of 5
    // becomes 5, and a negative value becomes 0.
    m_Value = std::clamp(std::trunc(value), 0.0, static_cast<double>(LastFirstRow()));
}

void GxTaskUIListBoxFx::UpdateScrollBar()
{
    if (m_ScrollBar) {
        // The maximum is set before the value, so the value is placed against the new range.
        m_ScrollBar->SetMax(LastFirstRow());
        m_ScrollBar->SetValue(m_Value);
    }
}

GxListItem& GxTaskUIListBoxFx::AddItem(const GxListItem& item)
{
    m_Items.push_back(item);
    if (m_ScrollBar) {
        // The scroll bar's range grows with the items, but the list's own value is left as it is.
        m_ScrollBar->SetMax(LastFirstRow());
    }
    // Returns the stored item, so the caller can set its other fields, such as color, checked or
    // sub-items.
    return m_Items.back();
}

GxListItem& GxTaskUIListBoxFx::AddItem(std::u16string_view text, std::u16string_view iconText, int iconFontIndex,
                                       std::u16string_view label, int value, std::u16string_view description)
{
    GxListItem item;
    item.text = text;
    item.iconText = iconText;
    item.iconFontIndex = iconFontIndex;
    item.label = label;
    item.value = value;
    item.description = description;
    return AddItem(item);
}

void GxTaskUIListBoxFx::ClearItems()
{
    m_Items.clear();
    // Hover and selection are cleared with the rows, so no index points into the empty list. The
    // tip text is emptied as well.
    m_Hovered = m_Selected = -1;
    if (m_ScrollBar) {
        m_ScrollBar->SetMax(0);
    }
    ShowTip(u"");
}

void GxTaskUIListBoxFx::ResetSelection()
{
    m_Hovered = m_Selected = -1;
}

std::u16string GxTaskUIListBoxFx::GetSelectedLabel() const
{
    // With nothing selected, the label is empty, and GetSelectedValue gives -1.
    return m_Selected < 0 ? std::u16string() : m_Items[static_cast<size_t>(m_Selected)].label;
}

int GxTaskUIListBoxFx::GetSelectedValue() const
{
    return m_Selected < 0 ? -1 : m_Items[static_cast<size_t>(m_Selected)].value;
}

void GxTaskUIListBoxFx::ShowTip(std::u16string_view text)
{
    if (m_TipHelp) {
        m_TipHelp->SetText(text);
    }
}

int GxTaskUIListBoxFx::ItemAt(const GxVec4& worldPos, float x, float y) const
{
    if (!HitTestClient(worldPos, x, y)) {
        return -1;
    }
    // With y 130, world y 100, client top 10 and row height 20: row = 20/20 = 1, so the item is
    // the first shown row plus 1.
    const int row = static_cast<int>(std::trunc((y - worldPos.y - static_cast<float>(m_ClientTop)) / RowHeight()));
    const int item = GetValueInt() + row;
    // A row past the visible rows, or past the last item, hits no item.
    return row < m_VisibleRows && item >= 0 && item < GetItemCount() ? item : -1;
}

int GxTaskUIListBoxFx::OnMouseMove(const GxMousePos& pos, uint32_t)
{
    if (!CanReact()) {
        return 0;
    }
    const int item = ItemAt(GetWorldPos(), pos.x, pos.y);
    if (item < 0) {
        m_Hovered = -1;
        ShowTip(u"");
        // Off the rows, hover and tip are cleared, and the move is not blocked.
        return 0;
    }
    // The tip shows a disabled item's description too, but a disabled item never becomes hovered.
    ShowTip(m_Items[static_cast<size_t>(item)].description);
    m_Hovered = m_Items[static_cast<size_t>(item)].enabled ? item : -1;
    return m_EventBlockFlag ? 1 : 0;
}

int GxTaskUIListBoxFx::OnMouseWheel(const GxMousePos& pos, int delta, uint32_t)
{
    if (!CanReact() || !HitTest(GetWorldPos(), pos.x, pos.y)) {
        return 0;
    }
    // Only whole notches count. Any positive count scrolls up one row, any negative count scrolls
    // down one row, whatever the size.
    const int notches = delta / kGxWheelDelta;
    if (notches > 0) {
        SetValueInt(GetValueInt() - 1);
    } else if (notches < 0) {
        SetValueInt(GetValueInt() + 1);
    }
    // Scrolling moves rows under the pointer, so the hover is dropped until the next move.
    m_Hovered = -1;
    if (m_ScrollBar) {
        m_ScrollBar->SetValue(m_Value);
    }
    return m_EventBlockFlag ? 1 : 0;
}

// The choice goes in the event's second mouse-position field.
int GxTaskUIListBoxFx::OnLButtonDown(const GxMousePos& pos, uint32_t, bool)
{
    const GxVec4 world = GetWorldPos();
    if (!CanReact() || !HitTestClient(world, pos.x, pos.y)) {
        return 0;
    }
    const int item = ItemAt(world, pos.x, pos.y);
    // A click on empty space or on a disabled item clears the selection and still reports kind 18,
    // with -1 as the choice.
    m_Selected = item >= 0 && m_Items[static_cast<size_t>(item)].enabled ? item : -1;
    m_EventState = kGxUISelect;
    if (IsEventReported(kGxUISelect)) {
        GxUIEvent event;
        event.m_Sender = this;
        event.m_Kind = kGxUISelect;
        event.m_MousePos[0] = -1.0f;
        event.m_MousePos[1] = static_cast<float>(m_Selected);
        PostEvent(event);
    }
    return m_EventBlockFlag ? 1 : 0;
}

int GxTaskUIListBoxFx::Draw(int, int)
{
    if (!IsShownByScreen()) {
        return 0;
    }
    // The panel picture is drawn first, and the rows go over it.
    DrawPicture();
    const GxVec4 world = GetWorldPos();
    const int height = RowHeight();
    for (int row = 0; row < m_VisibleRows; ++row) {
        const int index = GetValueInt() + row;
        if (index >= GetItemCount()) {
            break;
        }
        const GxListItem& item = m_Items[static_cast<size_t>(index)];
        const float left = world.x + static_cast<float>(m_ClientLeft);
        const float top = world.y + static_cast<float>(m_ClientTop + row * height);
        // The item's color is multiplied by the style's text color. A disabled item replaces it
        // with a fixed color and gets no bar.
        uint32_t color = MultiplyColors(item.color, m_Style.m_TextColor);
        if (!item.enabled) {
            color = kDisabledText;
        } else if (item.checked || index == m_Selected) {
            FillRow(left, top, m_ClientWidth, height, kSelectionBar);
            color = MultiplyColors(color, kSelectedFactor);
        } else if (index == m_Hovered) {
            FillRow(left, top, m_ClientWidth, height, kHoverBar);
        }
        DrawItem(item, left, top, color);
        float column = left;
        for (size_t k = 0; k < item.subItems.size(); ++k) {
            // Column widths add up: widths {80, 60} put sub-item 0 at left + 80 and sub-item 1 at
            // left + 140. Sub-items past the widths add 0 and share the last position.
            column += static_cast<float>(k < m_Columns.size() ? m_Columns[k] : 0);
            DrawItem(item.subItems[k], column, top, color);
        }
    }
    return 0;
}

// The icon text in its bitmap font, then the text after it over its outline.
void GxTaskUIListBoxFx::DrawItem(const GxListItem& item, float x, float y, uint32_t color) const
{
    float textX = x + item.textOffsetX;
    const float rowY = y + item.textOffsetY;
    if (const GxFontData* icons = GxGetFontData(item.iconFontIndex)) {
        // The icon is centered on the text size with integer division: size 16 and line height 12
        // move it (16 - 12 + 2)/2 = 3 pixels down.
        const float iconY = rowY + static_cast<float>((m_Style.m_TextFontSize - icons->GetLineHeight() + 2) / 2);
        DrawBitmapText(item.iconText, *icons, textX, iconY, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, color, 0, 2);
        // The text starts after one space advance per icon character, not after the icons' own
        // widths.
        textX += static_cast<float>(static_cast<int>(item.iconText.size()) * icons->GetAdvance(u' '));
    }
    GxGDIFontMap* font = GxGetGDIFontMap(m_Style.m_TextFontIndex);
    // Without a font map for the style's index, the icon still draws but the text does not.
    if (!font) {
        return;
    }
    GxDrawOutlinedText(*font, item.text, textX, rowY, m_Style.m_EdgeColor, color, 0, 2);
}

bool GxTaskUIListBoxFx::Save(GxContentWriterBase& writer)
{
    if (!GxTaskUIPanelFx::Save(writer)) {
        return false;
    }
    // The style follows the panel fields, and Load reads it in the same place.
    m_Style.Save(writer);
    return writer.GetErrorCount() == 0;
}

bool GxTaskUIListBoxFx::Load(GxContentReaderBase& reader)
{
    if (!GxTaskUIPanelFx::Load(reader)) {
        return false;
    }
    m_Style.Load(reader);
    return reader.GetErrorCount() == 0;
}
