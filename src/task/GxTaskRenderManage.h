// One draw layer: the tasks that want drawing in this frame, in draw order.
// Ten layers make a bank; layer 9 is drawn last and so is topmost.
#pragma once

#include <vector>

class GxTaskBase;

class GxTaskRenderManage {
public:
    static constexpr int kLayersPerBank = 10;

    struct Entry {
        GxTaskBase* task;
        float key;
        int drawCode;
    };

    // Modes: 1 append, 2 front, 3 ascending keys (after equal ones), 4
    // descending (after equal), 5 ascending (before equal), 6 descending
    // (before equal); 0 uses the layer's default mode.
    void Add(GxTaskBase* task, int mode, float key, int drawCode);
    void Clear() { m_Entries.clear(); }
    // Draws every running entry without the skip-draw bit.
    void Draw(int layerIndex, bool mainStarted) const;

    void SetDefaultMode(int mode) { m_DefaultMode = mode; }
    int GetDefaultMode() const { return m_DefaultMode; }
    const std::vector<Entry>& GetEntries() const { return m_Entries; }

private:
    std::vector<Entry> m_Entries;
    int m_DefaultMode = 3;
};
