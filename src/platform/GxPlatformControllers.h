// Game controllers, opened at startup with the other input devices. The
// game reads its input from window events; controllers are held open so the
// system treats the game as their user.
#pragma once

#include "base/GxObjectNotCopyable.h"

class GxPlatformControllers : GxObjectNotCopyable {
public:
    static constexpr int kMaxControllers = 2;

    ~GxPlatformControllers() { Close(); }
    // Opens up to two controllers; returns how many.
    int Open();
    void Close();
    int GetCount() const { return m_Count; }

private:
    void* m_Controllers[kMaxControllers] = {};
    int m_Count = 0;
    bool m_SubsystemStarted = false;
};
