/*
 * Owns the root of the task tree and the global ID and name registries, and drives a current
 * sequence and a system sequence. ChangeSequence only records a pending target;
 * ApplySequenceChange later runs the old chain's end hook and the new chain's start hook. Each
 * step UpdateStep runs a Prepare pass until StartMain and an Update pass always, CollectRenderStep
 * fills a render bank that AddRender writes to only during collection, and Sweep deletes
 * terminated subtrees. Notifications go to the system sequence first, then to the current sequence
 * while it is active.
 */
#include "task/GxTaskManage.h"

#include "base/GxLog.h"
#include "data/GxSystemConfig.h"
#include "task/GxTaskBase.h"
#include "task/GxTaskRenderManage.h"
#include "task/GxTaskTraversal.h"

namespace {

// Deletes `task`'s subtree, deepest children first, then the task.
void DeleteTree(GxTaskBase* task)
{
    // The first child is read again after each deletion instead of following sibling links, since
    // a deleted child's links can no longer be followed.
    while (GxTaskBase* child = task->GetFirstChild()) {
        DeleteTree(child);
    }
    delete task;
}

}  // namespace

GxTaskManage::GxTaskManage(GxTaskHost* host) : m_Host(host) {}

void GxTaskManage::LowerModalLevel()
{
    // Stops at zero; a call at level 0 changes nothing.
    if (m_ModalLevel > 0) {
        --m_ModalLevel;
    }
}

GxTaskManage::~GxTaskManage()
{
    // The registries are cleared after the tree is gone because their entries point into the
    // deleted tasks.
    if (m_RootTask) {
        DeleteTree(m_RootTask);
    }
    m_TaskIDMap.clear();
    m_TaskNameMap.clear();
}

bool GxTaskManage::RegisterRootTask(GxTaskBase* root)
{
    // A second root is refused and the first stays registered.
    if (m_RootTask) {
        ErrorLog(u"RootTask二重登録エラー\n");
        return false;
    }
    m_RootTask = root;
    return true;
}

bool GxTaskManage::RegisterTaskID(GxTaskBase* task, uint64_t id)
{
    // 0 is refused because it is the m_TaskID of a task that has no ID.
    if (id == 0) {
        ErrorLog(u"GxTaskManage::RegisterTaskID/TaskID=0は指定できません(%s)\n", task->GetTaskName());
        return false;
    }
    // On a duplicate the first registration is kept and this task gets false.
    if (!m_TaskIDMap.emplace(id, task).second) {
        ErrorLog(u"GxTaskManage::RegisterTaskID/TaskID重複を検出 (%I64u,%s)\n", id, task->GetTaskName());
        return false;
    }
    return true;
}

bool GxTaskManage::UnregisterTaskID(uint64_t id, const GxTaskBase* owner)
{
    auto it = m_TaskIDMap.find(id);
    if (it == m_TaskIDMap.end()) {
        ErrorLog(u"GxTaskManage::UnregisterTaskID/TaskID発見できず (%I64u)\n", id);
        return false;
    }
    // An entry owned by another task is left alone, without logging.
    if (owner && it->second != owner) {
        return false;
    }
    m_TaskIDMap.erase(it);
    return true;
}

bool GxTaskManage::RegisterTaskName(std::u16string_view name, GxTaskBase* task)
{
    if (!m_TaskNameMap.emplace(std::u16string(name), task).second) {
        ErrorLog(u"GxTaskManage::RegisterTaskName/TaskName重複を検出 (%s)\n", name);
        return false;
    }
    return true;
}

void GxTaskManage::UnregisterTaskName(std::u16string_view name, const GxTaskBase* owner)
{
    auto it = m_TaskNameMap.find(name);
    // Silent on a missing name; the owner check works as in UnregisterTaskID.
    if (it != m_TaskNameMap.end() && (!owner || it->second == owner)) {
        m_TaskNameMap.erase(it);
    }
}

GxTaskBase* GxTaskManage::FindTask(std::u16string_view name) const
{
    auto it = m_TaskNameMap.find(name);
    return it == m_TaskNameMap.end() ? nullptr : it->second;
}

