// Menus: pictures, rows, hovering and selecting items, drawing.
#include "ui/GxTaskUIMenuIs.h"

#include <cmath>

#include "base/GxLog.h"
#include "gfx/GxDraw.h"
#include "gfx/GxFonts.h"
#include "gfx/GxGraphics.h"
#include "scene/GxNcCrammedImageSet.h"
#include "scene/GxNcMatrix.h"
#include "scene/GxNcPatternDraw.h"
#include "ui/GxWidgetText.h"

namespace {

// Suffixes follow the Picture order (head, body, foot), so kSuffixes[i] fills m_Pictures[i];
// adding a picture needs both changed together.
constexpr std::u16string_view kSuffixes[] = {u"_head.png", u"_body.png", u"_foot.png"};
constexpr uint32_t kHoverBar = 0x80FFFFFF;
constexpr uint32_t kShadow = 0xD0000000;
constexpr uint32_t kText = 0xFFFFFFFF;
constexpr uint32_t kMarkedText = 0xFF80A0FF;
constexpr uint32_t kTextSecond = 0xFF202020;

}  // namespace

bool GxTaskUIMenuIs::LoadImages()
{
    // Without the image set no picture is looked up and the widget stays without pictures.
    const GxNcCrammedImageSet* set = m_Source.FetchSet(u"GxTaskUIMenuIs/ImageSet wasn't Loaded:%s [%s]\n", GetTaskName());
    if (!set) {
        return false;
    }
    // All three pictures must be found; the first missing one ends loading with false, and the
    // pictures found before it stay set.
    for (int i = 0; i < kPictureCount; ++i) {
        m_Pictures[i] = m_Source.Find(set, kSuffixes[i]);
        if (!m_Pictures[i]) {
            ErrorLog(u"GxTaskUIButtonIs/Image not found:%s [%s]\n", m_Source.m_ImageName + std::u16string(kSuffixes[i]),
                     GetTaskName());
            return false;
        }
    }
    // The widget is sized from the body picture only, the one repeated for each item row.
    TakeSizeFrom(m_Pictures[kBody]);
    return true;
}

void GxTaskUIMenuIs::ReleaseImages()
{
    std::fill(std::begin(m_Pictures), std::end(m_Pictures), nullptr);
}

int GxTaskUIMenuIs::GetContentHeight() const
{
    // One row each for head and foot around the items, e.g. 3 items at a row height of 20 give (3
    // + 2) * 20 = 100.
    return (GetItemCount() + 2) * m_Height;
}

bool GxTaskUIMenuIs::HitTestClient(const GxVec4& worldPos, float x, float y) const
{
    const float across = x - worldPos.x - static_cast<float>(m_ClientLeft);
    // Measured from the bottom of the head row, so the head and foot rows never hit; the strict
    // bounds also exclude the exact top and bottom edges.
    const float down = y - worldPos.y - static_cast<float>(m_Height);
    return 0.0f < across && across < static_cast<float>(m_ClientWidth) && 0.0f < down &&
           down < static_cast<float>(m_Height * GetItemCount());
}

int GxTaskUIMenuIs::RowAt(const GxVec4& worldPos, float y) const
{
    // HitTestClient has already made the offset positive and below count rows, so truncation gives
    // 0 to count - 1; e.g. height 20, offset 45 gives row 2.
    return static_cast<int>(std::trunc((y - worldPos.y - static_cast<float>(m_Height)) / static_cast<float>(m_Height)));
}

void GxTaskUIMenuIs::ShowTip(std::u16string_view text)
{
    if (m_TipHelp) {
        m_TipHelp->SetText(text);
    }
}

int GxTaskUIMenuIs::OnMouseMove(const GxMousePos& pos, uint32_t)
{
    if (!CanReact()) {
        return 0;
    }
    const GxVec4 world = GetWorldPos();
    if (!HitTestClient(world, pos.x, pos.y)) {
        // Leaving the rows clears the hover and the tip and never blocks the event.
        m_Hovered = -1;
        ShowTip(u"");
        return 0;
    }
    const int row = RowAt(world, pos.y);
    // The tip shows even for a disabled item, but only an enabled one becomes the hover.
    const GxMenuItem& item = m_Items[static_cast<size_t>(row)];
    ShowTip(item.description);
    m_Hovered = item.enabled ? row : -1;
    return m_EventBlockFlag ? 1 : 0;
}

int GxTaskUIMenuIs::OnLButtonDown(const GxMousePos& pos, uint32_t, bool)
{
    const GxVec4 world = GetWorldPos();
    if (!CanReact() || !HitTestClient(world, pos.x, pos.y)) {
        return 0;
    }
    const int row = RowAt(world, pos.y);
    if (!m_Items[static_cast<size_t>(row)].enabled) {
        // A click on a disabled item clears both hover and selection and posts nothing.
        m_Hovered = m_Selected = -1;
    } else {
        m_Selected = row;
        // The event state is set on every enabled click; the event with the row index is posted
        // only when this kind is reported.
        m_EventState = kGxUISelect;
        if (IsEventReported(kGxUISelect)) {
            GxUIEvent event;
            event.m_Sender = this;
            event.m_Kind = kGxUISelect;
            event.m_Param = row;
            PostEvent(event);
        }
    }
    return m_EventBlockFlag ? 1 : 0;
}

