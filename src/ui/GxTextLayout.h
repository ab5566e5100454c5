// Message text laid out step by step: the markup (rubies, colours, waits,
// click waits, line and page breaks) and the Japanese line-breaking rules,
// in integer display-width cells. The message window reveals it over time,
// the text window all at once. Every position is kept as laid out, and the
// message window saves all of it, so a loaded game shows the same
// half-revealed text and goes on from the same character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/GxGeometry.h"

class GxContentReaderBase;
class GxContentWriterBase;
class GxSystemConfig;

struct GxShowChar {
    char16_t m_Char = 0;
    GxVector3 m_OffsetPos;  // the cursor when it was laid out
    uint32_t m_Color = 0;
    bool m_ChangeColorFlag = false;
};

struct GxRubyRecord {
    std::u16string m_Text;
    int32_t m_RubyCharWidth = 0;
    int32_t m_RubyUnderCharWidth = 0;  // the base text's width
    GxVector3 m_OffsetPos;
};

// How the windows differ in what markup does.
struct GxTextLayoutRules {
    // Waits, click waits and the per-character wait count; without timing
    // they are read and have no effect.
    bool timed = true;
    int32_t textWaitTime = 0;  // ms per character
    int32_t longWaitTime = 0;  // ms for "%w" without a number
};

class GxTextLayout {
public:
    // Font sizes, ruby margin and line pitch from the configured sizes.
    explicit GxTextLayout(const GxSystemConfig& config);

    // One step over `text`: true when the reveal pauses (a click wait began
    // or the text ended), false after a character or a command.
    bool ProcessStep(std::u16string_view text, const GxTextLayoutRules& rules);
    void NewLine();
    void ClearDisplay();
    void SetRegion(int left, int top, int width, int height);
    // The font's index and its configured size.
    void SetTextFont(int index, const GxSystemConfig& config);
    void SetRubyFont(int index, const GxSystemConfig& config);
    // Back to the start of a new text: nothing shown, no ruby, colour or
    // click wait in force. Waits, the read flag and the colour stay.
    void Restart();
    int RemainingChars(std::u16string_view text) const;

    // `text` is saved first, as "m_Text", and read back into `text`.
    bool Save(GxContentWriterBase& writer, std::u16string_view text) const;
    bool Load(GxContentReaderBase& reader, std::u16string& text);

    std::vector<GxShowChar> m_ShowChars;
    std::vector<GxRubyRecord> m_Rubies;
    int32_t m_TextRegionLeft = 0;
    int32_t m_TextRegionTop = 0;
    int32_t m_TextRegionWidth = 800;
    int32_t m_TextRegionHeight = 600;  // stored only
    int32_t m_TextFontIndex = 2;
    int32_t m_RubyFontIndex = 0;
    int32_t m_TextFontSize;
    int32_t m_RubyFontSize;
    int32_t m_LetterMarginWidth = 4;
    int32_t m_RubyMarginHeight;
    int32_t m_TextTotalHeight;  // line pitch
    int32_t m_ProcessPos = 0;
    bool m_RubyMode = false;
    int32_t m_CursorX = 0;
    int32_t m_CursorY = 0;
    uint32_t m_TextColor;
    uint32_t m_ShadowColor;
    bool m_ChangeColor = false;
    bool m_VisibleText = true;
    bool m_UseShadow = true;
    bool m_EnableAutoClickWait = false;
    bool m_ClickWaiting = false;
    bool m_ReadedFlag = false;
    bool m_IgnoreKinsoku = false;
    bool m_DisenableAutoNewline = false;
    int32_t m_WaitTimeLeft = 0;

private:
    // How a step goes on after its markup: with the character at `next`,
    // ending there, or ending with the reveal paused.
    enum class StepEnd { ShowCharacter, Continue, Pause };
    struct Markup {
        size_t next;
        StepEnd end;
    };
    Markup RunMarkup(std::u16string_view text, size_t i, const GxTextLayoutRules& rules);
    bool BeginRuby(std::u16string_view text, size_t i);
    size_t ReadWait(std::u16string_view text, size_t i, const GxTextLayoutRules& rules);
    size_t ReadColor(std::u16string_view text, size_t i);
    bool ShowCharacter(std::u16string_view text, size_t i, const GxTextLayoutRules& rules);
    bool EndOfText();
    void BreakLine(char16_t next);
    int Advance(char16_t c) const;
    size_t FindRubySeparator(std::u16string_view text, size_t from);
    void AddWait(uint32_t ms);

    // Where the last search for a ruby separator began and what it found,
    // so that many "≪" without one do not search the rest of a long text
    // again each.
    size_t m_SeparatorSearchFrom = std::u16string_view::npos;
    size_t m_SeparatorFound = std::u16string_view::npos;
};
