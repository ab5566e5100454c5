// The viewport, clearing, and the render-target stacks: one stack per target
// index, whose top is what is bound; an empty stack 0 means the back buffer.
#include "base/GxLog.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxGraphicsState.h"
#include "gfx/GxSurfaceBase.h"

namespace {

// Null without a device or for an index with no stack, so callers fail instead of indexing out of
// range.
std::vector<GxRenderTargetEntry>* Stack(int index)
{
    GxGraphicsState* s = GxCurrentDeviceState();
    if (!s || index < 0 || index >= static_cast<int>(s->targetStacks.size())) return nullptr;
    return &s->targetStacks[static_cast<size_t>(index)];
}

}  // namespace

void GxGraphics::SetViewport(const GxRect* rect)
{
    GxGraphicsState* s = GxCurrentDeviceState();
    if (!s) return;
    s->viewport = rect ? *rect : GxRect{0, 0, s->gl.GetTargetWidth(), s->gl.GetTargetHeight()};
    s->gl.SetClipRect(s->viewport);
}

GxRect GxGraphics::GetViewport()
{
    const GxGraphicsState* s = GxCurrentGraphicsState();
    return s ? s->viewport : GxRect{};
}

bool GxGraphics::Clear(uint32_t flags, GxColor color, float z, uint32_t stencil, const GxRect* rects, int rectCount)
{
    GxGraphicsState* s = GxCurrentDeviceState();
    if (!s) return false;
    s->gl.Clear(flags, color, z, stencil, rects, rectCount);
    return true;
}

// The entry is pushed before binding, so it stays on the stack even when binding fails and must
// still be popped; an empty or null viewport means the whole target, and a null target binds the
// back buffer.
bool GxGraphics::PushRenderTarget(int index, GxSurfaceBase* target, GxSurfaceBase* depthStencil, const GxRect* viewport)
{
    std::vector<GxRenderTargetEntry>* stack = Stack(index);
    if (!stack) return false;
    GxRenderTargetEntry entry{target, depthStencil, viewport ? *viewport : GxRect{}};
    stack->push_back(entry);
    // Both results are taken before combining them, so the depth-stencil is rebound even when the
    // colour target fails.
    const bool target_ok = SetRenderTarget(index, &entry);
    const bool depth_ok = SetDepthStencil(&entry);
    return target_ok && depth_ok;
}

// Popping an empty stack still rebinds; once the stack is empty, the index returns to the back
// buffer for 0 or to nothing otherwise, and the depth-stencil to the default.
bool GxGraphics::PopRenderTarget(int index)
{
    std::vector<GxRenderTargetEntry>* stack = Stack(index);
    if (!stack) return false;
    if (!stack->empty()) stack->pop_back();
    if (stack->empty()) {
        const bool target_ok = SetRenderTarget(index, nullptr);
        const bool depth_ok = SetDepthStencil(nullptr);
        return target_ok && depth_ok;
    }
    const GxRenderTargetEntry top = stack->back();
    const bool target_ok = SetRenderTarget(index, &top);
    const bool depth_ok = SetDepthStencil(&top);
    return target_ok && depth_ok;
}

size_t GxGraphics::GetRenderTargetDepth(int index)
{
    std::vector<GxRenderTargetEntry>* stack = Stack(index);
    return stack ? stack->size() : 0;
}

// Index 0 is always rebound, to the back buffer when empty; higher indices only when their stack
// has a top; the depth-stencil comes from stack 0 alone.
void GxGraphics::RestoreRenderTargets()
{
    GxGraphicsState* s = GxCurrentDeviceState();
    if (!s) return;
    for (size_t i = 0; i < s->targetStacks.size(); ++i) {
        const std::vector<GxRenderTargetEntry>& stack = s->targetStacks[i];
        const GxRenderTargetEntry* top = stack.empty() ? nullptr : &stack.back();
        if (i == 0 || top) SetRenderTarget(static_cast<int>(i), top);
        if (i == 0) SetDepthStencil(top);
    }
}

// Only index 0 moves the viewport: a 256x128 surface with an empty entry viewport gets {0, 0, 256,
// 128}, and the back buffer takes the current swap chain's rectangle.
bool GxGraphics::SetRenderTarget(int index, const GxRenderTargetEntry* entry)
{
    GxGraphicsState* s = GxCurrentDeviceState();
    if (!s) return false;
    if (entry && entry->target) {
        if (!entry->target->SetAsRenderTarget(index)) {
            ErrorLog(u"SetRenderTarget/Can't set RenderTarget %d\n", index);
            return false;
        }
        if (index == 0) {
            const GxRect whole{0, 0, entry->target->GetWidth(), entry->target->GetHeight()};
            SetViewport(GxRectIsEmpty(entry->viewport) ? &whole : &entry->viewport);
        }
        return true;
    }
    if (index > 0) {
        if (!s->gl.BindColorTarget(index, 0, 0, 0)) {
            ErrorLog(u"SetRenderTarget/Can't set NULL Buffer %d\n", index);
            return false;
        }
        return true;
    }
    if (!s->gl.BindColorTarget(0, 0, 0, 0)) {
        ErrorLog(u"GxGraphics::SetRenderTarget/Can't set Default BackBuffer\n");
        return false;
    }
    if (s->currentChain) SetViewport(&s->currentChain->GetViewportRect());
    return true;
}

// A surface whose depth buffer is 0 counts as a failure, not as a request for the default
// depth-stencil.
bool GxGraphics::SetDepthStencil(const GxRenderTargetEntry* entry)
{
    GxGraphicsState* s = GxCurrentDeviceState();
    if (!s) return false;
    if (entry && entry->depthStencil) {
        const unsigned depth = entry->depthStencil->GetDepthBuffer();
        if (!depth || !s->gl.BindDepthTarget(depth)) {
            ErrorLog(u"SetRenderTarget/Can't set RenderTarget\n");
            return false;
        }
        return true;
    }
    if (!s->gl.BindDepthTarget(0)) {
        ErrorLog(u"SetDepthStencil/Can't set Default DepthStencil\n");
        return false;
    }
    return true;
}

// Null selects the default chain. All stacks are emptied without popping, higher targets are
// unbound, and the back buffer and default depth-stencil are bound.
bool GxGraphics::SetSwapChain(GxSwapChain* chain, const GxRect* viewport)
{
    GxGraphicsState* s = GxCurrentDeviceState();
    if (!s) return false;
    s->currentChain = chain ? chain : s->defaultChain.get();
    for (std::vector<GxRenderTargetEntry>& stack : s->targetStacks) stack.clear();
    for (size_t i = 1; i < s->targetStacks.size(); ++i) s->gl.BindColorTarget(static_cast<int>(i), 0, 0, 0);
    if (!s->gl.BindColorTarget(0, 0, 0, 0)) {
        ErrorLog(u"SetSwapChain/Can't set BackBuffer\n");
        return false;
    }
    SetViewport(viewport ? viewport : &s->currentChain->GetViewportRect());
    if (!s->gl.BindDepthTarget(0)) {
        ErrorLog(u"SetSwapChain/Can't set DepthStencil\n");
        return false;
    }
    return true;
}

// Texture 0 is refused here; unbinding goes through SetRenderTarget with no target.
bool GxGraphics::BindRenderTargetTexture(int index, unsigned glTexture, int width, int height)
{
    GxGraphicsState* s = GxCurrentDeviceState();
    return s && glTexture != 0 && s->gl.BindColorTarget(index, glTexture, width, height);
}
