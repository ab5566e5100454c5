// The text log: adding, trimming and crossing out lines, scrolling, drawing
// and saving.
#include "ui/GxTaskUITextLogFx.h"

#include <algorithm>

#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"
#include "data/GxDBTables.h"
#include "gfx/GxDisplayWidth.h"
#include "gfx/GxFontData.h"
#include "gfx/GxFonts.h"
#include "gfx/GxGDIFontMap.h"
#include "gfx/GxTextDraw.h"
#include "task/GxTaskManage.h"

namespace {

constexpr int kLogFontIndex = 1;
// Icons are drawn with this fixed colour rather than the line's colour.
constexpr uint32_t kIconColor = 0xFFFFFFFF;
constexpr float kDegreesToRadians = 0.017453292f;
// The smallest stored line: three length-prefixed strings and a colour.
constexpr uint32_t kMinLineBytes = 3 * 4 + 4;

}  // namespace

GxTaskUITextLogFx::GxTaskUITextLogFx(GxTaskBase* parent, std::u16string_view name, std::u16string_view localName,
                                     int localIndex)
    : GxTaskUIPanelFx(parent, name, localName, localIndex, kUIType),
      m_Style(kLogFontIndex, GetManage()->GetSystemConfig())
{
}

// The crossout timer restarts, so time counted before the screen started cannot cross out a line
// at once.
void GxTaskUITextLogFx::OnSequenceStart()
{
    LoadImages();
    ResetInputState();
    UpdateScrollBar();
    m_CrossoutCount = 0;
}

void GxTaskUITextLogFx::ApplyModule(const DBUIModuleRow& row)
{
    GxTaskUIPanelFx::ApplyModule(row);
    SetTextFontIndex(row.FontIndex);
}

void GxTaskUITextLogFx::SetTextFontIndex(int index)
{
    m_Style.SetFontIndex(index, GetManage()->GetSystemConfig());
}

void GxTaskUITextLogFx::SetText(std::u16string_view text)
{
    // SetText appends a new line with no icon in the log's colour; it does not replace earlier
    // text.
    AddLine(text, u"", m_Style.m_TextColor);
}

void GxTaskUITextLogFx::AddLine(std::u16string_view text, std::u16string_view icon, uint32_t argb)
{
    // The timer restarts when the log was empty, so the first line waits the full crossout time.
    if (m_Lines.empty()) {
        m_CrossoutCount = 0;
    }
    m_Lines.push_back({std::u16string(icon), std::u16string(text), {}, argb});
    // Trimming happens before the count is taken, so both the scroll bar and the auto-scroll
    // position see the trimmed log.
    TrimLines(m_MaxLine);
    const int count = GetLineCount();
    if (m_ScrollBar) {
        m_ScrollBar->SetMax(std::max(0, count - 1));
    }
    if (m_AutoScroll) {
        const int first = count > m_MaxView ? count - m_MaxView : 0;
        SetValueInt(first);
        if (m_ScrollBar) {
            m_ScrollBar->SetValueInt(first);
        }
    }
}

void GxTaskUITextLogFx::ClearLines()
{
    // The scroll bar is not updated here.
    m_Lines.clear();
}

void GxTaskUITextLogFx::TrimLines(int lines)
{
    // Drops the oldest lines until at most the given number remain; 0 keeps every line. For
    // example, a limit of 3 with 4 lines drops one.
    while (lines != 0 && lines < GetLineCount()) {
        m_Lines.pop_front();
    }
}

void GxTaskUITextLogFx::UpdateScrollBar()
{
    if (m_ScrollBar) {
        m_ScrollBar->SetMax(std::max(0, GetLineCount() - 1));
        m_ScrollBar->SetValue(m_Value);
    }
}

int GxTaskUITextLogFx::Update(int step, int64_t elapsedUs)
{
    if (m_AutoCrossout && !m_Lines.empty()) {
        // Milliseconds accumulate while lines exist. The remainder is kept, so with a wait of
        // 3000, a count of 2990 plus 16 crosses out one line and leaves 6.
        m_CrossoutCount += static_cast<int32_t>(elapsedUs / 1000);
        if (m_CrossoutCount >= m_CrossoutWaitTime) {
            m_CrossoutCount -= m_CrossoutWaitTime;
            // At most one line goes per update, even when the count has reached twice the wait.
            m_Lines.pop_front();
            UpdateScrollBar();
        }
    }
    return GxTaskUIPanelFx::Update(step, elapsedUs);
}

int GxTaskUITextLogFx::Draw(int drawCode, int layer)
{
    if (!IsShownByScreen()) {
        return 0;
    }
    DrawPicture();
    const GxVec4 world = GetWorldPos();
    const int first = std::max(0, GetValueInt());
    const int last = std::min(GetLineCount(), first + m_MaxView);
    for (int i = first; i < last; ++i) {
        DrawLine(m_Lines[static_cast<size_t>(i)], m_ClientTop + (i - first) * m_Style.m_TextFontSize, world);
    }
    return 0;
}