int GxTaskUIMenuIs::Update(int step, int64_t elapsedUs)
{
    // Microseconds become whole milliseconds, e.g. 16667 gives 16.
    UpdateActions(static_cast<int>(elapsedUs / 1000));
    return GxTaskFolder::Update(step, elapsedUs);
}

GxMenuItem& GxTaskUIMenuIs::AddItem(const GxMenuItem& item)
{
    m_Items.push_back(item);
    // The returned reference stays valid only until the next push_back may reallocate the vector.
    return m_Items.back();
}

GxMenuItem& GxTaskUIMenuIs::AddItem(std::u16string_view text, std::u16string_view label, int value,
                                    std::u16string_view description)
{
    GxMenuItem item;
    item.text = text;
    item.label = label;
    item.value = value;
    item.description = description;
    return AddItem(item);
}

void GxTaskUIMenuIs::ClearItems()
{
    m_Items.clear();
    // Indexes are reset so they cannot point past the emptied list; the column widths are kept.
    m_Hovered = m_Selected = -1;
}

void GxTaskUIMenuIs::ResetSelection()
{
    for (GxMenuItem& item : m_Items) {
        // Unlike ClearItems, the items stay; only their visited marks, the hover, the selection
        // and the tip are reset.
        item.visited = false;
    }
    m_Hovered = m_Selected = -1;
    ShowTip(u"");
}

std::u16string GxTaskUIMenuIs::GetSelectedLabel() const
{
    return m_Selected < 0 ? std::u16string() : m_Items[static_cast<size_t>(m_Selected)].label;
}

int GxTaskUIMenuIs::GetSelectedValue() const
{
    return m_Selected < 0 ? -1 : m_Items[static_cast<size_t>(m_Selected)].value;
}

int GxTaskUIMenuIs::Draw(int, int)
{
    if (!IsShownByScreen()) {
        return 0;
    }
    const GxVec4 world = GetWorldPos();
    const float opacity = static_cast<float>(m_Visual.m_Alpha) / 255.0f;
    // Row 0 is the head, rows 1 to count the bodies and count + 1 the foot, each offset by one row
    // height.
    const auto drawRow = [&](const GxNcOriginImage* picture, int row) {
        const GxMatrix at = GxNcTranslation(world.x, world.y + static_cast<float>(row * m_Height), world.z);
        DrawPattern(at, picture, m_PatternIndex, opacity, m_Visual.m_Color0, m_Visual.m_Color1, m_Visual.m_BlendMode);
    };
    GxGraphics::SetTextureFilter(kGxFilterPoint);
    const int count = GetItemCount();
    drawRow(m_Pictures[kHead], 0);
    for (int i = 0; i < count; ++i) drawRow(m_Pictures[kBody], i + 1);
    drawRow(m_Pictures[kFoot], count + 1);
    // The bar covers the client width of the hovered row, shifted one row down past the head.
    if (m_Hovered >= 0) {
        const int left = static_cast<int>(world.x) + m_ClientLeft;
        const int top = static_cast<int>(world.y) + (m_Hovered + 1) * m_Height;
        const GxColor bar[5] = {kHoverBar, kHoverBar, kHoverBar, kHoverBar, kHoverBar};
        const GxColor none[5] = {};
        DrawRect({left, top, left + m_ClientWidth, top + m_Height}, bar, none, m_Visual.m_BlendMode);
    }
    // Texts are drawn last so they lie over the pictures and the hover bar.
    for (int i = 0; i < count; ++i) DrawItemText(m_Items[static_cast<size_t>(i)], i, world);
    return 0;
}

// Each text over its shadow, its column texts after it at the column widths.
void GxTaskUIMenuIs::DrawItemText(const GxMenuItem& item, int index, const GxVec4& world) const
{
    GxGDIFontMap* font = GxGetGDIFontMap(m_TextFontIndex);
    if (!font) {
        return;
    }
    uint32_t color = kText;
    uint32_t second = 0;
    // Disabled wins over selected; selected or visited items get both the marked colour and the
    // second colour, a hovered one only the second.
    if (!item.enabled) {
        color = kMarkedText;
    } else if (item.visited || index == m_Selected) {
        color = kMarkedText;
        second = kTextSecond;
    } else if (index == m_Hovered) {
        second = kTextSecond;
    }
    const float x = world.x + item.textOffsetX + static_cast<float>(m_ClientLeft);
    const float y = world.y + static_cast<float>((index + 1) * m_Height) + item.textOffsetY + static_cast<float>(m_ClientTop);
    const auto drawText = [&](std::u16string_view text, float at) {
        GxDrawOutlinedText(*font, text, at, y, kShadow, color, second, m_Visual.m_BlendMode);
    };
    drawText(item.text, x);
    float column = x;
    for (size_t k = 0; k < item.columns.size(); ++k) {
        // Offsets add up from the item's x, and a column without a width adds 0, e.g. widths {100,
        // 50} with three texts place them at x+100, x+150 and x+150.
        column += static_cast<float>(k < m_Columns.size() ? m_Columns[k] : 0);
        drawText(item.columns[k], column);
    }
}
