/*
 * Keeps a two-level directory from local name and index to task, and a first-in-first-out queue of
 * UI events that each Update drains. Registration rejects a duplicate (name, index) pair, and
 * unregistration drops a name whose last index is gone, so lookups of a fully removed name fail at
 * the first level. PostUIEvent only queues while acceptance is on, which it is not by default.
 * Update passes the folder itself as listener, so its own GxUIListenerBase overrides receive the
 * events, and the end of a sequence discards whatever is still queued.
 */
#include "task/GxTaskFolder.h"

#include "base/GxLog.h"

namespace {

// UI event kinds in the order of the listener's operations; kinds missing
// here (11, 14, 17, 21, ...) are consumed without a call.
using UIHandler = int (GxUIListenerBase::*)(GxTaskBase*, const GxUIEvent&);

// Maps an event kind to the listener member to call, or null for a kind without a case, which
// DispatchUIEvents then drops; for example kind 7 yields OnUIEnter and kind 11 yields null.
UIHandler HandlerForKind(int kind)
{
    switch (kind) {
    case 1: return &GxUIListenerBase::OnUIPress;
    case 2: return &GxUIListenerBase::OnUIEvent2;
    case 3: return &GxUIListenerBase::OnUIEvent3;
    case 4: return &GxUIListenerBase::OnUIEvent4;
    case 5: return &GxUIListenerBase::OnUIEvent5;
    case 6: return &GxUIListenerBase::OnUIEvent6;
    case 7: return &GxUIListenerBase::OnUIEnter;
    case 8: return &GxUIListenerBase::OnUILeave;
    case 9: return &GxUIListenerBase::OnUIEvent9;
    case 10: return &GxUIListenerBase::OnUIEvent10;
    case 12: return &GxUIListenerBase::OnUIEvent12;
    case 13: return &GxUIListenerBase::OnUIEvent13;
    case 15: return &GxUIListenerBase::OnUIEvent15;
    case 16: return &GxUIListenerBase::OnUIEvent16;
    case 18: return &GxUIListenerBase::OnUISelect;
    case 19: return &GxUIListenerBase::OnUIValueChange;
    case 20: return &GxUIListenerBase::OnUIEvent20;
    case 22: return &GxUIListenerBase::OnUIEvent22;
    case 23: return &GxUIListenerBase::OnUIEvent23;
    case 24: return &GxUIListenerBase::OnUIEvent24;
    default: return nullptr;
    }
}

}  // namespace

GxTaskFolder::GxTaskFolder(GxTaskManage* manage) : GxTaskBase(manage)
{
    AddKind(GxTaskKind::kFolder);
}

GxTaskFolder::GxTaskFolder(GxTaskBase* parent, std::u16string_view name, std::u16string_view localName,
                           int localIndex)
    : GxTaskBase(parent, name, localName, localIndex)
{
    AddKind(GxTaskKind::kFolder);
}

GxTaskFolder::~GxTaskFolder()
{
    m_UIEventQueue.clear();
    m_LocalDirectory.clear();
}

void GxTaskFolder::OnSequenceEnd()
{
    ClearUIEvents();
}

int GxTaskFolder::Update(int step, int64_t elapsedUs)
{
    DispatchUIEvents(this);
    return 0;
}

GxVec4 GxTaskFolder::GetWorldPos() const
{
    // A folder adds no offset of its own, so it reports its parent's world position, or the zero
    // vector when it has no parent.
    return GetParent() ? GetParent()->GetWorldPos() : GxVec4{};
}

bool GxTaskFolder::RegisterTaskLocalName(std::u16string_view name, int index, GxTaskBase* task)
{
    // operator[] makes an empty index map for a new name, and emplace into an empty map cannot
    // fail, so a rejected duplicate never leaves an empty name entry behind; the earlier task
    // stays registered.
    auto& indexes = m_LocalDirectory[std::u16string(name)];
    if (!indexes.emplace(index, task).second) {
        ErrorLog(u"GxTaskFolder::RegisterTaskLocalName/TaskLocalNameまたはIndex重複を検出 %s (%s,%d)\n",
                 GetTaskName(), name, index);
        return false;
    }
    return true;
}

bool GxTaskFolder::UnregisterTaskLocalName(std::u16string_view name, int index, const GxTaskBase* owner)
{
    // The transparent comparator lets the string_view be looked up without building a u16string.
    auto it = m_LocalDirectory.find(name);
    if (it == m_LocalDirectory.end()) {
        return false;
    }
    auto entry = it->second.find(index);
    // With a non-null owner only that task's own entry can be removed, so a task cannot unregister
    // another task holding the same pair; a null owner removes whatever is there.
    if (entry == it->second.end() || (owner && entry->second != owner)) {
        return false;
    }
    it->second.erase(entry);
    if (it->second.empty()) {
        m_LocalDirectory.erase(it);
    }
    return true;
}

GxTaskBase* GxTaskFolder::FindTaskLocal(std::u16string_view name, int index) const
{
    auto it = m_LocalDirectory.find(name);
    if (it == m_LocalDirectory.end()) {
        return nullptr;
    }
    auto found = it->second.find(index);
    return found == it->second.end() ? nullptr : found->second;
}

GxTaskBase* GxTaskFolder::GetTaskLocal(std::u16string_view name, int index) const
{
    GxTaskBase* task = FindTaskLocal(name, index);
    if (!task) {
        ErrorLog(u"GxTaskFolder::GetTaskLocal/ローカルタスクが存在しません %s:%s[%d]\n", GetTaskName(), name, index);
    }
    return task;
}

bool GxTaskFolder::PostUIEvent(const GxUIEvent& event)
{
    // While acceptance is off the event is discarded and the caller gets false.
    if (!m_AcceptUIEvents) {
        return false;
    }
    m_UIEventQueue.push_back(event);
    return true;
}

void GxTaskFolder::ForgetUIEvents(const GxTaskBase* sender)
{
    std::erase_if(m_UIEventQueue, [sender](const GxUIEvent& event) { return event.m_Sender == sender; });
}

int GxTaskFolder::DispatchUIEvents(GxUIListenerBase* listener)
{
    if (!listener) {
        listener = this;
    }
    int sum = 0;
    while (!m_UIEventQueue.empty()) {
        // Taken off before the call: a handler may post or clear events.
        const GxUIEvent event = m_UIEventQueue.front();
        m_UIEventQueue.pop_front();
        // Events a handler posts during this loop are delivered in the same call, since the loop
        // runs until the queue is empty. Non-zero results do not stop the loop; they only add to
        // the returned sum.
        if (UIHandler handler = HandlerForKind(event.m_Kind)) {
            sum += (listener->*handler)(event.m_Sender, event);
        }
    }
    return sum;
}
