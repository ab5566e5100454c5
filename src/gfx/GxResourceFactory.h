// The shared base of the texture factories: one object per name (compared
// ignoring ASCII case), reference counted, destroyed when its count reaches
// zero. Every operation takes the factory's lock, so loader threads may use it.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/GxLog.h"
#include "base/GxMutex.h"
#include "base/GxString.h"

template <class T>
class GxResourceFactory : GxObjectNotCopyable {
public:
    explicit GxResourceFactory(std::u16string_view className) : m_ClassName(className) {}
    virtual ~GxResourceFactory() { DestroyAll(); }

    T* Find(std::u16string_view name)
    {
        GxMutexScopedLock lock(m_Mutex);
        return FindLocked(name);
    }

    bool Release(T* object)
    {
        GxMutexScopedLock lock(m_Mutex);
        const auto it = std::find_if(m_Objects.begin(), m_Objects.end(), [&](const auto& o) { return o.get() == object; });
        if (it == m_Objects.end()) {
            WarningLog(u"Warning/%s You tried to release the texture does not exist(0x%x)\n", m_ClassName,
                       static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object)));
            return false;
        }
        ReleaseAt(it);
        return true;
    }

    bool Release(std::u16string_view name)
    {
        GxMutexScopedLock lock(m_Mutex);
        const std::u16string key = GxFoldAsciiLower(name);
        const auto it = std::find_if(m_Objects.begin(), m_Objects.end(), [&](const auto& o) { return o->GetName() == key; });
        if (it == m_Objects.end()) {
            WarningLog(u"Warning/%s You tried to release the texture does not exist(%s)\n", m_ClassName, name);
            return false;
        }
        ReleaseAt(it);
        return true;
    }

    void DestroyAll()
    {
        GxMutexScopedLock lock(m_Mutex);
        m_Objects.clear();
    }

    int GetCount()
    {
        GxMutexScopedLock lock(m_Mutex);
        return static_cast<int>(m_Objects.size());
    }

    // Warns about and destroys what is left; the device does this at shutdown.
    void DestroyLeftovers()
    {
        GxMutexScopedLock lock(m_Mutex);
        if (!m_Objects.empty())
            WarningLog(u"Warning/%s is not Released(count=%d)\n", m_ClassName, static_cast<int>(m_Objects.size()));
        m_Objects.clear();
    }

protected:
    // An existing object of that name gains a reference; otherwise `make`
    // builds one, which is kept when it was created.
    T* CreateWith(std::u16string_view name, const std::function<std::unique_ptr<T>()>& make)
    {
        GxMutexScopedLock lock(m_Mutex);
        if (T* found = FindLocked(name)) {
            found->AddRef();
            return found;
        }
        std::unique_ptr<T> object = make();
        if (!object) return nullptr;
        m_Objects.push_back(std::move(object));
        return m_Objects.back().get();
    }

private:
    T* FindLocked(std::u16string_view name)
    {
        const std::u16string key = GxFoldAsciiLower(name);
        for (const auto& object : m_Objects)
            if (object->GetName() == key) return object.get();
        return nullptr;
    }

    void ReleaseAt(typename std::vector<std::unique_ptr<T>>::iterator it)
    {
        (*it)->Release();
        if ((*it)->GetRefCount() == 0) m_Objects.erase(it);
    }

    std::u16string m_ClassName;
    GxMutex m_Mutex;
    std::vector<std::unique_ptr<T>> m_Objects;
};
