// The adventure worker: besides ordinary statements it shows text lines as
// messages (with the speaker split off the line), marks them read, keeps the
// backlog, and turns a bare character word into a call of a character builtin.
#pragma once

#include "script/GxOvinMessageScreen.h"
#include "script/GxOvinWorker.h"

struct GxUserState;

class GxOvinWorkerEx : public GxOvinWorker {
public:
    GxOvinWorkerEx(GxOvin* ovin, std::u16string name);

    // Where messages go; without a screen a text line fails the step.
    void SetMessageScreen(GxOvinMessageScreen* screen) { m_Screen = screen; }
    GxOvinMessageScreen* GetMessageScreen() const { return m_Screen; }
    // The game its text lines and game builtins act on, set by the game's
    // owner; without one they fail as not available here.
    void SetUserState(GxUserState* state) { m_UserState = state; }
    GxUserState* GetUserState() const { return m_UserState; }

protected:
    StepResult RunTextLine(GxOvinExecStackElement& frame, const GxOvinToken& token) override;
    StepResult RunUnknownWord(GxOvinExecStackElement& frame, const GxOvinToken& token,
                              GxOvinBuiltinBase* builtin) override;

private:
    // Splits the speaker off the line by the game's name-identify mode and
    // tells the screen who speaks; the name for the backlog, and the body.
    std::u16string_view ShowSpeaker(std::u16string_view line, int32_t mode, std::u16string_view& body);

    GxOvinMessageScreen* m_Screen = nullptr;
    GxUserState* m_UserState = nullptr;
};
