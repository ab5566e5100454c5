/*
 * Writes script output, warnings and errors to the engine's logs, each message cut to
 * kMessageChars characters; warnings and errors also raise the message count.
 */
#include "script/GxOvinEx.h"

#include "base/GxFormat.h"
#include "base/GxLog.h"

namespace {

std::u16string_view Cut(const std::u16string& text)
{
    return std::u16string_view(text).substr(0, GxOvinEx::kMessageChars);
}

} // namespace

void GxOvinEx::PrintText(const std::u16string& text)
{
    DebugLog(u"%s\n", Cut(text));
}

void GxOvinEx::Warning(std::u16string_view scriptName, int32_t line, const std::u16string& message)
{
    ++m_MessageCount;
    WarningLog(u"warn:[Script=\"%s\"/line=%d] %s\n", scriptName, line + 1, Cut(message));
}

void GxOvinEx::Error(std::u16string_view scriptName, int32_t line, const std::u16string& message)
{
    ++m_MessageCount;
    std::u16string text = GxFormatText(u"err:[Script=\"%s\"/line=%d] %s\n", scriptName, line + 1, Cut(message));
    ErrorLog(u"%s", text);
    // Drops the format's trailing newline before keeping the line, and the deque holds only the
    // newest kRecentErrors lines.
    text.pop_back();
    m_RecentErrors.push_back(std::move(text));
    if (m_RecentErrors.size() > kRecentErrors) {
        m_RecentErrors.pop_front();
    }
}
