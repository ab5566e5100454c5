// The message window: the story text of the adventure screen, laid out with
// rubies and kinsoku and revealed character by character at the player's
// speed. It stops at click waits, tells when the message has ended, can
// show the rest at once for skipping, and saves its whole layout so a loaded
// game shows the same half-revealed text.
#pragma once

#include "ui/GxMessageReading.h"
#include "ui/GxTaskUIPanelFx.h"
#include "ui/GxTextLayout.h"

class GxTaskUIMessageWindowFx : public GxTaskUIPanelFx {
public:
    static constexpr int kUIType = 9;

    GxTaskUIMessageWindowFx(GxTaskBase* parent, std::u16string_view name = {}, std::u16string_view localName = {},
                            int localIndex = 0);

    // The panel's update, then the reveal for the elapsed time. A step that
    // begins a click wait or ends the message ends the frame's catch-up steps.
    int Update(int step, int64_t elapsedUs) override;
    int Draw(int drawCode, int layer) override;
    bool Save(GxContentWriterBase& writer) override;
    // A restored message counts as read.
    bool Load(GxContentReaderBase& reader) override;
    // Also the module's font and its client rectangle as the text region.
    void ApplyModule(const DBUIModuleRow& row) override;
    // A message with the automatic click wait at its end.
    void SetText(std::u16string_view text) override;

    // Index and the configured size; line pitch and ruby margin stay.
    virtual void SetTextFontIndex(int index);
    virtual void SetRubyFontIndex(int index);
    virtual void ShowText() { m_Layout.m_VisibleText = true; }
    virtual void HideText() { m_Layout.m_VisibleText = false; }
    // A read message is shown at once when the player chose so.
    virtual void SetMessage(std::u16string_view text, bool autoClickWait, bool read, bool ignoreKinsoku,
                            bool noAutoNewline);
    // Waits, the read flag and the text colour are left as they are.
    virtual void ClearMessage();
    virtual int GetTextLength() const { return static_cast<int>(m_Text.size()); }
    virtual int GetShowCharCount() const { return static_cast<int>(m_Layout.m_ShowChars.size()); }
    virtual bool IsReaded() const { return m_Layout.m_ReadedFlag; }
    virtual void SetTextRegion(int left, int top, int width, int height) { m_Layout.SetRegion(left, top, width, height); }
    virtual void SetProcessPos(int pos) { m_Layout.m_ProcessPos = pos; }
    virtual int GetProcessPos() const { return m_Layout.m_ProcessPos; }
    virtual int GetRemainingChars() const { return m_Layout.RemainingChars(m_Text); }
    virtual bool IsClickWaiting() const { return m_Layout.m_ClickWaiting; }
    virtual bool IsTimeWaiting() const { return m_Layout.m_WaitTimeLeft > 0; }
    // The player's click: ends a click wait (true when nothing remains), or
    // completes the page up to its next click wait.
    virtual bool Advance();
    // Lays out the rest at once, up to the next click wait unless
    // `throughClickWaits`; true when it stopped at (or was at) a click wait.
    virtual bool RevealAll(bool throughClickWaits, bool onlyIfRead);
    virtual void SetLetterMarginWidth(int width) { m_Layout.m_LetterMarginWidth = width; }
    virtual int GetLetterMarginWidth() const { return m_Layout.m_LetterMarginWidth; }
    virtual bool ProcessStep();
    virtual void NewLine() { m_Layout.NewLine(); }
    virtual void ClearDisplay() { m_Layout.ClearDisplay(); }

    void SetReading(const GxMessageReading& reading) { m_Reading = reading; }
    const GxTextLayout& GetLayout() const { return m_Layout; }

private:
    GxTextLayout m_Layout;
    GxMessageReading m_Reading;
};
