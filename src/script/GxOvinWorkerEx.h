// The adventure worker: besides ordinary statements it shows text lines as
// messages (with the speaker split off the line), marks them read, keeps the
// backlog, and turns a bare character word into a call of a character builtin.
#pragma once

#include "script/GxOvinMessageScreen.h"
#include "script/GxOvinWorker.h"

class GxOvinWorkerEx : public GxOvinWorker {
public:
    GxOvinWorkerEx(GxOvin* ovin, std::u16string name);

    // Where messages go; without a screen a text line fails the step.
    void SetMessageScreen(GxOvinMessageScreen* screen) { m_Screen = screen; }
    GxOvinMessageScreen* GetMessageScreen() const { return m_Screen; }

private:
    GxOvinMessageScreen* m_Screen = nullptr;
};
