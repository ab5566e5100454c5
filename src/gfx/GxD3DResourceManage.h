// The registry of every live graphics resource. The device walks it to drop
// and rebuild GPU objects when its context is re-created, and its end reports
// what was never released.
#pragma once

#include <cstdint>
#include <set>

#include "base/GxMutex.h"
#include "base/GxObjectNotCopyable.h"

class GxD3DResourceBase;

class GxD3DResourceManage : GxObjectNotCopyable {
public:
    GxD3DResourceManage() = default;
    // Warns about every resource still registered.
    ~GxD3DResourceManage();

    void Register(GxD3DResourceBase* resource);
    bool Unregister(GxD3DResourceBase* resource);
    void OnLostDevice();
    void OnResetDevice();
    uint64_t GetTotalMemorySize();
    size_t GetCount();

    // The device's registry, or null while no device exists.
    static GxD3DResourceManage* GetInstance();
    static void SetInstance(GxD3DResourceManage* instance);

private:
    std::set<GxD3DResourceBase*> m_Resources;
    GxMutex m_Mutex;
    bool m_Shutdown = false;
};
