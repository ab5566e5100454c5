// Owns the task tree, the registries that find tasks by ID and name and the
// registry of the screens' sequences, routes every notification into the tree
// (the system sequence first), and switches the current sequence at the start
// of the next main-loop pass. Beside the sequences it keeps what all screens
// share: the modal level of open dialogs, the input hold and the mouse.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "task/GxSequenceRegistry.h"
#include "task/GxTaskHost.h"
#include "task/GxTaskListeners.h"

class GxTaskBase;
class GxTaskRenderManage;
class GxSystemConfig;

class GxTaskManage : public GxThreadListenerBase,
                     public GxTaskWindowListenerBase,
                     public GxTaskMouseListenerBase,
                     public GxTaskKeyInputListenerBase,
                     public GxTaskNetListenerBase {
public:
    explicit GxTaskManage(GxTaskHost* host = nullptr);
    GxTaskManage(const GxTaskManage&) = delete;
    GxTaskManage& operator=(const GxTaskManage&) = delete;
    ~GxTaskManage() override;

    bool RegisterTaskID(GxTaskBase* task, uint64_t id);
    // With `owner`, an entry held by another task is left alone: a task whose
    // registration failed as a duplicate must not remove the first owner's.
    bool UnregisterTaskID(uint64_t id, const GxTaskBase* owner = nullptr);
    bool RegisterTaskName(std::u16string_view name, GxTaskBase* task);
    void UnregisterTaskName(std::u16string_view name, const GxTaskBase* owner = nullptr);
    GxTaskBase* FindTask(std::u16string_view name) const;
    GxTaskBase* FindTaskByID(uint64_t id) const;

    // Called by the root task's constructor.
    bool RegisterRootTask(GxTaskBase* root);
    void SetSystemSequence(GxTaskBase* sequence) { m_SystemSequence = sequence; }

    // The screens to create under the root task at start-up.
    GxSequenceRegistry& GetSequenceRegistry() { return m_SequenceRegistry; }

    bool ChangeSequence(GxTaskBase* sequence, int param);
    bool ChangeSequenceByName(std::u16string_view name, int param = 0);
    void ApplySequenceChange();
    void EndSequence();
    void StartMain();

    // One update step: the current sequence (Prepare while preparing, then
    // Update), then the system sequence.
    void UpdateStep(int step, int64_t elapsedUs);
    // Tasks enter themselves into `bank` (ten draw layers) through AddRender.
    void CollectRenderStep(GxTaskRenderManage* bank, int step, int64_t elapsedUs);
    // Enters `task` into draw layer `layer` of the bank being collected;
    // nothing happens outside a collection pass.
    void AddRender(int layer, GxTaskBase* task, int mode, float key, int drawCode);
    // Draws a bank of ten layers.
    void DrawBank(const GxTaskRenderManage* layers) const;
    // Clears the per-step flags and deletes finished tasks, children first.
    void Sweep();
    void RaiseStopSteps() { m_StopSteps = true; }
    void ClearStopSteps() { m_StopSteps = false; }
    bool IsStopSteps() const { return m_StopSteps; }

    // Null when the tree runs without a host.
    GxTaskHost* GetHost() const { return m_Host; }
    // 0 while no modal dialog is open; a dialog raises it by one when it
    // opens and lowers it (not below 0) when it closes.
    int GetModalLevel() const { return m_ModalLevel; }
    int RaiseModalLevel() { return ++m_ModalLevel; }
    void LowerModalLevel();
    // While set no widget reacts to input.
    bool IsInputHeld() const { return m_InputHeld; }
    void SetInputHeld(bool held) { m_InputHeld = held; }
    // The last mouse position routed into the tree, in virtual-screen units.
    const GxMousePos& GetMousePos() const { return m_MousePos; }
    // The game's configuration for the tasks; built-in values until the core
    // gives its own.
    const GxSystemConfig& GetSystemConfig() const;
    // The configuration the core gave, for the few switches that change
    // while the game runs; null while none was given.
    GxSystemConfig* GetSystemConfigToChange() const { return m_SystemConfig; }
    void SetSystemConfig(GxSystemConfig* config) { m_SystemConfig = config; }
    GxTaskBase* GetRootTask() const { return m_RootTask; }
    GxTaskBase* GetSystemSequence() const { return m_SystemSequence; }
    GxTaskBase* GetCurrentSequence() const { return m_CurrentSequence; }
    const std::u16string& GetCurrentSequenceName() const { return m_CurrentSequenceName; }
    int GetCurrentParam0() const { return m_CurrentParam0; }
    int GetCurrentParam1() const { return m_CurrentParam1; }
    GxTaskBase* GetPendingSequence() const { return m_PendingSequence; }
    const std::u16string& GetPendingSequenceName() const { return m_PendingSequenceName; }
    int GetPendingParam0() const { return m_PendingParam0; }
    GxTaskBase* GetPrevSequence() const { return m_PrevSequence; }
    const std::u16string& GetPrevSequenceName() const { return m_PrevSequenceName; }
    int GetPrevParam0() const { return m_PrevParam0; }
    int GetPrevParam1() const { return m_PrevParam1; }
    bool IsMainStarted() const { return m_MainStarted; }
    bool IsChangePending() const { return m_ChangePending; }
    bool IsSequenceActive() const { return m_SequenceActive; }
    bool IsSwitched() const { return m_Switched; }
    int GetTaskCount() const { return m_TaskCount; }

    int OnThreadMessage(uint32_t a, uint32_t b, uint32_t c, uint32_t d) override;
    int OnThreadMessage2(uint32_t a, uint32_t b, uint32_t c, uint32_t d) override;
    int OnActivate() override;
    int OnDeactivate() override;
    int OnCloseQuery() override;
    int OnScreenModeChange(int oldMode, int newMode) override;
    int OnMouseMove(const GxMousePos& pos, uint32_t keyFlags) override;
    int OnMouseWheel(const GxMousePos& pos, int delta, uint32_t keyFlags) override;
    int OnLButtonDown(const GxMousePos& pos, uint32_t keyFlags, bool isDouble) override;
    int OnLButtonUp(const GxMousePos& pos, uint32_t keyFlags) override;
    int OnRButtonDown(const GxMousePos& pos, uint32_t keyFlags, bool isDouble) override;
    int OnRButtonUp(const GxMousePos& pos, uint32_t keyFlags) override;
    int OnMButtonDown(const GxMousePos& pos, uint32_t keyFlags, bool isDouble) override;
    int OnMButtonUp(const GxMousePos& pos, uint32_t keyFlags) override;
    int OnKeyDown(uint32_t virtualKey, uint32_t messageFlags) override;
    int OnKeyUp(uint32_t virtualKey, uint32_t messageFlags) override;
    int OnKeyInput2(uint32_t a, uint32_t b) override;
    int OnKeyInput3(uint32_t a, uint32_t b, uint32_t c) override;
    int OnNetEvent1(uint32_t a) override;
    int OnNetEvent2(uint32_t a, uint32_t b) override;
    int OnNetEvent3(uint32_t a, uint32_t b) override;
    int OnNetEvent4(uint32_t a) override;
    int OnNetEvent5(uint32_t a, uint32_t b) override;

private:
    friend class GxTaskBase;
    template <typename Call>
    int Route(uint32_t selfBit, Call call);
    void TaskCreated() { ++m_TaskCount; }
    void TaskDestroyed() { --m_TaskCount; }

    std::map<uint64_t, GxTaskBase*> m_TaskIDMap;
    std::map<std::u16string, GxTaskBase*, std::less<>> m_TaskNameMap;
    GxSequenceRegistry m_SequenceRegistry;
    GxTaskHost* m_Host = nullptr;
    int m_ModalLevel = 0;
    bool m_InputHeld = false;
    GxMousePos m_MousePos;
    GxSystemConfig* m_SystemConfig = nullptr;
    GxTaskRenderManage* m_CollectingBank = nullptr;
    GxTaskBase* m_RootTask = nullptr;
    int m_TaskCount = 0;
    GxTaskBase* m_SystemSequence = nullptr;
    GxTaskBase* m_CurrentSequence = nullptr;
    std::u16string m_CurrentSequenceName;
    int m_CurrentParam0 = 0;
    int m_CurrentParam1 = 0;
    bool m_ChangePending = false;
    bool m_SequenceActive = false;
    bool m_MainStarted = false;
    bool m_Switched = false;
    GxTaskBase* m_PendingSequence = nullptr;
    std::u16string m_PendingSequenceName;
    int m_PendingParam0 = 0;
    int m_PendingParam1 = 0;
    int m_PendingPriority = 0;
    GxTaskBase* m_PrevSequence = nullptr;
    std::u16string m_PrevSequenceName;
    int m_PrevParam0 = 0;
    int m_PrevParam1 = 0;
    bool m_StopSteps = false;
};