GxTaskBase* GxTaskManage::FindTaskByID(uint64_t id) const
{
    auto it = m_TaskIDMap.find(id);
    return it == m_TaskIDMap.end() ? nullptr : it->second;
}

// Only records the target. Until ApplySequenceChange the old sequence keeps running, but with
// m_MainStarted false it gets Prepare passes again, and with m_SequenceActive false it receives no
// routed events. A second call before the apply overwrites the pending target. The same-sequence
// check compares names, not pointers.
bool GxTaskManage::ChangeSequence(GxTaskBase* sequence, int param)
{
    if (!sequence) {
        return false;
    }
    if (!sequence->HasKind(GxTaskKind::kSequence)) {
        ErrorLog(u"指定されたタスクはシーケンスタスクではありません(%s)\n", sequence->GetTaskName());
        return false;
    }
    if (sequence->GetTaskName() == m_CurrentSequenceName) {
        ErrorLog(u"Can not change the same sequence(%s)\n", sequence->GetTaskName());
        return false;
    }
    m_PendingSequence = sequence;
    m_PendingSequenceName = sequence->GetTaskName();
    m_PendingParam0 = param;
    m_PendingParam1 = 0;
    m_PendingPriority = 0;
    m_SequenceActive = false;
    m_MainStarted = false;
    m_Switched = false;
    m_ChangePending = true;
    return true;
}

bool GxTaskManage::ChangeSequenceByName(std::u16string_view name, int param)
{
    // A nameless target is refused before the registry is searched.
    if (name.empty()) {
        ErrorLog(u"名前のないタスクは遷移先のシーケンスに指定できません\n");
        return false;
    }
    GxTaskBase* task = FindTask(name);
    if (!task) {
        ErrorLog(u"遷移先のシーケンスが見つかりません(%s)\n", name);
        return false;
    }
    return ChangeSequence(task, param);
}

void GxTaskManage::ApplySequenceChange()
{
    if (!m_ChangePending) {
        return;
    }
    // The outgoing sequence is remembered, and its OnSequenceEnd runs while it is still current;
    // OnSequenceStart runs only after every current field names the new one. m_MainStarted stays
    // false, so the new sequence is prepared until StartMain.
    m_PrevSequence = m_CurrentSequence;
    m_PrevSequenceName = m_CurrentSequenceName;
    m_PrevParam0 = m_CurrentParam0;
    m_PrevParam1 = m_CurrentParam1;
    if (m_CurrentSequence) {
        GxTaskHookChain(m_CurrentSequence, &GxTaskBase::OnSequenceEnd);
    }
    m_CurrentSequence = m_PendingSequence;
    m_CurrentSequenceName = m_PendingSequenceName;
    m_CurrentParam0 = m_PendingParam0;
    m_CurrentParam1 = m_PendingParam1;
    m_Switched = true;
    m_PendingSequence = nullptr;
    m_PendingSequenceName.clear();
    m_PendingParam0 = m_PendingParam1 = m_PendingPriority = 0;
    m_SequenceActive = true;
    m_ChangePending = false;
    if (m_CurrentSequence) {
        GxTaskHookChain(m_CurrentSequence, &GxTaskBase::OnSequenceStart);
    }
}

void GxTaskManage::EndSequence()
{
    // The end hook runs only for an active sequence, so after ChangeSequence has cleared
    // m_SequenceActive this skips it; the later apply then finds no current sequence and skips it
    // too.
    if (m_CurrentSequence && m_SequenceActive) {
        GxTaskHookChain(m_CurrentSequence, &GxTaskBase::OnSequenceEnd);
    }
    m_CurrentSequence = nullptr;
    m_CurrentSequenceName.clear();
    m_CurrentParam0 = m_CurrentParam1 = 0;
    m_SequenceActive = false;
    m_MainStarted = false;
}

void GxTaskManage::StartMain()
{
    // Refused between ChangeSequence and ApplySequenceChange, when no sequence is active.
    if (!m_SequenceActive) {
        ErrorLog(u"GxTaskManage::StartMain/シーケンスの準備ができていません\n");
        return;
    }
    m_MainStarted = true;
}

