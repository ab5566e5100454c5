// Revealing a message over time. The speed is in milliseconds taken from the
// update steps, not in frames, so catch-up steps and any frame rate give
// the same timing; time left over after one character goes to the next.
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIMessageWindowFx.h"

int GxTaskUIMessageWindowFx::Update(int step, int64_t elapsedUs)
{
    const int result = GxTaskUIPanelFx::Update(step, elapsedUs);
    // Kept to 32 bits as a saved game holds it.
    const int64_t left = static_cast<int64_t>(m_Layout.m_WaitTimeLeft) - elapsedUs / 1000;
    m_Layout.m_WaitTimeLeft = static_cast<int32_t>(static_cast<uint32_t>(left));
    while (m_Layout.m_WaitTimeLeft <= 0 && GetRemainingChars() != 0 && !m_Layout.m_ClickWaiting) {
        if (ProcessStep()) {
            GetManage()->RaiseStopSteps();
            break;
        }
    }
    if (m_Layout.m_WaitTimeLeft < 0) {
        m_Layout.m_WaitTimeLeft = 0;
    }
    return result;
}

bool GxTaskUIMessageWindowFx::ProcessStep()
{
    return m_Layout.ProcessStep(m_Text, {true, m_Reading.m_TextWaitTime, m_Reading.m_TextLongWaitTime});
}

bool GxTaskUIMessageWindowFx::Advance()
{
    m_Layout.m_WaitTimeLeft = 0;
    if (m_Layout.m_ClickWaiting) {
        m_Layout.m_ClickWaiting = false;
        return GetRemainingChars() == 0;
    }
    if (GetRemainingChars() != 0) {
        RevealAll(false, false);
    }
    return false;
}

// Through click waits the whole message is laid out, and any "%c" or the
// end leaves the window waiting for one click, which then ends the message.
bool GxTaskUIMessageWindowFx::RevealAll(bool throughClickWaits, bool onlyIfRead)
{
    m_Layout.m_WaitTimeLeft = 0;
    if (onlyIfRead && !m_Layout.m_ReadedFlag) {
        return false;
    }
    if (!throughClickWaits && m_Layout.m_ClickWaiting) {
        return true;
    }
    while (GetRemainingChars() != 0) {
        ProcessStep();
        if (!throughClickWaits && m_Layout.m_ClickWaiting) {
            return true;
        }
    }
    return false;
}
