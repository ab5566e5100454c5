// A node of the task tree: every sequence, layer, actor, widget and dialog is
// one. A task is findable by an optional global ID and name (registered in the
// manager) and by an optional local name and index (registered in the nearest
// enclosing folder). Tasks belong to the tree: they end by being terminated
// and are deleted by the manager's sweep, children before parents.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "task/GxTaskFlags.h"
#include "task/GxTaskListeners.h"

class GxTaskManage;
class GxTaskNameScope;
class GxContentWriterBase;
class GxContentReaderBase;

struct GxVec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

class GxTaskBase : public GxTaskListenerBase,
                   public GxThreadListenerBase,
                   public GxTaskWindowListenerBase,
                   public GxTaskMouseListenerBase,
                   public GxTaskKeyInputListenerBase,
                   public GxTaskNetListenerBase {
public:
    // The root task of `manage`.
    explicit GxTaskBase(GxTaskManage* manage);
    // An ordinary task, appended as `parent`'s last child.
    GxTaskBase(GxTaskBase* parent, std::u16string_view name = {}, std::u16string_view localName = {},
               int localIndex = 0);
    GxTaskBase(const GxTaskBase&) = delete;
    GxTaskBase& operator=(const GxTaskBase&) = delete;
    ~GxTaskBase() override;

    virtual void OnResume() {}
    virtual void OnSuspend() {}
    virtual int OnTerminate() { return 0; }
    virtual void OnSequenceStart() {}
    virtual void OnSequenceEnd() {}
    virtual int Update(int step, int64_t elapsedUs) { return 0; }
    virtual int Prepare(int step, int64_t elapsedUs) { return 0; }
    virtual int CollectRender(int step, int64_t elapsedUs) { return 0; }
    virtual int Draw(int drawCode, int layer) { return 0; }
    virtual int DrawWhilePreparing(int drawCode, int layer)
    {
        Draw(drawCode, layer);
        return 0;
    }

    bool SetTaskID(uint64_t id);
    uint64_t GetTaskID() const { return m_TaskID; }
    const std::u16string& GetTaskName() const { return m_TaskName; }
    bool SetTaskName(std::u16string_view name);
    const std::u16string& GetTaskLocalName() const { return m_TaskLocalName; }
    int GetTaskLocalIndex() const { return m_TaskLocalIndex; }
    bool SetTaskLocalName(std::u16string_view name, int index);
    std::u16string GetDebugName() const;

    int GetGlobalState() const { return m_GlobalState; }
    void SetGlobalState(int state) { m_GlobalState = state; }
    bool IsRunning() const { return m_GlobalState == kGxTaskRunning; }
    bool IsSuspended() const { return m_GlobalState == kGxTaskSuspended; }
    bool IsTerminated() const { return m_GlobalState == kGxTaskTerminated; }
    void Resume();
    void Suspend();
    int Terminate();
    void ResumeChildren();
    void SuspendChildren();
    void TerminateChildren();

    int GetTag() const { return m_Tag; }
    void SetTag(int tag) { m_Tag = tag; }
    int GetDeleteDelay() const { return m_DeleteDelay; }
    void SetDeleteDelay(int delay) { m_DeleteDelay = delay; }
    int DecrementDeleteDelay();

    virtual GxVec4 GetPos() const { return {}; }
    virtual GxVec4 GetWorldPos() const { return {}; }
    virtual GxVec4 GetScale() const { return {1.0f, 1.0f, 1.0f, 0.0f}; }
    virtual GxVec4 GetRot() const { return {}; }
    virtual GxVec4 GetCenterPos() const { return {}; }

    // Saved classes write their base's fields first, then their own.
    virtual bool Save(GxContentWriterBase& writer);
    virtual bool Load(GxContentReaderBase& reader);

    uint32_t m_ProcessFlags = 0;
    uint32_t m_ListenerFlags = 0;

    uint32_t GetKindFlags() const { return m_KindFlags; }
    bool HasKind(uint32_t kind) const { return (m_KindFlags & kind) != 0; }
    GxTaskManage* GetManage() const { return m_Manage; }
    GxTaskBase* GetParent() const { return m_Parent; }
    GxTaskBase* GetFirstChild() const { return m_FirstChild; }
    GxTaskBase* GetLastChild() const { return m_LastChild; }
    GxTaskBase* GetPrevSibling() const { return m_PrevSibling; }
    GxTaskBase* GetNextSibling() const { return m_NextSibling; }
    int GetChildCount() const { return m_ChildCount; }
    // What holds this task's local name: the nearest ancestor that is a name scope.
    GxTaskNameScope* FindNameScope() const;
    // The scope this task is for the tasks below it; null for an ordinary task.
    virtual GxTaskNameScope* AsNameScope() { return nullptr; }

    int m_UpdateCount = 0;

protected:
    void AddKind(uint32_t kind) { m_KindFlags |= kind; }

private:
    void Unlink();
    // For the manager's registries and the sweep.
    friend class GxTaskManage;

    int32_t m_GlobalState = kGxTaskRunning;
    int32_t m_Tag = 0;
    uint32_t m_KindFlags = 0;
    int32_t m_ChildCount = 0;
    GxTaskManage* m_Manage = nullptr;
    GxTaskBase* m_Parent = nullptr;
    GxTaskBase* m_FirstChild = nullptr;
    GxTaskBase* m_LastChild = nullptr;
    GxTaskBase* m_PrevSibling = nullptr;
    GxTaskBase* m_NextSibling = nullptr;
    std::u16string m_TaskName;
    std::u16string m_TaskLocalName;
    int32_t m_TaskLocalIndex = 0;
    uint64_t m_TaskID = 0;
    int32_t m_DeleteDelay = 1;
};