void GxTaskManage::UpdateStep(int step, int64_t elapsedUs)
{
    // Before StartMain each step runs Prepare and then Update on the current sequence; the system
    // sequence only ever gets Update.
    if (m_CurrentSequence) {
        if (!m_MainStarted) {
            GxTaskUpdateChain(m_CurrentSequence, GxUpdatePass::Prepare, m_MainStarted, step, elapsedUs);
        }
        GxTaskUpdateChain(m_CurrentSequence, GxUpdatePass::Update, m_MainStarted, step, elapsedUs);
    }
    if (m_SystemSequence) {
        GxTaskUpdateChain(m_SystemSequence, GxUpdatePass::Update, m_MainStarted, step, elapsedUs);
    }
}

void GxTaskManage::CollectRenderStep(GxTaskRenderManage* bank, int step, int64_t elapsedUs)
{
    // The bank is set only for this call, so an AddRender made outside collection is ignored.
    m_CollectingBank = bank;
    if (m_CurrentSequence) {
        GxTaskCollectRenderChain(m_CurrentSequence, step, elapsedUs);
    }
    if (m_SystemSequence) {
        GxTaskCollectRenderChain(m_SystemSequence, step, elapsedUs);
    }
    m_CollectingBank = nullptr;
}

void GxTaskManage::AddRender(int layer, GxTaskBase* task, int mode, float key, int drawCode)
{
    // A layer outside 0 to kLayersPerBank - 1, such as -1, is dropped silently.
    if (m_CollectingBank && layer >= 0 && layer < GxTaskRenderManage::kLayersPerBank) {
        m_CollectingBank[layer].Add(task, mode, key, drawCode);
    }
}

const GxSystemConfig& GxTaskManage::GetSystemConfig() const
{
    // Without a configuration set, a default-constructed one is returned.
    static const GxSystemConfig kBuiltIn;
    return m_SystemConfig ? *m_SystemConfig : kBuiltIn;
}

void GxTaskManage::DrawBank(const GxTaskRenderManage* layers) const
{
    // Layers are drawn from index 0 upward, each told its index and whether the main phase has
    // started.
    for (int i = 0; i < GxTaskRenderManage::kLayersPerBank; ++i) {
        layers[i].Draw(i, m_MainStarted);
    }
}

void GxTaskManage::Sweep()
{
    if (m_RootTask) {
        // The next sibling is read first because sweeping may delete child. When the sweep reports
        // true, a sequence pointer to that child is cleared so later steps do not use it.
        for (GxTaskBase* child = m_RootTask->GetFirstChild(); child;) {
            GxTaskBase* next = child->GetNextSibling();
            if (GxTaskSweepTree(child)) {
                if (child == m_CurrentSequence) {
                    m_CurrentSequence = nullptr;
                }
                if (child == m_SystemSequence) {
                    m_SystemSequence = nullptr;
                }
            }
            child = next;
        }
        // The two per-step bits are cleared on the root after every sweep.
        m_RootTask->m_ProcessFlags &= ~(GxTaskProcess::kStopAfterThisStep | GxTaskProcess::kPerStepMark);
    }
}

template <typename Call>
int GxTaskManage::Route(uint32_t selfBit, Call call)
{
    // The system sequence goes first, and its non-zero result ends the routing; the current
    // sequence is asked only while it is active.
    if (m_SystemSequence) {
        if (const int result = GxTaskDispatchChain(m_SystemSequence, selfBit, call)) {
            return result;
        }
    }
    if (m_SequenceActive && m_CurrentSequence) {
        return GxTaskDispatchChain(m_CurrentSequence, selfBit, call);
    }
    return 0;
}

// Every notification takes the same road; these only name the operation.
#define GX_ROUTE(bit, expression) return Route(bit, [&](GxTaskBase& task) { return task.expression; })

