// State cache storage; see the header.
#include "gfx/GxStateCache.h"

// Shared by the three Update methods. It returns false only when the entry was already set to this
// same value, so the caller can skip the device call. A first write of 0 still returns true,
// because set starts false.
bool GxStateCache::Update(Entry& entry, uint32_t value)
{
    if (entry.set && entry.value == value) return false;
    entry.value = value;
    entry.set = true;
    return true;
}

bool GxStateCache::UpdateRenderState(uint32_t state, uint32_t value)
{
    // The range check short-circuits, so an out-of-range state touches no entry. It returns false,
    // the same answer as an unchanged value.
    return state < kGxRenderStateCount && Update(m_Render[state], value);
}

bool GxStateCache::UpdateStageState(uint32_t stage, uint32_t state, uint32_t value)
{
    return stage < kGxStageCount && state < kGxStageStateCount && Update(m_Stage[stage][state], value);
}

bool GxStateCache::UpdateSamplerState(uint32_t sampler, uint32_t state, uint32_t value)
{
    return sampler < kGxSamplerCount && state < kGxSamplerStateCount && Update(m_Sampler[sampler][state], value);
}

// Returns 0 both for an out-of-range index and for an entry never set, so a 0 alone does not show
// that the state was recorded.
uint32_t GxStateCache::GetRenderState(uint32_t state) const
{
    return state < kGxRenderStateCount ? m_Render[state].value : 0;
}

uint32_t GxStateCache::GetStageState(uint32_t stage, uint32_t state) const
{
    return stage < kGxStageCount && state < kGxStageStateCount ? m_Stage[stage][state].value : 0;
}

uint32_t GxStateCache::GetSamplerState(uint32_t sampler, uint32_t state) const
{
    return sampler < kGxSamplerCount && state < kGxSamplerStateCount ? m_Sampler[sampler][state].value : 0;
}

void GxStateCache::ForEachSet(const std::function<void(uint32_t, uint32_t)>& renderState,
                              const std::function<void(uint32_t, uint32_t, uint32_t)>& stageState,
                              const std::function<void(uint32_t, uint32_t, uint32_t)>& samplerState) const
{
    // Indices are visited in ascending order within each group, and only entries flagged set reach
    // the callbacks.
    for (uint32_t s = 0; s < kGxRenderStateCount; ++s)
        if (m_Render[s].set) renderState(s, m_Render[s].value);
    for (uint32_t stage = 0; stage < kGxStageCount; ++stage)
        for (uint32_t s = 0; s < kGxStageStateCount; ++s)
            if (m_Stage[stage][s].set) stageState(stage, s, m_Stage[stage][s].value);
    for (uint32_t sampler = 0; sampler < kGxSamplerCount; ++sampler)
        for (uint32_t s = 0; s < kGxSamplerStateCount; ++s)
            if (m_Sampler[sampler][s].set) samplerState(sampler, s, m_Sampler[sampler][s].value);
}

// Assigning {} value-initializes every Entry back to value 0 and set false, so after Clear each
// Update reports a change again.
void GxStateCache::Clear()
{
    m_Render = {};
    m_Stage = {};
    m_Sampler = {};
}
