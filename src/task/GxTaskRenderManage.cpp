/*
 * Builds and draws one draw layer's list. Add places each task in the vector by the chosen mode,
 * keeping key order for the sorted modes. Draw walks the list front to back, so later entries
 * cover earlier ones. Single entries are never removed; only Clear empties the list.
 */
#include "task/GxTaskRenderManage.h"

#include <algorithm>

#include "task/GxTaskBase.h"

void GxTaskRenderManage::Add(GxTaskBase* task, int mode, float key, int drawCode)
{
    // Mode 0 takes the layer's default, which is 3 unless SetDefaultMode changed it.
    if (mode == 0) {
        mode = m_DefaultMode;
    }
    const Entry entry{task, key, drawCode};
    // Inserts before the first entry that passes the test, or at the end when none does. For
    // example, with keys 1, 2, 2, 5, mode 3 and key 2 lands before 5 and after both 2s.
    auto insertBefore = [&](auto isPlaceFound) {
        auto at = std::find_if(m_Entries.begin(), m_Entries.end(), isPlaceFound);
        m_Entries.insert(at, entry);
    };
    switch (mode) {
    case 2: m_Entries.insert(m_Entries.begin(), entry); break;
    case 3: insertBefore([key](const Entry& e) { return e.key > key; }); break;
    case 4: insertBefore([key](const Entry& e) { return e.key < key; }); break;
    case 5: insertBefore([key](const Entry& e) { return e.key >= key; }); break;
    case 6: insertBefore([key](const Entry& e) { return e.key <= key; }); break;
    // Mode 1 and any mode outside 2 to 6 append.
    default: m_Entries.push_back(entry); break;
    }
}

void GxTaskRenderManage::Draw(int layerIndex, bool mainStarted) const
{
    for (const Entry& entry : m_Entries) {
        GxTaskBase* task = entry.task;
        if (!task->IsRunning() || (task->m_ProcessFlags & GxTaskProcess::kSkipDraw)) {
            continue;
        }
        // Before the main loop has started, tasks get their preparing draw instead.
        if (mainStarted) {
            task->Draw(entry.drawCode, layerIndex);
        } else {
            task->DrawWhilePreparing(entry.drawCode, layerIndex);
        }
    }
}
