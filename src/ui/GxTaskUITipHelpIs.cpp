// The tip-help window: measuring and breaking its text, sizing, placing and
// drawing it.
#include "ui/GxTaskUITipHelpIs.h"

#include <algorithm>

#include "base/GxLog.h"
#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"
#include "data/GxDBTables.h"
#include "gfx/GxDisplayWidth.h"
#include "gfx/GxFonts.h"
#include "gfx/GxGDIFontMap.h"
#include "gfx/GxGraphics.h"
#include "platform/GxScreenMapping.h"
#include "scene/GxNcCrammedImageSet.h"
#include "scene/GxNcMatrix.h"
#include "scene/GxNcPatternDraw.h"
#include "task/GxTaskManage.h"

namespace {

// The tip text uses this font until SetTextFontIndex or a loaded style changes it.
constexpr int kTipFontIndex = 1;
// This is the side of one frame cell in pixels. SetText always makes the width and height whole
// multiples of it.
constexpr int kCell = 16;
// This is the distance MoveNearMouse keeps between the mouse point and the tip's edges.
constexpr int kMouseGap = 24;

bool IsLineBreak(char16_t c)
{
    // Both '|' and a line feed start a new line; neither is drawn.
    return c == u'|' || c == u'\n';
}

// The frame's source cell along one axis: the first, the last, or a middle one.
int SourceCell(int index, int count)
{
    // For 4 columns, the indices 0, 1, 2 and 3 take source offsets 0, 16, 16 and 48. With a count
    // of 1, index 0 takes offset 0, because the first test wins.
    return index == 0 ? 0 : index == count - 1 ? 3 * kCell : kCell;
}

}  // namespace

GxTaskUITipHelpIs::GxTaskUITipHelpIs(GxTaskBase* parent, std::u16string_view name, std::u16string_view localName,
                                     int localIndex)
    : GxTaskUIImageSetWidget(parent, name, localName, localIndex, kUIType), m_Style(kTipFontIndex, GetManage()->GetSystemConfig())
{
    m_ModalFlag = true;
    m_EventBlockFlag = false;
}

bool GxTaskUITipHelpIs::LoadImages()
{
    // The frame is cleared first, so any failure below leaves no frame from an earlier image.
    m_Frame = nullptr;
    if (m_Source.m_ImageName.empty()) {
        return true;
    }
    const GxNcCrammedImageSet* set =
        m_Source.FetchSet(u"GxTaskUITipHelpIs/ImageSet wasn't Loaded:%s [%s]\n", GetTaskName());
    if (!set) {
        return false;
    }
    m_Frame = m_Source.Find(set, u".png");
    if (!m_Frame) {
        ErrorLog(u"GxTaskUITipHelpIs/Image not found:%s [%s]\n", m_Source.m_ImageName, GetTaskName());
        return false;
    }
    return true;
}

int GxTaskUITipHelpIs::GetPatternCount() const
{
    // With no frame there are no patterns to choose from, so the count is 0.
    return m_Frame ? static_cast<int>(m_Frame->patterns.size()) : 0;
}

void GxTaskUITipHelpIs::SetTextFontIndex(int index)
{
    m_Style.SetFontIndex(index, GetManage()->GetSystemConfig());
}

template <typename Place>
GxTaskUITipHelpIs::TextEnd GxTaskUITipHelpIs::WalkText(Place place) const
{
    const int size = m_Style.m_TextFontSize;
    TextEnd end;
    for (const char16_t c : m_Text) {
        if (IsLineBreak(c)) {
            ++end.line;
            // A break resets x, so the next character starts at the left of the new line.
            end.x = 0;
            continue;
        }
        place(c, end.x, end.line);
        end.x += DisplayWidth(c) * size / 2;
        if (size + end.x >= m_NewLineWidth) {
            ++end.line;
            end.x = 0;
        }
    }
    return end;
}

int GxTaskUITipHelpIs::MeasureText(int& maxWidth) const
{
    const int size = m_Style.m_TextFontSize;
    maxWidth = 0;
    const TextEnd end = WalkText(
        [&](char16_t c, int x, int) { maxWidth = std::max(maxWidth, size + x + DisplayWidth(c) * size / 2); });
    // A break that ends the text opens no line.
    return end.x > 0 ? end.line : std::max(0, end.line - 1);
}

void GxTaskUITipHelpIs::SetText(std::u16string_view text)
{
    m_Text = text;
    int widest = 0;
    const int breaks = MeasureText(widest);
    const int size = m_Style.m_TextFontSize;
    // For example, with size 16, padding 8 and a widest value of 100, (16 + 16 + 100 - 1) / 16 =
    // 8, which gives a width of 128. The width is never less than 2 cells.
    m_Width = kCell * std::max(2, (size + 2 * m_Padding + widest - 1) / kCell);
    // A text with no breaks and the same numbers gives (32 + 16 - 1) / 16 = 2, so the height is
    // 32. The height is never less than 2 cells.
    m_Height = kCell * std::max(2, (size * (breaks + 2) + 2 * m_Padding - 1) / kCell);
    if (m_Text.empty()) {
        // An empty text still gets the 2-by-2-cell size before it is hidden.
        Hide();
    }
}

