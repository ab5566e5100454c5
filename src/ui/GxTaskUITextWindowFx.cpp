// Text windows: the message layout done at once, without a letter margin.
#include "ui/GxTaskUITextWindowFx.h"

#include "data/GxDBTables.h"
#include "data/GxSystemConfig.h"
#include "task/GxTaskManage.h"
#include "ui/GxTextLayoutDraw.h"

GxTaskUITextWindowFx::GxTaskUITextWindowFx(GxTaskBase* parent, std::u16string_view name,
                                           std::u16string_view localName, int localIndex)
    : GxTaskUIPanelFx(parent, name, localName, localIndex, kUIType),
      m_Layout(GetManage()->GetSystemConfig()),
      m_LinePitch(GetManage()->GetSystemConfig().GetFontSize(2) + 1)
{
    // With no letter margin, each character advances by its display width times half the font
    // size.
    m_Layout.m_LetterMarginWidth = 0;
    // Rubies start enabled, so the first total height already includes the ruby font size.
    UpdateLinePitch();
}

void GxTaskUITextWindowFx::ApplyModule(const DBUIModuleRow& row)
{
    GxTaskUIPanelFx::ApplyModule(row);
    SetTextFontIndex(row.FontIndex);
    SetTextRegion(row.ClientLeft, row.ClientTop, row.ClientWidth, row.ClientHeight);
}

void GxTaskUITextWindowFx::SetTextFontIndex(int index)
{
    // Only the font changes here. m_LinePitch keeps the value taken at construction.
    m_Layout.SetTextFont(index, GetManage()->GetSystemConfig());
}

void GxTaskUITextWindowFx::SetRubyFontIndex(int index)
{
    m_Layout.SetRubyFont(index, GetManage()->GetSystemConfig());
    UpdateLinePitch();
}

void GxTaskUITextWindowFx::EnableRuby()
{
    m_UseRuby = true;
    UpdateLinePitch();
}

void GxTaskUITextWindowFx::DisableRuby()
{
    m_UseRuby = false;
    UpdateLinePitch();
}

void GxTaskUITextWindowFx::UpdateLinePitch()
{
    // For example, a pitch of 25 and a ruby size of 12 give 37 while rubies are on and 25 while
    // they are off.
    m_Layout.m_TextTotalHeight = m_LinePitch + (m_UseRuby ? m_Layout.m_RubyFontSize : 0);
}

void GxTaskUITextWindowFx::SetText(std::u16string_view text, bool ignoreKinsoku, bool noAutoNewline)
{
    // This clears the text, the shown characters, the rubies and the cursor, so each text starts
    // in an empty window.
    ClearMessage();
    m_WindowText = text;
    m_Layout.m_IgnoreKinsoku = ignoreKinsoku;
    m_Layout.m_DisenableAutoNewline = noAutoNewline;
    // The colour is set here because Restart leaves it unchanged, and a %a in an earlier text may
    // have changed it.
    m_Layout.m_TextColor = GxSystemConfig::kMessageTextColor;
    LayoutAll();
}

void GxTaskUITextWindowFx::ClearMessage()
{
    m_WindowText.clear();
    m_Layout.Restart();
}

void GxTaskUITextWindowFx::LayoutAll()
{
    // This steps until the position reaches the text's end. Pause results are ignored, and with
    // untimed rules %c never pauses.
    while (GetRemainingChars() != 0) {
        ProcessStep();
    }
}

int GxTaskUITextWindowFx::Draw(int, int)
{
    if (!IsShownByScreen()) {
        return 0;
    }
    DrawPicture();
    // The frame picture is drawn even while the text is hidden.
    if (!m_Layout.m_VisibleText) {
        return 0;
    }
    GxTextDrawFrame frame = GxActorTextFrame(*this);
    frame.drawRubies = m_UseRuby;
    // Room above the lines is kept only while rubies are on.
    frame.rubyMargin = m_UseRuby ? m_Layout.m_RubyMarginHeight : 0;
    frame.ownColors = true;
    GxDrawTextLayout(m_Layout, frame);
    return 0;
}
