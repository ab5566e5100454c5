/*
 * Turns an input script into timed events. Each line is cut at '#' and split into words, and its
 * frame number must be at least 1 and not below the previous line's. LineReader then dispatches on
 * the second word, checks the word count and appends one event, or three for a click. It returns a
 * message instead of throwing. Key names go through GxVirtualKeyOfName, which tries a single
 * letter or digit, then the named table, then numbered keys. The first bad line stops the parse.
 */
#include "platform/GxInputScript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "base/GxParseNumber.h"
#include "platform/GxInputCodes.h"

namespace {

// "\"word\" is not " and what it should have been. Appended piece by piece:
// GCC 12 takes "literal" + std::string for an overlapping copy (a false
// -Wrestrict warning) in optimised builds.
std::string NotA(std::string_view word, std::string_view what)
{
    std::string problem = "\"";
    problem.append(word).append("\" is not ").append(what);
    return problem;
}

// Pairs an upper-case name with its code; lookups compare against names already upper-cased.
struct NamedKey {
    std::string_view name;
    uint32_t virtualKey;
};

// Windows' own names without the "VK_" prefix; letters, digits, F1..F12 and
// NUMPAD0..9 are made by rule in GxVirtualKeyOfName.
constexpr std::array kNamedKeys{
    NamedKey{"BACK", GxVK::kBack},         NamedKey{"TAB", GxVK::kTab},
    NamedKey{"RETURN", GxVK::kReturn},     NamedKey{"SHIFT", GxVK::kShift},
    NamedKey{"CONTROL", GxVK::kControl},   NamedKey{"MENU", GxVK::kMenu},
    NamedKey{"PAUSE", GxVK::kPause},       NamedKey{"CAPITAL", GxVK::kCapital},
    NamedKey{"ESCAPE", GxVK::kEscape},     NamedKey{"SPACE", GxVK::kSpace},
    NamedKey{"PRIOR", GxVK::kPrior},       NamedKey{"NEXT", GxVK::kNext},
    NamedKey{"END", GxVK::kEnd},           NamedKey{"HOME", GxVK::kHome},
    NamedKey{"LEFT", GxVK::kLeft},         NamedKey{"UP", GxVK::kUp},
    NamedKey{"RIGHT", GxVK::kRight},       NamedKey{"DOWN", GxVK::kDown},
    NamedKey{"SNAPSHOT", GxVK::kSnapshot}, NamedKey{"INSERT", GxVK::kInsert},
    NamedKey{"DELETE", GxVK::kDelete},     NamedKey{"LWIN", GxVK::kLWin},
    NamedKey{"RWIN", GxVK::kRWin},         NamedKey{"APPS", GxVK::kApps},
    NamedKey{"MULTIPLY", GxVK::kMultiply}, NamedKey{"ADD", GxVK::kAdd},
    NamedKey{"SUBTRACT", GxVK::kSubtract}, NamedKey{"DECIMAL", GxVK::kDecimal},
    NamedKey{"DIVIDE", GxVK::kDivide},     NamedKey{"NUMLOCK", GxVK::kNumLock},
    NamedKey{"SCROLL", GxVK::kScroll},     NamedKey{"OEM_1", GxVK::kOem1},
    NamedKey{"OEM_PLUS", GxVK::kOemPlus},  NamedKey{"OEM_COMMA", GxVK::kOemComma},
    NamedKey{"OEM_MINUS", GxVK::kOemMinus}, NamedKey{"OEM_PERIOD", GxVK::kOemPeriod},
    NamedKey{"OEM_2", GxVK::kOem2},        NamedKey{"OEM_3", GxVK::kOem3},
    NamedKey{"OEM_4", GxVK::kOem4},        NamedKey{"OEM_5", GxVK::kOem5},
    NamedKey{"OEM_6", GxVK::kOem6},        NamedKey{"OEM_7", GxVK::kOem7},
};

std::string Upper(std::string_view text)
{
    std::string upper(text);
    // Only ASCII a..z are changed; every other byte passes through as it is.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return upper;
}

// "F5", "NUMPAD7": a prefix and a number in lowest..highest without leading zeros.
uint32_t NumberedKey(std::string_view upper, std::string_view prefix, int lowest, int highest, uint32_t firstKey)
{
    if (!upper.starts_with(prefix)) {
        return 0;
    }
    const std::string_view digits = upper.substr(prefix.size());
    int number = 0;
    // Leading zeros are refused, so "F05" is not taken for F5, though a lone "0" still gives
    // NUMPAD0; a number out of range gives 0, which callers read as no key.
    if (digits.empty() || (digits.size() > 1 && digits[0] == '0') || !GxParseWholeNumber(digits, number) ||
        number < lowest || number > highest) {
        return 0;
    }
    // Codes run on from the first key, so NUMPAD7 gives kNumpad0 + 7 and F5 gives kF1 + 4 = 0x74.
    return firstKey + static_cast<uint32_t>(number - lowest);
}

std::vector<std::string_view> SplitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t pos = 0;
    while (pos < line.size()) {
        // Carriage returns separate words too, so CRLF line ends leave no trailing '\r' on the
        // last word.
        const size_t start = line.find_first_not_of(" \t\r", pos);
        if (start == std::string_view::npos) {
            break;
        }
        // For a word that runs to the end of the line, find_first_of gives npos, and min turns
        // that into the line's size.
        const size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
        words.push_back(line.substr(start, end - start));
        pos = end;
    }
    return words;
}

