// The layout steps and the line breaking; see the header. Positions are
// integers in display-width cells (1 half-width, 2 full-width), never font
// advances, so lines break where they broke on the machine a game was made on.
#include "ui/GxTextLayout.h"

#include <algorithm>

#include "data/GxSystemConfig.h"
#include "gfx/GxDisplayWidth.h"
#include "ui/GxTextMarkup.h"

namespace {

constexpr size_t kNone = std::u16string_view::npos;

// The text reads as ending in a zero, as a C string would.
char16_t At(std::u16string_view text, size_t i)
{
    return i < text.size() ? text[i] : u'\0';
}

size_t FindOrEnd(std::u16string_view text, char16_t c, size_t from)
{
    const size_t found = text.find(c, from);
    return found == kNone ? text.size() : found;
}

}  // namespace

GxTextLayout::GxTextLayout(const GxSystemConfig& config)
    : m_TextFontSize(config.GetFontSize(2)),
      m_RubyFontSize(config.GetFontSize(0)),
      m_RubyMarginHeight(config.GetFontSize(0)),
      m_TextTotalHeight(config.GetFontSize(0) + config.GetFontSize(2) + 1),
      m_TextColor(GxSystemConfig::kMessageTextColor),
      m_ShadowColor(GxSystemConfig::kShadowColor)
{
}

void GxTextLayout::NewLine()
{
    m_CursorY += m_TextTotalHeight;
    m_CursorX = 0;
}

void GxTextLayout::ClearDisplay()
{
    m_CursorX = m_CursorY = 0;
    m_ShowChars.clear();
    m_Rubies.clear();
}

void GxTextLayout::SetRegion(int left, int top, int width, int height)
{
    m_TextRegionLeft = left;
    m_TextRegionTop = top;
    m_TextRegionWidth = width;
    m_TextRegionHeight = height;
}

void GxTextLayout::SetTextFont(int index, const GxSystemConfig& config)
{
    m_TextFontIndex = index;
    m_TextFontSize = config.GetFontSize(index);
}

void GxTextLayout::SetRubyFont(int index, const GxSystemConfig& config)
{
    m_RubyFontIndex = index;
    m_RubyFontSize = config.GetFontSize(index);
}

void GxTextLayout::Restart()
{
    ClearDisplay();
    m_RubyMode = false;
    m_ProcessPos = 0;
    m_ChangeColor = false;
    m_EnableAutoClickWait = false;
    m_ClickWaiting = false;
    m_SeparatorSearchFrom = m_SeparatorFound = kNone;
}

int GxTextLayout::RemainingChars(std::u16string_view text) const
{
    return std::max(static_cast<int>(text.size()) - m_ProcessPos, 0);
}

// A position before the text reads as the zero that ends it.
bool GxTextLayout::ProcessStep(std::u16string_view text, const GxTextLayoutRules& rules)
{
    if (m_ProcessPos >= 0 && static_cast<size_t>(m_ProcessPos) >= text.size()) {
        m_RubyMode = false;
        return true;
    }
    const size_t start = m_ProcessPos < 0 ? text.size() : static_cast<size_t>(m_ProcessPos);
    const Markup markup = RunMarkup(text, start, rules);
    if (markup.end == StepEnd::ShowCharacter) {
        return ShowCharacter(text, markup.next, rules);
    }
    m_ProcessPos = static_cast<int32_t>(markup.next);
    return markup.end == StepEnd::Pause;
}

// Inside a ruby's base text no markup counts; the ruby text after "／" is
// skipped, and whatever follows it is shown as it stands.
GxTextLayout::Markup GxTextLayout::RunMarkup(std::u16string_view text, size_t i, const GxTextLayoutRules& rules)
{
    for (;;) {
        if (m_RubyMode) {
            if (At(text, i) == GxSystemConfig::kRubySeparator) {
                const size_t close = FindOrEnd(text, GxSystemConfig::kRubyClose, i + 1);
                i = std::min(close + 1, text.size());
                m_RubyMode = false;
            }
            return {i, StepEnd::ShowCharacter};
        }
        if (At(text, i) == GxSystemConfig::kRubyOpen) {
            ++i;
            return {i, BeginRuby(text, i) ? StepEnd::ShowCharacter : StepEnd::Continue};
        }
        if (At(text, i) != u'%') {
            return {i, StepEnd::ShowCharacter};
        }
        ++i;
        switch (At(text, i)) {
        case u'r': NewLine(); return {i + 1, StepEnd::Continue};
        case u'p': ClearDisplay(); return {i + 1, StepEnd::Continue};
        case u'c':
            if (!rules.timed) {
                return {i + 1, StepEnd::Continue};
            }
            m_ClickWaiting = true;
            return {i + 1, StepEnd::Pause};
        case u'w': return {ReadWait(text, i + 1, rules), StepEnd::Continue};
        case u'a':
            // A colour change costs no step.
            i = ReadColor(text, i + 1);
            if (i >= text.size()) {
                EndOfText();
                return {i, StepEnd::Pause};
            }
            continue;
        default: return {i, StepEnd::ShowCharacter};
        }
    }
}

