// Where the adventure worker's messages go: the main adventure screen in the
// engine, the console in ovinrun. The worker decides what a line says and who
// says it; the screen shows it.
#pragma once

#include <string>
#include <string_view>

class GxOvinMessageScreen {
public:
    virtual ~GxOvinMessageScreen() = default;

    // Starts revealing `text`; `alreadyRead` lets read text be coloured and
    // skipped, the two flags pass the line-breaking rules through.
    virtual void StartMessage(std::u16string_view text, bool alreadyRead, bool ignoreKinsoku, bool noAutoNewline) = 0;
    // Empties the message window and hides the speaker.
    virtual void ClearMessage() = 0;
    // Mode 1 the name as text, 2 the name picture only, 3 the picture when
    // one exists, else the text; an empty name or mode 0 hides the speaker.
    virtual void SetSpeakerName(std::u16string_view name, int mode) = 0;
    virtual void HideSpeakerName() = 0;
};
