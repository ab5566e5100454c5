// Reading the image-set description: one picture per line, then the words
// that say how it is cut.
#include "scene/GxNcImageSetDescription.h"

#include <set>

#include "base/GxParseNumber.h"
#include "base/GxString.h"

namespace {

// Splits only on spaces and tabs, and runs of them make no empty words: "a.png  grid 4 2" gives
// three words, and a blank line gives none.
std::vector<std::string_view> SplitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        const size_t start = pos;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') ++pos;
        if (pos > start) words.push_back(line.substr(start, pos - start));
    }
    return words;
}

// Walks the words after the file name; remembers the first fault.
class LineReader {
public:
    LineReader(std::vector<std::string_view> words, int line) : m_Words(std::move(words)), m_Line(line) {}

    bool AtEnd() const { return m_Next >= m_Words.size(); }
    // Hands out the current word and moves past it, so callers check AtEnd first.
    std::string_view Word() { return m_Words[m_Next++]; }

    template <typename Number>
    bool Numbers(std::string_view keyword, std::initializer_list<Number*> values)
    {
        for (Number* value : values) {
            // Reads one word per pointer, in order. On a short line or a word that does not parse,
            // it stops with one message giving the count the keyword needs, such as "rect needs 4
            // numbers". Values read before the fault stay written.
            if (AtEnd() || !GxParseWholeNumber(Word(), *value)) {
                return Fail(std::string(keyword) + " needs " + std::to_string(values.size()) + " numbers");
            }
        }
        return true;
    }

    bool Fail(const std::string& message)
    {
        // Only the first fault is kept. Fail always returns false, so "condition ||
        // reader.Fail(...)" returns whether the condition held.
        if (m_Error.empty()) m_Error = "line " + std::to_string(m_Line) + ": " + message;
        return false;
    }
    const std::string& Error() const { return m_Error; }

private:
    std::vector<std::string_view> m_Words;
    // Starts at 1 because word 0 is the picture's file name, which ReadLine takes before walking
    // the rest.
    size_t m_Next = 1;
    int m_Line;
    std::string m_Error;
};

bool ReadCutWord(LineReader& reader, std::string_view word, GxNcSourceImage& image)
{
    // "whole" changes nothing while the cut is still Whole, and it fails after grid or rect.
    if (word == "whole") return image.cut == GxNcCutKind::Whole || reader.Fail("whole cannot follow grid or rect");
    if (word == "notrim") {
        image.trim = false;
        return true;
    }
    // Pivot may appear more than once, and the last pair read wins.
    if (word == "pivot") {
        image.hasPivot = true;
        return reader.Numbers<float>(word, {&image.pivotX, &image.pivotY});
    }
    if (word == "grid") {
        // Any cut other than Whole is refused, so a line holds at most one grid and never a grid
        // after a rect.
        if (image.cut != GxNcCutKind::Whole) return reader.Fail("grid cannot be combined with rect or another grid");
        image.cut = GxNcCutKind::Grid;
        if (!reader.Numbers<int32_t>(word, {&image.columns, &image.rows})) return false;
        return (image.columns > 0 && image.rows > 0) || reader.Fail("grid needs positive columns and rows");
    }
    if (word == "rect") {
        if (image.cut == GxNcCutKind::Grid) return reader.Fail("rect cannot be combined with grid");
        image.cut = GxNcCutKind::Rects;
        // The rect is appended before its numbers are read. A failure rejects the whole line, so a
        // half-read rect never reaches the image list.
        GxNcSourceRect& rect = image.rects.emplace_back();
        if (!reader.Numbers<int32_t>(word, {&rect.left, &rect.top, &rect.width, &rect.height})) return false;
        return (rect.width > 0 && rect.height > 0) || reader.Fail("rect needs a positive width and height");
    }
    return reader.Fail("unknown word \"" + std::string(word) + "\"");
}

bool ReadLine(std::string_view line, int lineNumber, std::vector<GxNcSourceImage>& images,
              std::set<std::u16string>& names, std::string& error)
{
    // Everything from the first '#' is dropped, so a file name cannot contain '#'.
    const size_t comment = line.find('#');
    if (comment != std::string_view::npos) line = line.substr(0, comment);
    std::vector<std::string_view> words = SplitWords(line);
    // Blank and comment-only lines are skipped, but the caller has already counted them, so later
    // line numbers match the file.
    if (words.empty()) return true;
    GxNcSourceImage image;
    image.fileName = GxUtf8ToUtf16(words[0]);
    image.line = lineNumber;
    LineReader reader(std::move(words), lineNumber);
    bool readable = true;
    while (readable && !reader.AtEnd()) readable = ReadCutWord(reader, reader.Word(), image);
    // Names in a set are lower-case, so two spellings of one picture clash.
    if (reader.Error().empty() && !names.insert(GxFoldAsciiLower(image.fileName)).second) {
        reader.Fail("picture \"" + GxUtf16ToUtf8(image.fileName) + "\" is listed twice");
    }
    if (!reader.Error().empty()) {
        error = reader.Error();
        return false;
    }
    images.push_back(std::move(image));
    return true;
}

}  // namespace

std::string GxNcDescribeSourceImage(const GxNcSourceImage& image)
{
    return "line " + std::to_string(image.line) + ": picture \"" + GxUtf16ToUtf8(image.fileName) + "\"";
}

bool GxNcParseImageSetDescription(std::string_view text, std::vector<GxNcSourceImage>& images, std::string& error)
{
    images.clear();
    // Drops a UTF-8 byte order mark at the start of the text.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::set<std::u16string> names;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line needs no newline. The '\r' strip below accepts both LF and CRLF endings.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Stops at the first faulty line. The images list is cleared above and holds only the
        // pictures read before the fault.
        if (!ReadLine(line, ++lineNumber, images, names, error)) return false;
    }
    // A file holding only blanks and comments fails.
    if (images.empty()) {
        error = "no pictures listed";
        return false;
    }
    return true;
}
