// Shows the errors and warnings the engine logs while a tool works (a pack
// that points outside itself, a content value that cannot be read), each as
// "name: text" on the given stream, for as long as the echo exists.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "base/GxLog.h"

class GxToolLogEcho : public GxDebugListenerBase {
public:
    GxToolLogEcho(std::string_view name, std::ostream& err);
    GxToolLogEcho(const GxToolLogEcho&) = delete;
    GxToolLogEcho& operator=(const GxToolLogEcho&) = delete;

    void OnDebugText(const std::u16string& text, int level) override;

private:
    std::string_view m_Name;
    std::ostream& m_Err;
    GxLogSession m_Session{nullptr, this};
};
