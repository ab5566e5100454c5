// What every story statement that shows a message does besides showing it:
// the screen learns whether the player has read the statement before, the
// statement is then marked read and the message goes into the backlog with
// the voices that speak it.
#pragma once

#include <cstdint>
#include <string_view>

class GxOvinMessageScreen;
class GxUserData;
struct GxUserState;

struct GxOvinMessage {
    std::u16string_view name;  // the speaker in the backlog; empty for none
    std::u16string_view text;
    bool ignoreKinsoku = false;
    bool noAutoNewline = false;
};

// Starts `message` on `screen` for the statement on `line` (0-based) of
// `scriptName`, marks that statement read and logs the message.
void GxOvinPostMessage(GxOvinMessageScreen& screen, GxUserState& state, std::u16string_view scriptName, int32_t line,
                       const GxOvinMessage& message);
// Appends the message with copies of the four voice records to the backlog,
// which keeps its newest entries up to the configured capacity.
void GxOvinAddMessageLog(GxUserData& data, const GxOvinMessage& message);
