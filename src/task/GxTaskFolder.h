// A task that owns a local-name directory for the tasks below it and a queue
// of UI events that its widgets post and its next update delivers.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "task/GxTaskBase.h"
#include "task/GxTaskNameScope.h"

class GxTaskFolder : public GxTaskBase, public GxUIListenerBase, public GxTaskNameScope {
public:
    explicit GxTaskFolder(GxTaskManage* manage);
    GxTaskFolder(GxTaskBase* parent, std::u16string_view name = {}, std::u16string_view localName = {},
                 int localIndex = 0);
    ~GxTaskFolder() override;

    void OnSequenceEnd() override;
    int Update(int step, int64_t elapsedUs) override;
    GxVec4 GetWorldPos() const override;

    GxTaskNameScope* AsNameScope() override { return this; }
    bool RegisterTaskLocalName(std::u16string_view name, int index, GxTaskBase* task) override;
    bool UnregisterTaskLocalName(std::u16string_view name, int index, const GxTaskBase* owner = nullptr) override;
    // Logs when missing.
    GxTaskBase* GetTaskLocal(std::u16string_view name, int index) const;
    // Silent.
    GxTaskBase* FindTaskLocal(std::u16string_view name, int index) const;

    void SetAcceptUIEvents(bool accept) { m_AcceptUIEvents = accept; }
    bool GetAcceptUIEvents() const { return m_AcceptUIEvents; }
    bool PostUIEvent(const GxUIEvent& event);
    // Delivers every queued event to `listener` (null: the folder itself).
    int DispatchUIEvents(GxUIListenerBase* listener = nullptr);
    void ClearUIEvents() { m_UIEventQueue.clear(); }
    // Drops the queued events of a sender that is going away.
    void ForgetUIEvents(const GxTaskBase* sender);
    size_t GetQueuedUIEventCount() const { return m_UIEventQueue.size(); }

private:
    std::map<std::u16string, std::map<int, GxTaskBase*>, std::less<>> m_LocalDirectory;
    std::deque<GxUIEvent> m_UIEventQueue;
    bool m_AcceptUIEvents = false;
};
