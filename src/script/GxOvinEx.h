// The game's script engine: the image and run state of GxOvin, with script
// texts, warnings and errors written to the engine's logs.
#pragma once

#include <deque>
#include <string>

#include "script/GxOvin.h"

class GxOvinEx : public GxOvin {
public:
    // Texts are cut at 1023 characters like the fixed buffers they replace.
    static constexpr size_t kMessageChars = 1023;

    // The debug log.
    void PrintText(const std::u16string& text) override;
    // "warn:[Script=...]" through the warning channel (silent while slight
    // errors are skipped).
    void Warning(std::u16string_view scriptName, int32_t line, const std::u16string& message) override;
    // "err:[Script=...]" to the error log.
    void Error(std::u16string_view scriptName, int32_t line, const std::u16string& message) override;

    // The last error lines as the error log got them, newest last, so a
    // screen can show why the story stopped.
    static constexpr size_t kRecentErrors = 6;
    const std::deque<std::u16string>& GetRecentErrors() const { return m_RecentErrors; }

private:
    std::deque<std::u16string> m_RecentErrors;
};
