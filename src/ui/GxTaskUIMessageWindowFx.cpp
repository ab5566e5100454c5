// The message window's messages, module, drawing and saving; the reveal
// over time is in GxTaskUIMessageWindowReveal.cpp.
#include "ui/GxTaskUIMessageWindowFx.h"

#include "data/GxDBTables.h"
#include "data/GxSystemConfig.h"
#include "task/GxTaskManage.h"
#include "ui/GxTextLayoutDraw.h"

// The layout is built from the system config, which must exist when the window is created.
GxTaskUIMessageWindowFx::GxTaskUIMessageWindowFx(GxTaskBase* parent, std::u16string_view name,
                                                 std::u16string_view localName, int localIndex)
    : GxTaskUIPanelFx(parent, name, localName, localIndex, kUIType), m_Layout(GetManage()->GetSystemConfig())
{
}

void GxTaskUIMessageWindowFx::ApplyModule(const DBUIModuleRow& row)
{
    // The base module is applied first, then the module's font and client rectangle are passed on
    // to the layout.
    GxTaskUIPanelFx::ApplyModule(row);
    SetTextFontIndex(row.FontIndex);
    SetTextRegion(row.ClientLeft, row.ClientTop, row.ClientWidth, row.ClientHeight);
}

void GxTaskUIMessageWindowFx::SetText(std::u16string_view text)
{
    // Unread, with kinsoku and automatic newlines left on.
    SetMessage(text, true, false, false, false);
}

void GxTaskUIMessageWindowFx::SetTextFontIndex(int index)
{
    m_Layout.SetTextFont(index, GetManage()->GetSystemConfig());
}

void GxTaskUIMessageWindowFx::SetRubyFontIndex(int index)
{
    m_Layout.SetRubyFont(index, GetManage()->GetSystemConfig());
}

void GxTaskUIMessageWindowFx::SetMessage(std::u16string_view text, bool autoClickWait, bool read, bool ignoreKinsoku,
                                         bool noAutoNewline)
{
    // The layout restarts before the new text and flags are set.
    ClearMessage();
    m_Text = text;
    m_Layout.m_EnableAutoClickWait = autoClickWait;
    m_Layout.m_ReadedFlag = read;
    m_Layout.m_IgnoreKinsoku = ignoreKinsoku;
    m_Layout.m_DisenableAutoNewline = noAutoNewline;
    // The colour is reset with each message, as ClearMessage leaves it.
    m_Layout.m_TextColor = GxSystemConfig::kMessageTextColor;
    // Reveals the whole message at once, through its click waits.
    if (read && m_Reading.m_FastShowReadedText) {
        RevealAll(true, true);
    }
}

void GxTaskUIMessageWindowFx::ClearMessage()
{
    m_Text.clear();
    m_Layout.Restart();
}

// The window's opacity setting fades the frame picture only; the text
// follows the widget's own alpha.
int GxTaskUIMessageWindowFx::Draw(int, int)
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
    frame.rubyMargin = m_Layout.m_RubyMarginHeight;
    // Read text gets the read colour only when both the flag and the player's setting allow it.
    frame.readColor = m_Layout.m_ReadedFlag && m_Reading.m_ChangeColorReadedText;
    GxDrawTextLayout(m_Layout, frame);
    return 0;
}

bool GxTaskUIMessageWindowFx::Save(GxContentWriterBase& writer)
{
    // The layout is written only when the panel part saved.
    return GxTaskUIPanelFx::Save(writer) && m_Layout.Save(writer, m_Text);
}

bool GxTaskUIMessageWindowFx::Load(GxContentReaderBase& reader)
{
    // Loading starts from an empty message and restarted layout.
    ClearMessage();
    if (!GxTaskUIPanelFx::Load(reader) || !m_Layout.Load(reader, m_Text)) {
        return false;
    }
    m_Layout.m_ReadedFlag = true;
    return true;
}