// The icon in its bitmap font, then the text one unit apart per character;
// every line in the log's own text colour.
void GxTaskUITextLogFx::DrawLine(const GxTextLogElement& line, int y, const GxVec4& world) const
{
    const float scaleX = m_Visual.m_Scale.x;
    const float scaleY = m_Visual.m_Scale.y;
    const int size = m_Style.m_TextFontSize;
    int x = 0;
    if (const GxFontData* icons = GxGetFontData(m_IconFontIndex)) {
        // The icon is centred in the row; a size of 16 with an icon line height of 12 moves it
        // down 2.
        const float iconY = static_cast<float>(y + (size - icons->GetLineHeight()) / 2);
        DrawBitmapText(line.m_Icon, *icons, world.x + static_cast<float>(m_ClientLeft) * scaleX, world.y + iconY * scaleY,
                       scaleX, scaleY, m_Visual.m_Rot.z * kDegreesToRadians, 0.0f, 0.0f, kIconColor, 0,
                       m_Visual.m_BlendMode);
        // The text starts after the icon, allowing one space advance of the icon font per icon
        // character.
        x = static_cast<int>(line.m_Icon.size()) * icons->GetAdvance(u' ');
    }
    GxGDIFontMap* font = GxGetGDIFontMap(m_Style.m_TextFontIndex);
    if (!font) {
        // Without the text font, only the icon is drawn.
        return;
    }
    for (const char16_t c : line.m_Text) {
        m_Style.DrawGlyph(font->GetGlyph(c), world.x + static_cast<float>(m_ClientLeft + x) * scaleX,
                          world.y + static_cast<float>(y) * scaleY, scaleX, scaleY, m_Visual.m_Alpha,
                          m_Visual.m_BlendMode);
        // Each character advances by half the font size per display-width unit, plus 1; at size 16
        // a width-1 character takes 9 and a width-2 character takes 17.
        x += DisplayWidth(c) * size / 2 + 1;
    }
}

bool GxTaskUITextLogFx::Save(GxContentWriterBase& writer)
{
    if (!GxTaskUIPanelFx::Save(writer)) {
        return false;
    }
    m_Style.Save(writer);
    writer.WriteS32("m_MaxLine", m_MaxLine);
    writer.WriteS32("m_MaxView", m_MaxView);
    writer.WriteBool("m_AutoScroll", m_AutoScroll);
    writer.WriteBool("m_AutoCrossout", m_AutoCrossout);
    writer.WriteS32("m_CrossoutWaitTime", m_CrossoutWaitTime);
    writer.WriteS32("m_CrossoutCount", m_CrossoutCount);
    // The line count is written before the lines themselves, so Load can check the count before
    // reading any line.
    writer.ListBegin("GxTextLogElement", "", static_cast<uint32_t>(m_Lines.size()));
    for (const GxTextLogElement& line : m_Lines) {
        writer.WriteString("m_Icon", line.m_Icon);
        writer.WriteString("m_Text", line.m_Text);
        writer.WriteString("m_Link", line.m_Link);
        writer.WriteU32("m_TextColor", line.m_TextColor);
    }
    writer.ListEnd();
    return writer.GetErrorCount() == 0;
}

bool GxTaskUITextLogFx::Load(GxContentReaderBase& reader)
{
    if (!GxTaskUIPanelFx::Load(reader)) {
        return false;
    }
    m_Style.Load(reader);
    m_MaxLine = reader.ReadS32("m_MaxLine");
    m_MaxView = reader.ReadS32("m_MaxView");
    m_AutoScroll = reader.ReadBool("m_AutoScroll");
    m_AutoCrossout = reader.ReadBool("m_AutoCrossout");
    m_CrossoutWaitTime = reader.ReadS32("m_CrossoutWaitTime");
    m_CrossoutCount = reader.ReadS32("m_CrossoutCount");
    uint32_t count = 0;
    // The count is checked against the smallest stored line size before anything is read. On
    // failure the old lines are kept, since the clear comes after this check.
    if (!reader.ListBegin("GxTextLogElement", count) || !reader.CheckCount(count, kMinLineBytes)) {
        return false;
    }
    // The scroll bar is not synced to the loaded lines here; OnSequenceStart does that.
    m_Lines.clear();
    for (uint32_t i = 0; i < count; ++i) {
        GxTextLogElement line;
        line.m_Icon = reader.ReadWideString("m_Icon");
        line.m_Text = reader.ReadWideString("m_Text");
        line.m_Link = reader.ReadWideString("m_Link");
        line.m_TextColor = reader.ReadU32("m_TextColor");
        m_Lines.push_back(std::move(line));
    }
    reader.ListEnd();
    return reader.GetErrorCount() == 0;
}
