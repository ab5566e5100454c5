// The device-state cache: every render, texture-stage and sampler state the
// engine sets is remembered with a "set" flag, so a repeated value costs
// nothing and a rebuilt device can be given every state again.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "gfx/GxGraphicsTypes.h"

class GxStateCache {
public:
    struct Entry {
        uint32_t value = 0;
        bool set = false;
    };

    // True when the value differs from the cached one (or was never set);
    // the value is then stored. Out-of-range states are refused (false).
    bool UpdateRenderState(uint32_t state, uint32_t value);
    bool UpdateStageState(uint32_t stage, uint32_t state, uint32_t value);
    bool UpdateSamplerState(uint32_t sampler, uint32_t state, uint32_t value);

    uint32_t GetRenderState(uint32_t state) const;
    uint32_t GetStageState(uint32_t stage, uint32_t state) const;
    uint32_t GetSamplerState(uint32_t sampler, uint32_t state) const;

    // Visits every flagged value: render states, then stages, then samplers.
    void ForEachSet(const std::function<void(uint32_t state, uint32_t value)>& renderState,
                    const std::function<void(uint32_t stage, uint32_t state, uint32_t value)>& stageState,
                    const std::function<void(uint32_t sampler, uint32_t state, uint32_t value)>& samplerState) const;
    void Clear();

private:
    static bool Update(Entry& entry, uint32_t value);

    std::array<Entry, kGxRenderStateCount> m_Render{};
    std::array<std::array<Entry, kGxStageStateCount>, kGxStageCount> m_Stage{};
    std::array<std::array<Entry, kGxSamplerStateCount>, kGxSamplerCount> m_Sampler{};
};