// `i` is at the first base character. Without a "／" the "≪" is dropped.
bool GxTextLayout::BeginRuby(std::u16string_view text, size_t i)
{
    const size_t separator = FindRubySeparator(text, i);
    if (separator == kNone) {
        return false;
    }
    int baseWidth = 0;
    for (size_t k = i; k < separator; ++k) {
        baseWidth += Advance(text[k]);
    }
    const size_t rubyStart = separator + 1;
    const size_t rubyEnd = FindOrEnd(text, GxSystemConfig::kRubyClose, rubyStart);
    GxRubyRecord ruby;
    ruby.m_Text = text.substr(rubyStart, rubyEnd - rubyStart);
    for (const char16_t c : ruby.m_Text) {
        ruby.m_RubyCharWidth += DisplayWidth(c) * m_RubyFontSize / 2;
    }
    ruby.m_RubyUnderCharWidth = baseWidth;
    const int x = std::max(0, m_CursorX - (m_TextFontSize / 2 + m_LetterMarginWidth));
    ruby.m_OffsetPos = {static_cast<float>(x), static_cast<float>(m_CursorY), 0.0f};
    m_Rubies.push_back(std::move(ruby));
    m_RubyMode = true;
    return true;
}

size_t GxTextLayout::FindRubySeparator(std::u16string_view text, size_t from)
{
    const bool cached = m_SeparatorSearchFrom != kNone && m_SeparatorSearchFrom <= from &&
                        (m_SeparatorFound == kNone || m_SeparatorFound >= from);
    if (!cached) {
        m_SeparatorSearchFrom = from;
        m_SeparatorFound = text.find(GxSystemConfig::kRubySeparator, from);
    }
    return m_SeparatorFound;
}

// `i` is after the "w". A "(" without a number waits for nothing.
size_t GxTextLayout::ReadWait(std::u16string_view text, size_t i, const GxTextLayoutRules& rules)
{
    if (At(text, i) != u'(') {
        if (rules.timed) AddWait(static_cast<uint32_t>(rules.longWaitTime));
        return i;
    }
    const GxMarkupNumber number = GxReadMarkupNumber(text, i + 1);
    if (number.length > 0 && rules.timed) {
        AddWait(number.value);
    }
    i += 1 + number.length;
    return At(text, i) == u')' ? i + 1 : i;
}

// `i` is after the "a". "%a" alone goes back to the normal colour.
size_t GxTextLayout::ReadColor(std::u16string_view text, size_t i)
{
    if (At(text, i) != u'(') {
        m_ChangeColor = false;
        m_TextColor = GxSystemConfig::kMessageTextColor;
        return i;
    }
    const GxMarkupNumber number = GxReadMarkupNumber(text, i + 1);
    if (number.length > 0) {
        m_TextColor = number.value | 0xFF000000u;
        m_ChangeColor = true;
    }
    i += 1 + number.length;
    return At(text, i) == u')' ? i + 1 : i;
}

// A zero inside the text ends it for good: nothing after it could ever be
// reached, and leaving it unread would keep the message from ending.
bool GxTextLayout::ShowCharacter(std::u16string_view text, size_t i, const GxTextLayoutRules& rules)
{
    if (At(text, i) == u'\0') {
        m_ProcessPos = static_cast<int32_t>(text.size());
        return EndOfText();
    }
    const char16_t c = text[i];
    m_ShowChars.push_back(
        {c, {static_cast<float>(m_CursorX), static_cast<float>(m_CursorY), 0.0f}, m_TextColor, m_ChangeColor});
    if (rules.timed) {
        AddWait(static_cast<uint32_t>(rules.textWaitTime));
    }
    ++i;
    m_CursorX += Advance(c);
    BreakLine(At(text, i));
    m_ProcessPos = static_cast<int32_t>(i);
    return At(text, i) == u'\0' ? EndOfText() : false;
}

bool GxTextLayout::EndOfText()
{
    m_RubyMode = false;
    if (m_EnableAutoClickWait) {
        m_ClickWaiting = true;
    }
    return true;
}

// With less than two cells left an opening bracket moves on with the text it
// opens; with no full cell left the line breaks, except that closing
// punctuation may hang past the last cell (the break then follows it).
void GxTextLayout::BreakLine(char16_t next)
{
    const int64_t width = m_TextRegionWidth;
    const int64_t cell = static_cast<int64_t>(m_TextFontSize) + m_LetterMarginWidth;
    const bool kinsoku = !m_IgnoreKinsoku;
    if (m_CursorX + 2 * cell >= width && kinsoku && !m_DisenableAutoNewline && GxIsNoLineEnd(next)) {
        NewLine();
    }
    const bool hangs = kinsoku && GxIsNoLineStart(next) && m_CursorX < width;
    if (m_CursorX + cell >= width && !m_DisenableAutoNewline && !hangs) {
        NewLine();
    }
}

int GxTextLayout::Advance(char16_t c) const
{
    return DisplayWidth(c) * m_TextFontSize / 2 + m_LetterMarginWidth;
}

// Added as 32-bit words, as a wait of "-5" or one past 2^31 wraps around.
void GxTextLayout::AddWait(uint32_t ms)
{
    m_WaitTimeLeft = static_cast<int32_t>(static_cast<uint32_t>(m_WaitTimeLeft) + ms);
}
