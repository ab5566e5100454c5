// Text buttons: the text laid out in whole font cells over the image.
#include "ui/GxTaskUITextButtonIs.h"

#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"
#include "data/GxDBTables.h"
#include "task/GxTaskManage.h"

namespace {

// The font index a text button starts with until ApplyModule takes the module row's font.
constexpr int kDefaultFontIndex = 2;

}  // namespace

GxTaskUITextButtonIs::GxTaskUITextButtonIs(GxTaskBase* parent, std::u16string_view name, std::u16string_view localName,
                                           int localIndex)
    : GxTaskUIButtonIs(parent, name, localName, localIndex, kUIType),
      m_Style(kDefaultFontIndex, GetManage()->GetSystemConfig())
{
}

void GxTaskUITextButtonIs::ApplyModule(const DBUIModuleRow& row)
{
    // The base button applies the module row first; only then is the font taken from the same row.
    GxTaskUIButtonIs::ApplyModule(row);
    SetTextFontIndex(row.FontIndex);
}

void GxTaskUITextButtonIs::SetTextFontIndex(int index)
{
    // The system config supplies the size that goes with the new font index.
    m_Style.SetFontIndex(index, GetManage()->GetSystemConfig());
}

std::vector<GxTextPlacement> GxTaskUITextButtonIs::LayOutText() const
{
    // Positions start at the client's top-left corner; the client width and m_AutoAlign decide the
    // alignment.
    return GxLayOutCellText(m_Text, m_Style.m_TextFontSize, m_AutoAlign, m_ClientLeft, m_ClientTop, m_ClientWidth);
}

int GxTaskUITextButtonIs::Draw(int drawCode, int layer)
{
    if (!IsShownByScreen()) {
        return 0;
    }
    // The button image is drawn first, so the text lies on top of it.
    GxTaskUIButtonIs::Draw(drawCode, layer);
    // The laid-out text is offset by the world position and scaled by the visual scale, with the
    // widget's alpha and blend mode.
    GxDrawPlacedText(LayOutText(), m_Style, GetWorldPos(), m_Visual.m_Scale.x, m_Visual.m_Scale.y, m_Visual.m_Alpha,
                     m_Visual.m_BlendMode);
    return 0;
}

bool GxTaskUITextButtonIs::Save(GxContentWriterBase& writer)
{
    if (!GxTaskUIButtonIs::Save(writer)) {
        return false;
    }
    // The style and alignment follow the button fields; Load reads them back in this same order.
    m_Style.Save(writer);
    writer.WriteS32("m_AutoAlign", m_AutoAlign);
    return writer.GetErrorCount() == 0;
}

bool GxTaskUITextButtonIs::Load(GxContentReaderBase& reader)
{
    if (!GxTaskUIButtonIs::Load(reader)) {
        return false;
    }
    m_Style.Load(reader);
    // Read after the style, matching the order Save writes them.
    m_AutoAlign = reader.ReadS32("m_AutoAlign");
    return reader.GetErrorCount() == 0;
}
