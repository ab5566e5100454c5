// The mouse pattern every widget follows: entering raises kind 7, a press
// inside raises kind 1 on button down, and the update notices leaving
// (kind 8) and times the tip help.
#include <algorithm>

#include "task/GxTaskManage.h"
#include "ui/GxTaskUIBase.h"
#include "ui/GxTipHelpHost.h"

namespace {

constexpr int kMaxHoverMs = 86400000;

}  // namespace

int GxTaskUIBase::OnMouseMove(const GxMousePos& pos, uint32_t)
{
    if (!CanReact()) {
        return 0;
    }
    const bool inside = IsInside(GetWorldPos(), pos.x, pos.y);
    if (m_HoverCount == 0 && inside) {
        m_HoverCount = 1;
        m_EventState = kGxUIEnter;
        if (IsEventReported(kGxUIEnter)) {
            PostMouseEvent(kGxUIEnter, pos);
        }
    }
    return inside && m_EventBlockFlag ? 1 : 0;
}

int GxTaskUIBase::OnLButtonDown(const GxMousePos& pos, uint32_t, bool)
{
    if (!CanReact() || !IsInside(GetWorldPos(), pos.x, pos.y)) {
        return 0;
    }
    m_EventState = kGxUIPress;
    OnPressed();
    if (IsEventReported(kGxUIPress)) {
        PostMouseEvent(kGxUIPress, pos);
    }
    return m_EventBlockFlag ? 1 : 0;
}

void GxTaskUIBase::UpdateHover(int elapsedMs)
{
    UpdateLeave();
    UpdateTipHelp(elapsedMs);
}

void GxTaskUIBase::UpdateLeave()
{
    if (m_HoverCount == 0) {
        return;
    }
    const GxMousePos& mouse = GetManage()->GetMousePos();
    if (IsInside(GetWorldPos(), mouse.x, mouse.y)) {
        return;
    }
    m_HoverCount = 0;
    m_HoverTime = 0;
    m_EventState = kGxUILeave;
    if (CanReact() && IsEventReported(kGxUILeave)) {
        PostMouseEvent(kGxUILeave, mouse);
    }
}

// The tip shows once, in the update that first reaches the tip time.
void GxTaskUIBase::UpdateTipHelp(int elapsedMs)
{
    if (m_HoverCount == 0 || m_AutoHelpTime == -1) {
        return;
    }
    const int before = m_HoverTime;
    m_HoverTime = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(m_HoverTime) + elapsedMs, kMaxHoverMs));
    if (before >= m_AutoHelpTime || m_HoverTime < m_AutoHelpTime) {
        return;
    }
    if (auto* host = dynamic_cast<GxTipHelpHost*>(GetManage()->GetSystemSequence())) {
        host->ShowTipHelp(m_Descript, GetManage()->GetMousePos());
    }
}
