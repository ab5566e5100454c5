// Text buttons: laying the text out in whole font cells and drawing it with
// its outline over the button's image.
#include "ui/GxTaskUITextButtonIs.h"

#include <algorithm>

#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"
#include "data/GxDBTables.h"
#include "data/GxSystemConfig.h"
#include "gfx/GxDisplayWidth.h"
#include "gfx/GxFonts.h"
#include "gfx/GxGDIFontMap.h"
#include "gfx/GxTextDraw.h"
#include "task/GxTaskManage.h"

namespace {

constexpr char16_t kLineBreak = u'|';
constexpr int kDefaultFontIndex = 2;

uint32_t ScaleAlpha(uint32_t argb, int alpha)
{
    const uint32_t scaled = (argb >> 24) * static_cast<uint32_t>(std::clamp(alpha, 0, 255)) / 255;
    return scaled << 24 | (argb & 0x00FFFFFF);
}

}  // namespace

GxTaskUITextButtonIs::GxTaskUITextButtonIs(GxTaskBase* parent, std::u16string_view name, std::u16string_view localName,
                                           int localIndex)
    : GxTaskUIButtonIs(parent, name, localName, localIndex, kUIType), m_EdgeColor(GxSystemConfig::kEdgeColor)
{
    SetTextFontIndex(kDefaultFontIndex);
}

void GxTaskUITextButtonIs::ApplyModule(const DBUIModuleRow& row)
{
    GxTaskUIButtonIs::ApplyModule(row);
    SetTextFontIndex(row.FontIndex);
}

void GxTaskUITextButtonIs::SetTextFontIndex(int index)
{
    m_TextFontIndex = index;
    m_TextFontSize = GetManage()->GetSystemConfig().GetFontSize(index);
}

std::vector<GxTaskUITextButtonIs::Placement> GxTaskUITextButtonIs::LayOutText() const
{
    const auto advance = [this](char16_t c) { return m_TextFontSize * DisplayWidth(c) / 2; };
    int lineWidth = m_ClientWidth;
    if (m_AutoAlign != 0 && m_Text.find(kLineBreak) == std::u16string::npos) {
        lineWidth = 0;
        for (const char16_t c : m_Text) lineWidth += advance(c);
    }
    const int x0 = (m_ClientWidth - std::min(lineWidth, m_ClientWidth)) / 2;
    std::vector<Placement> placements;
    int x = 0;
    int y = 0;
    for (const char16_t c : m_Text) {
        if (c == kLineBreak) {
            y += m_TextFontSize;
            x = 0;
            continue;
        }
        placements.push_back({c, x0 + m_ClientLeft + x, m_ClientTop + y});
        x += advance(c);
        if (m_TextFontSize + x >= m_ClientWidth) {
            y += m_TextFontSize;
            x = 0;
        }
    }
    return placements;
}

int GxTaskUITextButtonIs::Draw(int drawCode, int layer)
{
    if (!IsShownByScreen()) {
        return 0;
    }
    GxTaskUIButtonIs::Draw(drawCode, layer);
    DrawText();
    return 0;
}

// Each glyph goes over its outline: the glyph drawn at the four diagonal
// neighbours of its point.
void GxTaskUITextButtonIs::DrawText()
{
    GxGDIFontMap* font = GxGetGDIFontMap(m_TextFontIndex);
    if (!font) {
        return;
    }
    constexpr float kOutline[4][2] = {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}};
    const GxVec4 world = GetWorldPos();
    const float scaleX = m_Visual.m_Scale.x;
    const float scaleY = m_Visual.m_Scale.y;
    const uint32_t edge = ScaleAlpha(m_EdgeColor, m_Visual.m_Alpha);
    const uint32_t color = ScaleAlpha(m_TextColor, m_Visual.m_Alpha);
    for (const Placement& place : LayOutText()) {
        const GxGlyph& glyph = font->GetGlyph(place.code);
        const float x = static_cast<float>(place.x) * scaleX + world.x;
        const float y = static_cast<float>(place.y) * scaleY + world.y;
        if (m_UseEdge) {
            for (const auto& offset : kOutline) {
                DrawGlyph(glyph, x + offset[0], y + offset[1], scaleX, scaleY, 0.0f, 0.0f, 0.0f, edge, 0,
                          m_Visual.m_BlendMode);
            }
        }
        DrawGlyph(glyph, x, y, scaleX, scaleY, 0.0f, 0.0f, 0.0f, color, 0, m_Visual.m_BlendMode);
    }
}

bool GxTaskUITextButtonIs::Save(GxContentWriterBase& writer)
{
    if (!GxTaskUIButtonIs::Save(writer)) {
        return false;
    }
    writer.WriteS32("m_TextFontIndex", m_TextFontIndex);
    writer.WriteS32("m_TextFontSize", m_TextFontSize);
    writer.WriteU32("m_TextColor", m_TextColor);
    writer.WriteU32("m_EdgeColor", m_EdgeColor);
    writer.WriteBool("m_UseEdge", m_UseEdge);
    writer.WriteS32("m_AutoAlign", m_AutoAlign);
    return writer.GetErrorCount() == 0;
}

bool GxTaskUITextButtonIs::Load(GxContentReaderBase& reader)
{
    if (!GxTaskUIButtonIs::Load(reader)) {
        return false;
    }
    m_TextFontIndex = reader.ReadS32("m_TextFontIndex");
    m_TextFontSize = reader.ReadS32("m_TextFontSize");
    m_TextColor = reader.ReadU32("m_TextColor");
    m_EdgeColor = reader.ReadU32("m_EdgeColor");
    m_UseEdge = reader.ReadBool("m_UseEdge");
    m_AutoAlign = reader.ReadS32("m_AutoAlign");
    return reader.GetErrorCount() == 0;
}
