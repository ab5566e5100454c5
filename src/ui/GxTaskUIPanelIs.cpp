// Image panels: the picture, the pattern animation and the panel text.
#include "ui/GxTaskUIPanelIs.h"

#include "base/GxLog.h"
#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"
#include "data/GxDBTables.h"
#include "gfx/GxGraphics.h"
#include "scene/GxNcCrammedImageSet.h"
#include "scene/GxNcPatternDraw.h"
#include "task/GxTaskManage.h"

namespace {

// The font index a text panel starts with; ApplyModule replaces it with the module row's font.
constexpr int kTextPanelFontIndex = 2;

}  // namespace

bool GxTaskUIPanelIs::LoadImages()
{
    // Cleared first, so each return below, including a failing one, leaves no picture from earlier
    // names behind.
    m_Image = nullptr;
    if (m_Source.m_ImageName.empty()) {
        m_Width = m_Height = 0;
        return true;
    }
    // The message comes from the virtual MissingSetFormat, so the animated panel reports a missing
    // set under its own class name.
    const GxNcCrammedImageSet* set = m_Source.FetchSet(MissingSetFormat(), GetTaskName());
    if (!set) {
        return false;
    }
    // The picture is looked up by the base image name with ".png" added.
    m_Image = m_Source.Find(set, u".png");
    if (!m_Image) {
        ErrorLog(MissingImageFormat(), m_Source.m_ImageName, GetTaskName());
        return false;
    }
    // The widget takes its size from the picture it found.
    TakeSizeFrom(m_Image);
    return true;
}

int GxTaskUIPanelIs::GetPatternCount() const
{
    // Without a picture there are no patterns to step through, so the animated panel never
    // advances.
    return m_Image ? static_cast<int>(m_Image->patterns.size()) : 0;
}

int GxTaskUIPanelIs::Draw(int, int)
{
    if (IsShownByScreen()) {
        DrawPicture();
    }
    return 0;
}

void GxTaskUIPanelIs::DrawPicture() const
{
    // The filter is set before every draw because it is graphics-wide state that another widget
    // may have changed.
    GxGraphics::SetTextureFilter(kGxFilterPoint);
    // Alpha is stored as 0..255 and passed as 0..1; for example, 128 becomes about 0.502.
    DrawPattern(WorldMatrix(), m_Image, m_PatternIndex, static_cast<float>(m_Visual.m_Alpha) / 255.0f,
                m_Visual.m_Color0, m_Visual.m_Color1, m_Visual.m_BlendMode);
}

bool GxTaskUIPanelIs::Save(GxContentWriterBase& writer)
{
    if (!GxTaskUIImageSetWidget::Save(writer)) {
        return false;
    }
    // Written after the base fields, in the same order that Load reads them back.
    writer.WriteString("m_ImageName", m_Source.m_ImageName);
    writer.WriteString("m_ImageSetName", m_Source.m_ImageSetName);
    writer.WriteS32("m_PatternIndex", m_PatternIndex);
    return writer.GetErrorCount() == 0;
}

// The picture is fetched again when the screen starts.
bool GxTaskUIPanelIs::Load(GxContentReaderBase& reader)
{
    if (!GxTaskUIImageSetWidget::Load(reader)) {
        return false;
    }
    m_Source.m_ImageName = reader.ReadWideString("m_ImageName");
    m_Source.m_ImageSetName = reader.ReadWideString("m_ImageSetName");
    m_PatternIndex = reader.ReadS32("m_PatternIndex");
    // Drops the pointer found for the old names, so the panel draws nothing until the images are
    // loaded again.
    ReleaseImages();
    ResetInputState();
    return reader.GetErrorCount() == 0;
}

int GxTaskUIAnimePanelIs::Update(int step, int64_t elapsedUs)
{
    // The base update runs first; the pattern step comes after it.
    GxTaskUIPanelIs::Update(step, elapsedUs);
    const int patterns = GetPatternCount();
    // A zero speed stops the animation and avoids a modulo by zero. Because the counter is tested
    // before it is incremented, the first update steps at once; with speed 3 and 4 patterns,
    // updates 0, 3, 6 and 9 give indexes 1, 2, 3 and then 0.
    if (m_AnimeSpeed != 0 && patterns > 0 && m_UpdateCount % m_AnimeSpeed == 0) {
        m_PatternIndex = (m_PatternIndex + 1) % patterns;
    }
    ++m_UpdateCount;
    return 0;
}

GxTaskUITextPanelIs::GxTaskUITextPanelIs(GxTaskBase* parent, std::u16string_view name, std::u16string_view localName,
                                         int localIndex)
    : GxTaskUIPanelIs(parent, name, localName, localIndex, kUIType),
      m_Style(kTextPanelFontIndex, GetManage()->GetSystemConfig())
{
}

void GxTaskUITextPanelIs::ApplyModule(const DBUIModuleRow& row)
{
    GxTaskUIPanelIs::ApplyModule(row);
    // The base class applies the module row first; only then is the font taken from the same row.
    SetTextFontIndex(row.FontIndex);
}

void GxTaskUITextPanelIs::SetTextFontIndex(int index)
{
    // The system config gives the size that goes with the new font index.
    m_Style.SetFontIndex(index, GetManage()->GetSystemConfig());
}

int GxTaskUITextPanelIs::Draw(int, int)
{
    if (!IsShownByScreen()) {
        return 0;
    }
    DrawPicture();
    // The text is laid out from the client's top-left corner and aligned within the client width.
    // It is then placed at the widget's world position and scaled by the visual scale.
    GxDrawPlacedText(GxLayOutCellText(m_Text, m_Style.m_TextFontSize, m_AutoAlign, m_ClientLeft, m_ClientTop,
                                      m_ClientWidth),
                     m_Style, GetWorldPos(), m_Visual.m_Scale.x, m_Visual.m_Scale.y, m_Visual.m_Alpha,
                     m_Visual.m_BlendMode);
    return 0;
}

bool GxTaskUITextPanelIs::Save(GxContentWriterBase& writer)
{
    if (!GxTaskUIPanelIs::Save(writer)) {
        return false;
    }
    // The style and alignment follow the image fields, matching the order Load reads them.
    m_Style.Save(writer);
    writer.WriteS32("m_AutoAlign", m_AutoAlign);
    return writer.GetErrorCount() == 0;
}

bool GxTaskUITextPanelIs::Load(GxContentReaderBase& reader)
{
    if (!GxTaskUIPanelIs::Load(reader)) {
        return false;
    }
    // Reads in the same order as Save: the base fields, then the style, then the alignment.
    m_Style.Load(reader);
    m_AutoAlign = reader.ReadS32("m_AutoAlign");
    return reader.GetErrorCount() == 0;
}
