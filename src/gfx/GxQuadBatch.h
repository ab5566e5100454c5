// Collects consecutive fans (quads, rectangles, five-point fans) that share
// one texture and one pipeline state and sends them to the GPU in one draw
// call. Whoever changes a state flushes first, so a batch never mixes states.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/GxQuadShader.h"
#include "gfx/GxVertex.h"

class GxQuadBatch {
public:
    bool Create();
    void Destroy();

    // Appends a triangle fan of `count` vertices drawn with `texture` (a GL
    // texture name, 0 = none).
    void AddFan(const GxVertex* vertices, int count, unsigned texture);
    void Flush();

    // The shader state of the next draw; changing it flushes what is pending.
    const GxQuadShaderState& GetShaderState() const { return m_State; }
    GxQuadShaderState& EditShaderState();

    // With batching off every fan is its own draw call (benchmarks compare).
    void SetBatching(bool enabled) { m_Batching = enabled; }
    uint64_t GetDrawCalls() const { return m_DrawCalls; }

private:
    GxQuadShader m_Shader;
    GxQuadShaderState m_State;
    bool m_StateDirty = true;
    std::vector<GxVertex> m_Vertices;
    std::vector<uint32_t> m_Indices;
    unsigned m_Texture = 0;
    unsigned m_Vao = 0;
    unsigned m_Vbo = 0;
    unsigned m_Ibo = 0;
    bool m_Batching = true;
    uint64_t m_DrawCalls = 0;
};
