// Shared behaviour of graphics resources and the resource-type names of the
// leak report.
#include "gfx/GxD3DResourceBase.h"

#include <array>

#include "base/GxString.h"
#include "gfx/GxD3DResourceManage.h"

namespace {

// Indexed by type number, so entry i must stay the name of type i; the leak report prints these
// names.
constexpr std::array<std::u16string_view, 14> kTypeNames = {
    u"OBJTYPE_NONE",         u"OBJTYPE_TEXTURE",      u"OBJTYPE_FLEXTEXTURE", u"OBJTYPE_BUFFEREDTEXTURE",
    u"OBJTYPE_RENDERTARGET", u"OBJTYPE_DEPTHSTENCIL", u"OBJTYPE_SURFACE",     u"OBJTYPE_SWAPCHAIN",
    u"OBJTYPE_MESH",         u"OBJTYPE_SHADEREFFECT", u"OBJTYPE_RESERVED_1",  u"OBJTYPE_RESERVED_2",
    u"OBJTYPE_RESERVED_3",   u"OBJTYPE_IMAGEDATA",
};

}  // namespace

std::u16string_view GxD3DResourceBase::GetTypeName(int type)
{
    // Any type out of range, negative ones included, gives an empty name instead of reading past
    // the table.
    if (type < 0 || type >= static_cast<int>(kTypeNames.size())) return u"";
    return kTypeNames[static_cast<size_t>(type)];
}

void GxD3DResourceBase::Release()
{
    // Releasing a resource that is already empty does nothing, so an extra Release cannot wrap the
    // unsigned count.
    if (m_RefCount == 0) return;
    if (--m_RefCount > 0) return;
    Unregister();
    ClearResource();
    ResetBase();
}

bool GxD3DResourceBase::FinishCreation(bool created)
{
    if (created) {
        Register();
        // Register and then AddRef, so a fresh resource goes from count 0 to 1 and into the
        // registry in the same step.
        AddRef();
    } else {
        ClearResource();
        ResetBase();
    }
    return created;
}

// Drops one reference per pass, so the last pass runs the full teardown of Release.
void GxD3DResourceBase::ReleaseAll()
{
    while (GetRefCount() > 0) Release();
}

void GxD3DResourceBase::SetName(std::u16string_view name)
{
    // Names are kept folded, so two names that differ only in ASCII case end up equal.
    m_Name = GxFoldAsciiLower(name);
}

void GxD3DResourceBase::Register()
{
    if (GxD3DResourceManage* manage = GxD3DResourceManage::GetInstance()) manage->Register(this);
}

void GxD3DResourceBase::Unregister()
{
    if (GxD3DResourceManage* manage = GxD3DResourceManage::GetInstance()) manage->Unregister(this);
}

void GxD3DResourceBase::ResetBase()
{
    m_Type = OBJTYPE_NONE;
    m_Name.clear();
    m_RefCount = 0;
}
