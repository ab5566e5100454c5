/*
 * Maintains a task tree of intrusive doubly linked child lists, and keeps the manager's ID and
 * name maps and the nearest name scope's local names in step with each task's fields. A root task
 * registers itself with its manager; a child inherits its parent's manager and joins the end of
 * the parent's list. The destructor unregisters what the task registered and unlinks it. Resume,
 * Suspend and Terminate change the global state and call a hook only on a real change, and Save
 * and Load carry the state and ID.
 */
#include "task/GxTaskBase.h"

#include "base/GxFormat.h"
#include "base/GxLog.h"
#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"
#include "task/GxTaskManage.h"
#include "task/GxTaskNameScope.h"

GxTaskBase::GxTaskBase(GxTaskManage* manage) : m_Manage(manage)
{
    if (m_Manage) {
        m_Manage->TaskCreated();
        m_Manage->RegisterRootTask(this);
    }
}

GxTaskBase::GxTaskBase(GxTaskBase* parent, std::u16string_view name, std::u16string_view localName, int localIndex)
    : m_Manage(parent->m_Manage), m_Parent(parent)
{
    if (m_Manage) {
        m_Manage->TaskCreated();
    }
    // Appends at the tail: the previous sibling is the old last child, or the task becomes first
    // child of an empty list.
    m_PrevSibling = parent->m_LastChild;
    if (parent->m_LastChild) {
        parent->m_LastChild->m_NextSibling = this;
    } else {
        parent->m_FirstChild = this;
    }
    parent->m_LastChild = this;
    ++parent->m_ChildCount;
    // m_Parent is already set, which a local name needs to find its scope.
    if (!name.empty()) {
        SetTaskName(name);
    }
    if (!localName.empty()) {
        SetTaskLocalName(localName, localIndex);
    }
}

GxTaskBase::~GxTaskBase()
{
    if (m_Manage) {
        m_Manage->TaskDestroyed();
        // An ID of 0 was never registered.
        if (m_TaskID != 0) {
            m_Manage->UnregisterTaskID(m_TaskID, this);
        }
        if (!m_TaskName.empty()) {
            m_Manage->UnregisterTaskName(m_TaskName, this);
        }
    }
    if (!m_TaskLocalName.empty()) {
        // Runs before Unlink, because the scope is found through m_Parent.
        if (GxTaskNameScope* holder = FindNameScope()) {
            holder->UnregisterTaskLocalName(m_TaskLocalName, m_TaskLocalIndex, this);
        }
    }
    Unlink();
}

void GxTaskBase::Unlink()
{
    // A root has no list to leave; for a child, each neighbour, or the parent's first or last
    // pointer at an end, is pointed past the task.
    if (!m_Parent) {
        return;
    }
    (m_PrevSibling ? m_PrevSibling->m_NextSibling : m_Parent->m_FirstChild) = m_NextSibling;
    (m_NextSibling ? m_NextSibling->m_PrevSibling : m_Parent->m_LastChild) = m_PrevSibling;
    --m_Parent->m_ChildCount;
    m_Parent = m_PrevSibling = m_NextSibling = nullptr;
}

bool GxTaskBase::SetTaskID(uint64_t id)
{
    // Once an ID is non-zero it cannot change.
    if (m_TaskID != 0) {
        ErrorLog(u"GxTaskBase::SetTaskID/TaskIDは後から変更できませんTaskID=%I64u->%I64u\n", m_TaskID, id);
        return false;
    }
    m_TaskID = id;
    // Without a manager the ID is kept but the call returns false.
    return m_Manage && m_Manage->RegisterTaskID(this, id);
}

bool GxTaskBase::SetTaskName(std::u16string_view name)
{
    // The old name goes first, so renaming never leaves the task under two names; an empty name
    // only clears it.
    if (m_Manage && !m_TaskName.empty()) {
        m_Manage->UnregisterTaskName(m_TaskName, this);
    }
    m_TaskName = name;
    if (m_TaskName.empty() || !m_Manage) {
        return true;
    }
    return m_Manage->RegisterTaskName(m_TaskName, this);
}

