// The input file of a scripted run: one timed event per line, e.g.
//   120 key down RETURN
//   130 click 512 400
// Frame numbers count from 1 and never go backwards; `#` starts a comment.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GxScriptedEventSource.h"

// Parses `text`; on failure returns false with `error` as "file:line: message".
bool GxParseInputScript(std::string_view text, std::string_view fileName, std::vector<GxScriptedEvent>& events,
                        std::string& error);
// The virtual-key code of a key name ("RETURN", "F5", "A", "OEM_PLUS"),
// case-insensitive; 0 when no key has that name.
uint32_t GxVirtualKeyOfName(std::string_view name);
