/*
 * Collects compiler messages and counts the errors. Each message is formatted as a
 * file:line:column line, followed by its source line and a caret under the column, with messages
 * sorted by file and line.
 */
#include "GxZdvDiagnostics.h"

#include <algorithm>

#include "base/GxString.h"

namespace {

// Terminal columns of a character: full-width characters take two.
int DisplayWidth(char16_t c)
{
    // Wide East Asian characters count as two columns so the caret lines up in a terminal; every
    // other character counts as one.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
                   (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                   (c >= 0xFFE0 && c <= 0xFFE6)
               ? 2
               : 1;
}

} // namespace

int GxZdvDiagnostics::ErrorCount() const
{
    int count = 0;
    for (const GxZdvDiagnostic& item : m_Items) {
        count += item.isError ? 1 : 0;
    }
    return count;
}

std::string GxZdvDiagnostics::Format() const
{
    // Declarations are checked in a first pass; report in source order.
    std::vector<GxZdvDiagnostic> sorted = m_Items;
    // The sort is stable, so messages on the same line keep the order they were added.
    std::stable_sort(sorted.begin(), sorted.end(), [](const GxZdvDiagnostic& a, const GxZdvDiagnostic& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    std::string text;
    for (const GxZdvDiagnostic& item : sorted) {
        text += GxZdvFormatDiagnostic(item);
    }
    return text;
}

std::string GxZdvFormatDiagnostic(const GxZdvDiagnostic& diagnostic)
{
    // A message about a whole file or folder has no line to point at.
    const std::string place = diagnostic.line > 0 ? diagnostic.file + ":" + std::to_string(diagnostic.line) + ":" +
                                                        std::to_string(diagnostic.column)
                                                  : diagnostic.file;
    std::string text = place + ": " + (diagnostic.isError ? "error: " : "warning: ") + diagnostic.message + "\n";
    if (diagnostic.line > 0) {
        std::string caret;
        // Columns start at 1. For example, column 3 after "\tあ" writes a tab and then two spaces.
        // Tabs are copied rather than replaced by spaces, so the caret lines up whatever the tab
        // width.
        const size_t before = static_cast<size_t>(std::max(diagnostic.column - 1, 0));
        // If the column lies past the end of the line, the padding stops at the line's end.
        for (size_t i = 0; i < before && i < diagnostic.sourceLine.size(); ++i) {
            const char16_t c = diagnostic.sourceLine[i];
            caret.append(c == u'\t' ? 1 : DisplayWidth(c), c == u'\t' ? '\t' : ' ');
        }
        text += "    " + GxUtf16ToUtf8(diagnostic.sourceLine) + "\n    " + caret + "^\n";
    }
    if (!diagnostic.hint.empty()) {
        text += "note: " + diagnostic.hint + "\n";
    }
    return text;
}
