// Base of shared content (image sets, projects): a reference count that never
// deletes its object. The owning factory decides when an object goes away, so a
// count reaching zero only marks it as unused.
#pragma once

#include <cstdint>

class GxObjectRefCountNotAutoDelete {
public:
    GxObjectRefCountNotAutoDelete() = default;
    GxObjectRefCountNotAutoDelete(const GxObjectRefCountNotAutoDelete&) = delete;
    GxObjectRefCountNotAutoDelete& operator=(const GxObjectRefCountNotAutoDelete&) = delete;
    virtual ~GxObjectRefCountNotAutoDelete() { m_RefCount = 0; }

    virtual void AddRef() { ++m_RefCount; }
    virtual int32_t GetRefCount() const { return m_RefCount; }
    virtual void Release()
    {
        if (m_RefCount > 0) {
            --m_RefCount;
        }
    }
    virtual void ReleaseAll()
    {
        while (GetRefCount() > 0) {
            Release();
        }
    }

private:
    int32_t m_RefCount = 0;
};
