// The table behind the content factories: objects kept under a lower-cased
// name, one reference per request, deleted when the last one is released.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/GxLog.h"
#include "base/GxString.h"

template <typename Object>
class GxNcSharedObjects {
public:
    Object* Find(std::u16string_view name) const
    {
        const auto it = m_Objects.find(GxFoldAsciiLower(name));
        return it == m_Objects.end() ? nullptr : it->second.get();
    }

    Object* Add(const std::u16string& key, std::unique_ptr<Object> object)
    {
        Object* added = object.get();
        m_Objects[key] = std::move(object);
        return added;
    }

    // One reference less for the entry holding `object`; at zero `onDelete`
    // runs and the object goes. False when no entry holds it.
    template <typename OnDelete>
    bool ReleaseObject(const Object* object, OnDelete onDelete)
    {
        const auto it = std::find_if(m_Objects.begin(), m_Objects.end(),
                                     [&](const auto& entry) { return entry.second.get() == object; });
        return Release(it, onDelete);
    }

    template <typename OnDelete>
    bool ReleaseByName(std::u16string_view name, OnDelete onDelete)
    {
        return Release(m_Objects.find(GxFoldAsciiLower(name)), onDelete);
    }

    void ReleaseAll()
    {
        for (auto& entry : m_Objects) entry.second->ReleaseAll();
        m_Objects.clear();
    }

    // `message` gets the key of every object still held.
    void Report(const char16_t* message) const
    {
        for (const auto& entry : m_Objects) ErrorLog(message, entry.first);
    }

private:
    using ObjectMap = std::map<std::u16string, std::unique_ptr<Object>>;

    template <typename OnDelete>
    bool Release(typename ObjectMap::iterator entry, OnDelete onDelete)
    {
        if (entry == m_Objects.end()) return false;
        Object* object = entry->second.get();
        object->Release();
        if (object->GetRefCount() > 0) return true;
        onDelete(object);
        m_Objects.erase(entry);
        return true;
    }

    ObjectMap m_Objects;
};