// Reads one line's words after the frame number into events; returns an
// empty string or what is wrong.
class LineReader {
public:
    LineReader(int64_t frame, const std::vector<std::string_view>& words, std::vector<GxScriptedEvent>& events)
        : m_Frame(frame), m_Words(words), m_Events(events)
    {
    }

    // Word 0 is the frame number the caller has already checked, so the event type is word 1; each
    // reader returns an empty string on success.
    std::string Read()
    {
        const std::string_view what = Word(1);
        if (what == "key") return ReadKey();
        if (what == "mouse") return ReadMouse();
        if (what == "click") return ReadClick();
        if (what == "wheel") return ReadWheel();
        if (what == "close") return Expect(2) ? Add({m_Frame, GxScriptedEvent::Kind::Close}) : m_Problem;
        return what.empty() ? "an event is missing after the frame number"
                            : "unknown event \"" + std::string(what) + "\" (key, mouse, click, wheel or close)";
    }

private:
    std::string_view Word(size_t index) const { return index < m_Words.size() ? m_Words[index] : std::string_view(); }

    // The count includes the frame number; when there are too many words, the message names the
    // first extra one, so "10 close now" reports unexpected "now".
    bool Expect(size_t count)
    {
        if (m_Words.size() == count) {
            return true;
        }
        m_Problem = m_Words.size() < count ? "too few words for \"" + std::string(Word(1)) + "\""
                                           : "unexpected \"" + std::string(Word(count)) + "\"";
        return false;
    }

    std::string Add(GxScriptedEvent event)
    {
        m_Events.push_back(event);
        return {};
    }

    // Reads x from word `index` and y from the next word; a word that does not parse, or parses to
    // an infinite or NaN value, stops the read with a problem naming that word.
    bool ReadPosition(size_t index, GxScriptedEvent& event)
    {
        for (size_t i = index; i < index + 2; ++i) {
            float& value = i == index ? event.x : event.y;
            if (!GxParseWholeNumber(Word(i), value) || !std::isfinite(value)) {
                m_Problem = NotA(Word(i), "a coordinate (virtual-screen units)");
                return false;
            }
        }
        return true;
    }

    bool ReadUpOrDown(size_t index, GxScriptedEvent::Kind downKind, GxScriptedEvent::Kind upKind,
                      GxScriptedEvent& event)
    {
        if (Word(index) == "down" || Word(index) == "up") {
            event.kind = Word(index) == "down" ? downKind : upKind;
            return true;
        }
        m_Problem = "expected \"down\" or \"up\", found \"" + std::string(Word(index)) + "\"";
        return false;
    }

    std::string ReadKey()
    {
        GxScriptedEvent event{m_Frame};
        // The count is checked before the direction, so "5 key down" reports too few words rather
        // than a bad direction.
        if (!Expect(4) || !ReadUpOrDown(2, GxScriptedEvent::Kind::KeyDown, GxScriptedEvent::Kind::KeyUp, event)) {
            return m_Problem;
        }
        event.virtualKey = GxVirtualKeyOfName(Word(3));
        // GxVirtualKeyOfName returns 0 for any name it cannot resolve, so 0 means an unknown key
        // here.
        if (event.virtualKey == 0) {
            return "unknown key \"" + std::string(Word(3)) + "\"";
        }
        return Add(event);
    }

    bool ReadButton(size_t index, GxScriptedEvent& event)
    {
        const std::string_view name = Word(index);
        if (name == "left" || name == "right" || name == "middle") {
            event.button = name == "left" ? GxMouseButton::Left
                                          : (name == "right" ? GxMouseButton::Right : GxMouseButton::Middle);
            return true;
        }
        m_Problem = "unknown mouse button \"" + std::string(name) + "\" (left, right or middle)";
        return false;
    }