int GxTaskManage::OnThreadMessage(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { GX_ROUTE(GxTaskListen::kThread, OnThreadMessage(a, b, c, d)); }
int GxTaskManage::OnThreadMessage2(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { GX_ROUTE(GxTaskListen::kThread, OnThreadMessage2(a, b, c, d)); }
int GxTaskManage::OnActivate() { GX_ROUTE(GxTaskListen::kWindow, OnActivate()); }
int GxTaskManage::OnDeactivate() { GX_ROUTE(GxTaskListen::kWindow, OnDeactivate()); }
int GxTaskManage::OnCloseQuery() { GX_ROUTE(GxTaskListen::kWindow, OnCloseQuery()); }
int GxTaskManage::OnScreenModeChange(int oldMode, int newMode) { GX_ROUTE(GxTaskListen::kWindow, OnScreenModeChange(oldMode, newMode)); }
// The position is stored before routing, so it changes even when no task handles the event.
int GxTaskManage::OnMouseMove(const GxMousePos& pos, uint32_t keyFlags) { m_MousePos = pos; GX_ROUTE(GxTaskListen::kMouse, OnMouseMove(pos, keyFlags)); }
int GxTaskManage::OnMouseWheel(const GxMousePos& pos, int delta, uint32_t keyFlags) { m_MousePos = pos; GX_ROUTE(GxTaskListen::kMouse, OnMouseWheel(pos, delta, keyFlags)); }
int GxTaskManage::OnLButtonDown(const GxMousePos& pos, uint32_t keyFlags, bool isDouble) { m_MousePos = pos; GX_ROUTE(GxTaskListen::kMouse, OnLButtonDown(pos, keyFlags, isDouble)); }
int GxTaskManage::OnLButtonUp(const GxMousePos& pos, uint32_t keyFlags) { m_MousePos = pos; GX_ROUTE(GxTaskListen::kMouse, OnLButtonUp(pos, keyFlags)); }
int GxTaskManage::OnRButtonDown(const GxMousePos& pos, uint32_t keyFlags, bool isDouble) { m_MousePos = pos; GX_ROUTE(GxTaskListen::kMouse, OnRButtonDown(pos, keyFlags, isDouble)); }
int GxTaskManage::OnRButtonUp(const GxMousePos& pos, uint32_t keyFlags) { m_MousePos = pos; GX_ROUTE(GxTaskListen::kMouse, OnRButtonUp(pos, keyFlags)); }
int GxTaskManage::OnMButtonDown(const GxMousePos& pos, uint32_t keyFlags, bool isDouble) { m_MousePos = pos; GX_ROUTE(GxTaskListen::kMouse, OnMButtonDown(pos, keyFlags, isDouble)); }
int GxTaskManage::OnMButtonUp(const GxMousePos& pos, uint32_t keyFlags) { m_MousePos = pos; GX_ROUTE(GxTaskListen::kMouse, OnMButtonUp(pos, keyFlags)); }
int GxTaskManage::OnKeyDown(uint32_t virtualKey, uint32_t messageFlags) { GX_ROUTE(GxTaskListen::kKey, OnKeyDown(virtualKey, messageFlags)); }
int GxTaskManage::OnKeyUp(uint32_t virtualKey, uint32_t messageFlags) { GX_ROUTE(GxTaskListen::kKey, OnKeyUp(virtualKey, messageFlags)); }
int GxTaskManage::OnKeyInput2(uint32_t a, uint32_t b) { GX_ROUTE(GxTaskListen::kKey, OnKeyInput2(a, b)); }
int GxTaskManage::OnKeyInput3(uint32_t a, uint32_t b, uint32_t c) { GX_ROUTE(GxTaskListen::kKey, OnKeyInput3(a, b, c)); }
int GxTaskManage::OnNetEvent1(uint32_t a) { GX_ROUTE(GxTaskListen::kNet, OnNetEvent1(a)); }
int GxTaskManage::OnNetEvent2(uint32_t a, uint32_t b) { GX_ROUTE(GxTaskListen::kNet, OnNetEvent2(a, b)); }
int GxTaskManage::OnNetEvent3(uint32_t a, uint32_t b) { GX_ROUTE(GxTaskListen::kNet, OnNetEvent3(a, b)); }
int GxTaskManage::OnNetEvent4(uint32_t a) { GX_ROUTE(GxTaskListen::kNet, OnNetEvent4(a)); }
int GxTaskManage::OnNetEvent5(uint32_t a, uint32_t b) { GX_ROUTE(GxTaskListen::kNet, OnNetEvent5(a, b)); }

#undef GX_ROUTE