void GxTaskUITipHelpIs::MoveNearMouse(const GxMousePos& mouse)
{
    // The tip first goes with its left edge 24 pixels left of the mouse and its top edge 24 pixels
    // below it.
    float x = mouse.x - kMouseGap;
    float y = mouse.y + kMouseGap;
    if (x + static_cast<float>(m_Width) > kGxVirtualWidth) {
        // Moved this way, the tip's right edge ends 24 pixels right of the mouse.
        x -= static_cast<float>(m_Width - 2 * kMouseGap);
    }
    if (y + static_cast<float>(m_Height) > kGxVirtualHeight) {
        // Moved this way, the tip's bottom edge ends 24 pixels above the mouse.
        y -= static_cast<float>(m_Height + 2 * kMouseGap);
    }
    // The max with 0 keeps the upper bound from going below the lower one when the tip is larger
    // than the screen; the tip then sits at 0.
    x = std::clamp(x, 0.0f, static_cast<float>(std::max(0, kGxVirtualWidth - m_Width)));
    y = std::clamp(y, 0.0f, static_cast<float>(std::max(0, kGxVirtualHeight - m_Height)));
    // The depth is left as it was.
    SetPos(x, y, m_Visual.m_Pos.z);
}

int GxTaskUITipHelpIs::OnMouseMove(const GxMousePos&, uint32_t)
{
    if (m_AutoHide && IsVisible() && CanReact()) {
        Hide();
    }
    return 0;
}

int GxTaskUITipHelpIs::Update(int step, int64_t elapsedUs)
{
    // Elapsed time arrives in microseconds, and the actions take whole milliseconds.
    UpdateActions(static_cast<int>(elapsedUs / 1000));
    return GxTaskFolder::Update(step, elapsedUs);
}

// Nine-part frame: corner cells at the corners, edge cells along the edges,
// a middle cell everywhere else.
void GxTaskUITipHelpIs::DrawFrame(const GxVec4& world) const
{
    const int columns = m_Width / kCell;
    const int rows = m_Height / kCell;
    // Alpha runs from 0 to 255 and is mapped to an opacity from 0 to 1.
    const float opacity = static_cast<float>(m_Visual.m_Alpha) / 255.0f;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int sx = SourceCell(c, columns);
            const int sy = SourceCell(r, rows);
            // A cut part is drawn where its pattern starts.
            const GxMatrix at = GxNcTranslation(world.x + static_cast<float>(kCell * c),
                                                world.y + static_cast<float>(kCell * r), world.z);
            DrawPatternPart(at, m_Frame, m_PatternIndex, opacity, m_Visual.m_Color0, m_Visual.m_Color1,
                            m_Visual.m_BlendMode, sx, sy, sx + kCell, sy + kCell);
        }
    }
}

int GxTaskUITipHelpIs::Draw(int, int)
{
    if (!IsShownByScreen()) {
        return 0;
    }
    const GxVec4 world = GetWorldPos();
    // Point filtering samples the cut cells without blending in neighbouring pixels.
    GxGraphics::SetTextureFilter(kGxFilterPoint);
    DrawFrame(world);
    GxGDIFontMap* font = GxGetGDIFontMap(m_Style.m_TextFontIndex);
    // Without a font map the frame is still drawn, but no text.
    if (!font) {
        return 0;
    }
    const float scaleX = m_Visual.m_Scale.x;
    const float scaleY = m_Visual.m_Scale.y;
    WalkText([&](char16_t c, int x, int line) {
        const float px = static_cast<float>(m_Padding + x);
        // Glyph offsets are scaled by the visual scale. The frame cells above are placed unscaled.
        const float py = static_cast<float>(m_Padding + m_Style.m_TextFontSize * line);
        m_Style.DrawGlyph(font->GetGlyph(c), world.x + px * scaleX, world.y + py * scaleY, scaleX, scaleY,
                          m_Visual.m_Alpha, m_Visual.m_BlendMode);
    });
    return 0;
}

bool GxTaskUITipHelpIs::Save(GxContentWriterBase& writer)
{
    if (!GxTaskUIImageSetWidget::Save(writer)) {
        return false;
    }
    // Load reads these fields back in exactly this order.
    writer.WriteString("m_ImageName", m_Source.m_ImageName);
    writer.WriteString("m_ImageSetName", m_Source.m_ImageSetName);
    writer.WriteS32("m_PatternIndex", m_PatternIndex);
    m_Style.Save(writer);
    writer.WriteS32("m_NewLineWidth", m_NewLineWidth);
    writer.WriteBool("m_AutoHide", m_AutoHide);
    writer.WriteS32("m_Padding", m_Padding);
    return writer.GetErrorCount() == 0;
}

bool GxTaskUITipHelpIs::Load(GxContentReaderBase& reader)
{
    if (!GxTaskUIImageSetWidget::Load(reader)) {
        return false;
    }
    m_Source.m_ImageName = reader.ReadWideString("m_ImageName");
    m_Source.m_ImageSetName = reader.ReadWideString("m_ImageSetName");
    m_PatternIndex = reader.ReadS32("m_PatternIndex");
    m_Style.Load(reader);
    m_NewLineWidth = reader.ReadS32("m_NewLineWidth");
    m_AutoHide = reader.ReadBool("m_AutoHide");
    m_Padding = reader.ReadS32("m_Padding");
    // This drops the frame of the old image name. It is not reloaded here.
    ReleaseImages();
    ResetInputState();
    return reader.GetErrorCount() == 0;
}