    std::string ReadMouse()
    {
        GxScriptedEvent event{m_Frame};
        if (Word(2) == "move") {
            event.kind = GxScriptedEvent::Kind::MouseMove;
            return Expect(5) && ReadPosition(3, event) ? Add(event) : m_Problem;
        }
        // For presses the direction is read before the count, so a misspelt direction is named as
        // such; a press needs six words: frame, mouse, down or up, button, x, y.
        if (!ReadUpOrDown(2, GxScriptedEvent::Kind::ButtonDown, GxScriptedEvent::Kind::ButtonUp, event) ||
            !Expect(6) || !ReadButton(3, event) || !ReadPosition(4, event)) {
            return m_Problem;
        }
        return Add(event);
    }

    // A click is a move and a press in its frame and the release one frame later.
    std::string ReadClick()
    {
        GxScriptedEvent event{m_Frame, GxScriptedEvent::Kind::MouseMove};
        if (!Expect(4) || !ReadPosition(2, event)) {
            return m_Problem;
        }
        // The press and the release reuse the move's coordinates, so the button acts where the
        // pointer was just put.
        Add(event);
        event.kind = GxScriptedEvent::Kind::ButtonDown;
        Add(event);
        event.kind = GxScriptedEvent::Kind::ButtonUp;
        // "130 click 512 400" gives a move and a press in frame 130 and a release in frame 131.
        event.frame = m_Frame + 1;
        return Add(event);
    }

    std::string ReadWheel()
    {
        GxScriptedEvent event{m_Frame, GxScriptedEvent::Kind::Wheel};
        if (!Expect(3)) {
            return m_Problem;
        }
        // Negative counts are accepted; only zero is refused.
        if (!GxParseWholeNumber(Word(2), event.notches) || event.notches == 0) {
            return NotA(Word(2), "a non-zero number of wheel notches");
        }
        return Add(event);
    }

    int64_t m_Frame;
    const std::vector<std::string_view>& m_Words;
    std::vector<GxScriptedEvent>& m_Events;
    std::string m_Problem;
};

}  // namespace

uint32_t GxVirtualKeyOfName(std::string_view name)
{
    const std::string upper = Upper(name);
    // A single letter or digit maps to its upper-case ASCII code, so "a" gives 'A' (0x41).
    if (upper.size() == 1 && ((upper[0] >= 'A' && upper[0] <= 'Z') || (upper[0] >= '0' && upper[0] <= '9'))) {
        return static_cast<uint32_t>(upper[0]);
    }
    for (const NamedKey& key : kNamedKeys) {
        if (key.name == upper) {
            return key.virtualKey;
        }
    }
    if (const uint32_t numpad = NumberedKey(upper, "NUMPAD", 0, 9, GxVK::kNumpad0)) {
        return numpad;
    }
    return NumberedKey(upper, "F", 1, 12, GxVK::kF1);
}

bool GxParseInputScript(std::string_view text, std::string_view fileName, std::vector<GxScriptedEvent>& events,
                        std::string& error)
{
    std::vector<GxScriptedEvent> parsed;
    // Starting at 1 lets the first line use any frame from 1 on.
    int64_t lastFrame = 1;
    int lineNumber = 0;
    size_t pos = 0;
    // The loop also runs when pos equals the size, so a last line without a newline is still read;
    // after a final newline that pass sees an empty line and skips it.
    while (pos <= text.size()) {
        const size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Everything from '#' on is dropped before splitting, so a line that is only a comment has
        // no words and is skipped.
        line = line.substr(0, std::min(line.find('#'), line.size()));
        const std::vector<std::string_view> words = SplitWords(line);
        if (words.empty()) {
            continue;
        }
        std::string problem;
        int64_t frame = 0;
        if (!GxParseWholeNumber(words[0], frame) || frame < 1) {
            problem = NotA(words[0], "a frame number (frames count from 1)");
        } else if (frame < lastFrame) {
            problem = "frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame) +
                      " (frames must not go backwards)";
        } else {
            problem = LineReader(frame, words, parsed).Read();
            lastFrame = frame;
        }
        if (!problem.empty()) {
            // Blank and comment lines are counted too, so the number matches the line in the file.
            error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + problem;
            return false;
        }
    }
    // A click's release lands one frame later, possibly after events of
    // later lines in its own frame.
    std::stable_sort(parsed.begin(), parsed.end(),
                     [](const GxScriptedEvent& a, const GxScriptedEvent& b) { return a.frame < b.frame; });
    // The stable sort keeps events of one frame in script order; only a fully parsed script
    // replaces `events`, so on failure the caller's list is left as it was.
    events = std::move(parsed);
    return true;
}