GxTaskNameScope* GxTaskBase::FindNameScope() const
{
    // Starts at the parent, so a task that is itself a scope registers its local name with the
    // nearest scope above it.
    for (GxTaskBase* ancestor = m_Parent; ancestor; ancestor = ancestor->m_Parent) {
        if (GxTaskNameScope* scope = ancestor->AsNameScope()) {
            return scope;
        }
    }
    return nullptr;
}

bool GxTaskBase::SetTaskLocalName(std::u16string_view name, int index)
{
    GxTaskNameScope* holder = FindNameScope();
    if (!holder) {
        ErrorLog(u"GxTaskBase::SetTaskLocalName/フォルダタスク下にありません (%s,%d)\n", name, index);
        return false;
    }
    if (!m_TaskLocalName.empty()) {
        holder->UnregisterTaskLocalName(m_TaskLocalName, m_TaskLocalIndex, this);
    }
    m_TaskLocalName = name;
    m_TaskLocalIndex = index;
    // An empty name only removes the old registration and succeeds.
    return m_TaskLocalName.empty() || holder->RegisterTaskLocalName(m_TaskLocalName, index, this);
}

std::u16string GxTaskBase::GetDebugName() const
{
    return GxFormatText(u"%s/%s[%d]:%d", m_TaskName, m_TaskLocalName, m_TaskLocalIndex, m_Tag);
}

void GxTaskBase::Resume()
{
    // Only a suspended task resumes and only a running one suspends, so repeated calls do not
    // repeat the hooks.
    if (m_GlobalState == kGxTaskSuspended) {
        m_GlobalState = kGxTaskRunning;
        OnResume();
    }
}

void GxTaskBase::Suspend()
{
    if (m_GlobalState == kGxTaskRunning) {
        m_GlobalState = kGxTaskSuspended;
        OnSuspend();
    }
}

int GxTaskBase::Terminate()
{
    // Children are terminated first, even when this task is already terminated.
    TerminateChildren();
    if (m_GlobalState == kGxTaskTerminated) {
        return kGxTaskTerminated;
    }
    m_GlobalState = kGxTaskTerminated;
    return OnTerminate();
}

void GxTaskBase::ResumeChildren()
{
    for (GxTaskBase* child = m_FirstChild; child; child = child->m_NextSibling) {
        child->Resume();
    }
}

void GxTaskBase::SuspendChildren()
{
    for (GxTaskBase* child = m_FirstChild; child; child = child->m_NextSibling) {
        child->Suspend();
    }
}

void GxTaskBase::TerminateChildren()
{
    for (GxTaskBase* child = m_FirstChild; child; child = child->m_NextSibling) {
        child->Terminate();
    }
}

int GxTaskBase::DecrementDeleteDelay()
{
    // Counts down to 0 and stays there.
    if (m_DeleteDelay > 0) {
        --m_DeleteDelay;
    }
    return m_DeleteDelay;
}

bool GxTaskBase::Save(GxContentWriterBase& writer)
{
    const bool written = writer.WriteS32("m_GlobalState", m_GlobalState) && writer.WriteU64("m_TaskID", m_TaskID);
    // An error counted earlier on the writer also fails the save.
    return written && writer.GetErrorCount() == 0;
}

bool GxTaskBase::Load(GxContentReaderBase& reader)
{
    // Unregistered before reading, so the task ends up registered only under the loaded ID.
    if (m_TaskID != 0 && m_Manage) {
        m_Manage->UnregisterTaskID(m_TaskID, this);
    }
    // The screens hold their tasks for their whole life, so a loaded state
    // may pause a task but never end it (the next sweep would delete it
    // under its owner).
    const int32_t state = reader.ReadS32("m_GlobalState");
    if (state == kGxTaskRunning || state == kGxTaskSuspended) {
        m_GlobalState = state;
    } else {
        // An unknown state is counted as a reader error and the current state is kept.
        reader.CountError(GxFormatText(u"GxTaskBase/Load m_GlobalState %d is no state a task can take\n", state));
    }
    m_TaskID = reader.ReadU64("m_TaskID");
    // A loaded ID of 0 leaves the task unregistered.
    if (m_TaskID != 0 && m_Manage) {
        m_Manage->RegisterTaskID(this, m_TaskID);
    }
    return reader.GetErrorCount() == 0;
}
