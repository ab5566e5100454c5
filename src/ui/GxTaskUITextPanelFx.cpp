// Text panels: the frame picture, then the text in whole font cells.
#include "ui/GxTaskUITextPanelFx.h"

#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"
#include "data/GxDBTables.h"
#include "task/GxTaskManage.h"

namespace {

// The style takes its font size from this index through the system configuration until ApplyModule
// or SetTextFontIndex sets another font.
constexpr int kDefaultFontIndex = 2;

}  // namespace

GxTaskUITextPanelFx::GxTaskUITextPanelFx(GxTaskBase* parent, std::u16string_view name, std::u16string_view localName,
                                         int localIndex)
    : GxTaskUIPanelFx(parent, name, localName, localIndex, kUIType),
      m_Style(kDefaultFontIndex, GetManage()->GetSystemConfig())
{
}

void GxTaskUITextPanelFx::ApplyModule(const DBUIModuleRow& row)
{
    GxTaskUIPanelFx::ApplyModule(row);
    // The base applies the rest of the row first. The row's font index is then looked up again in
    // the system configuration.
    SetTextFontIndex(row.FontIndex);
}

void GxTaskUITextPanelFx::SetTextFontIndex(int index)
{
    m_Style.SetFontIndex(index, GetManage()->GetSystemConfig());
}

std::vector<GxTextPlacement> GxTaskUITextPanelFx::LayOutText() const
{
    // The layout is computed anew on every call, so a change of text, font size, alignment or
    // client rectangle shows on the next draw.
    return GxLayOutCellText(m_Text, m_Style.m_TextFontSize, m_AutoAlign, m_ClientLeft, m_ClientTop, m_ClientWidth);
}

int GxTaskUITextPanelFx::Draw(int, int)
{
    if (!IsShownByScreen()) {
        return 0;
    }
    DrawPicture();
    // The text is drawn after the picture, so it lies over it.
    GxDrawPlacedText(LayOutText(), m_Style, GetWorldPos(), m_Visual.m_Scale.x, m_Visual.m_Scale.y, m_Visual.m_Alpha,
                     m_Visual.m_BlendMode);
    return 0;
}

bool GxTaskUITextPanelFx::Save(GxContentWriterBase& writer)
{
    if (!GxTaskUIPanelFx::Save(writer)) {
        return false;
    }
    m_Style.Save(writer);
    // The alignment is written after the base fields and the style, and Load reads it back in the
    // same order.
    writer.WriteS32("m_AutoAlign", m_AutoAlign);
    // The style's own writes are checked only here, through the writer's error count.
    return writer.GetErrorCount() == 0;
}

bool GxTaskUITextPanelFx::Load(GxContentReaderBase& reader)
{
    if (!GxTaskUIPanelFx::Load(reader)) {
        return false;
    }
    m_Style.Load(reader);
    m_AutoAlign = reader.ReadS32("m_AutoAlign");
    return reader.GetErrorCount() == 0;
}
