// Registry bookkeeping; see the header.
#include "gfx/GxD3DResourceManage.h"

#include <atomic>
#include <vector>

#include "base/GxLog.h"
#include "gfx/GxD3DResourceBase.h"

namespace {

// Atomic, so one thread can read the instance while another sets or clears it without a data race.
std::atomic<GxD3DResourceManage*> g_Instance{nullptr};

}  // namespace

GxD3DResourceManage* GxD3DResourceManage::GetInstance()
{
    return g_Instance.load();
}

void GxD3DResourceManage::SetInstance(GxD3DResourceManage* instance)
{
    g_Instance.store(instance);
}

GxD3DResourceManage::~GxD3DResourceManage()
{
    GxMutexScopedLock lock(m_Mutex);
    for (GxD3DResourceBase* resource : m_Resources) {
        // Each leak line gives the resource's address, its type name from GetTypeName and its
        // lower-cased name.
        WarningLog(u"Warning/未解放のまま終了したリソースがあります 0x%x [%s:%s]\n",
                   static_cast<uint32_t>(reinterpret_cast<uintptr_t>(resource)),
                   GxD3DResourceBase::GetTypeName(resource->GetType()), resource->GetName());
    }
    // After shutdown, Register ignores resources and Unregister returns false, so resources freed
    // later leave the emptied set alone.
    m_Shutdown = true;
    m_Resources.clear();
    // Cleared only while this registry is still the installed one, so a registry that replaced it
    // stays reachable.
    if (g_Instance.load() == this) g_Instance.store(nullptr);
}

void GxD3DResourceManage::Register(GxD3DResourceBase* resource)
{
    GxMutexScopedLock lock(m_Mutex);
    // A set, so registering the same resource twice keeps a single entry.
    if (!m_Shutdown) m_Resources.insert(resource);
}

bool GxD3DResourceManage::Unregister(GxD3DResourceBase* resource)
{
    GxMutexScopedLock lock(m_Mutex);
    if (m_Shutdown) return false;
    // True only when the resource was registered.
    return m_Resources.erase(resource) > 0;
}

// The walks copy the set first: a rebuild may register helper resources.
void GxD3DResourceManage::OnLostDevice()
{
    const std::vector<GxD3DResourceBase*> resources(m_Resources.begin(), m_Resources.end());
    for (GxD3DResourceBase* resource : resources) resource->OnLostDevice();
}

void GxD3DResourceManage::OnResetDevice()
{
    const std::vector<GxD3DResourceBase*> resources(m_Resources.begin(), m_Resources.end());
    for (GxD3DResourceBase* resource : resources) resource->OnResetDevice();
}

uint64_t GxD3DResourceManage::GetTotalMemorySize()
{
    GxMutexScopedLock lock(m_Mutex);
    uint64_t total = 0;
    // Resources that do not override GetMemorySize add 0; the sum is kept in 64 bits.
    for (GxD3DResourceBase* resource : m_Resources) total += resource->GetMemorySize();
    return total;
}

size_t GxD3DResourceManage::GetCount()
{
    GxMutexScopedLock lock(m_Mutex);
    return m_Resources.size();
}
