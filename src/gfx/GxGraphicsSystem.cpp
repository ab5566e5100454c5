// The owned graphics subsystem; see the header.
#include "gfx/GxGraphicsSystem.h"

#include "gfx/GxGraphics.h"

// The created flag makes repeated calls, including the one from the destructor, do nothing; the
// transition and targets go first because they live on the device.
void GxGraphicsSystem::Shutdown()
{
    if (!m_State.created) return;
    m_RuleTransition.Release();
    m_GlobalTargets.Release();
    GxGraphics::Shutdown();
}

GxGraphicsState* GxCurrentGraphicsState()
{
    GxGraphicsSystem* graphics = GxGraphicsSystem::GetCurrent();
    return graphics ? &graphics->GetState() : nullptr;
}

// Code needing a live device uses this, not GxCurrentGraphicsState.
GxGraphicsState* GxCurrentDeviceState()
{
    GxGraphicsState* state = GxCurrentGraphicsState();
    return state && state->created ? state : nullptr;
}
