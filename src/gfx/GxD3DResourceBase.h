// Base of every graphics resource: a type, a lower-cased name and a reference
// count. A resource that reaches count 0 frees its GPU objects and becomes
// empty and reusable; the object itself is deleted by whoever owns it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/GxObjectNotCopyable.h"
#include "gfx/GxGraphicsTypes.h"

class GxD3DResourceBase : GxObjectNotCopyable {
public:
    GxD3DResourceBase() = default;
    virtual ~GxD3DResourceBase() = default;

    virtual void ResetRefCount() { m_RefCount = 0; }
    virtual void AddRef() { ++m_RefCount; }
    virtual void DecRef()
    {
        if (m_RefCount > 0) --m_RefCount;
    }
    virtual uint32_t GetRefCount() const { return m_RefCount; }
    // At count 0 the resource unregisters, frees its objects (ClearResource)
    // and returns to its constructed state.
    virtual void Release();
    virtual void ReleaseAll();
    // Around a device rebuild: drop GPU objects, then make them again from
    // what the resource kept.
    virtual void OnLostDevice() {}
    virtual void OnResetDevice() {}
    virtual uint32_t GetMemorySize() const { return 0; }
    virtual const std::u16string& GetName() const { return m_Name; }
    // ASCII capitals become lower case; everything else is kept.
    virtual void SetName(std::u16string_view name);

    int GetType() const { return m_Type; }

    static std::u16string_view GetTypeName(int type);

protected:
    // Frees the derived class's objects and fields; Release and failed
    // creations call it. Derived destructors must call ReleaseAll.
    virtual void ClearResource() {}
    void SetType(int type) { m_Type = type; }
    // A creation's last step: registered with the first reference on
    // success, cleared back to empty on failure. Returns `created`.
    bool FinishCreation(bool created);

private:
    void Register();
    void Unregister();
    void ResetBase();


    int m_Type = OBJTYPE_NONE;
    std::u16string m_Name;
    uint32_t m_RefCount = 0;
};
