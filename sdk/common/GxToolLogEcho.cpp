/*
 * Echoes engine log text to a tool's error stream, prefixed with the tool's name, dropping only
 * level-2 notes.
 */
#include "GxToolLogEcho.h"

#include "base/GxString.h"

namespace {

constexpr int kDebugNote = 2;

}  // namespace

GxToolLogEcho::GxToolLogEcho(std::string_view name, std::ostream& err) : m_Name(name), m_Err(err) {}

void GxToolLogEcho::OnDebugText(const std::u16string& text, int level)
{
    if (level != kDebugNote) {
        m_Err << m_Name << ": " << GxUtf16ToUtf8(text);
    }
}
