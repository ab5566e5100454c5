// Vertex upload and the draw call behind every quad.
#include "gfx/GxQuadBatch.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace {

// Large enough for thousands of sprites per draw, small enough to keep the
// streaming buffer cheap to orphan.
constexpr size_t kMaxBatchVertices = 16384;

}  // namespace

// Destroy runs first, so calling Create again deletes the earlier objects. The VAO stays bound and
// records the element buffer and the attribute layout. Flush uploads through the current
// GL_ARRAY_BUFFER and element bindings without rebinding, so it relies on these bindings and this
// program staying current.
bool GxQuadBatch::Create()
{
    Destroy();
    if (!m_Shader.Create()) return false;
    glGenVertexArrays(1, &m_Vao);
    glGenBuffers(1, &m_Vbo);
    glGenBuffers(1, &m_Ibo);
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Ibo);
    const GLsizei stride = sizeof(GxVertex);
    glEnableVertexAttribArray(0);
    // Attribute 0 takes four floats starting at GxVertex::x.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GxVertex, x)));
    // Packed ARGB words are B, G, R, A in memory: GL_BGRA reads them as they are.
    glEnableVertexAttribArray(1);
    // Normalised unsigned bytes reach the shader as 0..1, so a byte of 255 becomes 1.0.
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GxVertex, diffuse)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GxVertex, specular)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GxVertex, u)));
    m_Shader.Use();
    // Use only sets the sampler unit, so the state is marked dirty and the first Flush applies
    // m_State.
    m_StateDirty = true;
    m_Vertices.reserve(kMaxBatchVertices);
    // A fan of n vertices yields 3(n - 2) indices, which is fewer than 3n. This reserve therefore
    // covers a full vertex batch.
    m_Indices.reserve(kMaxBatchVertices * 3);
    return true;
}

// Each GL name is deleted only when it is nonzero, so calling this before Create or twice just
// resets the fields. Pending fans are dropped, not drawn.
void GxQuadBatch::Destroy()
{
    m_Vertices.clear();
    m_Indices.clear();
    if (m_Ibo) glDeleteBuffers(1, &m_Ibo);
    if (m_Vbo) glDeleteBuffers(1, &m_Vbo);
    if (m_Vao) glDeleteVertexArrays(1, &m_Vao);
    m_Ibo = m_Vbo = m_Vao = 0;
    m_Texture = 0;
    m_Shader.Destroy();
}

GxQuadShaderState& GxQuadBatch::EditShaderState()
{
    // Flushing first draws pending fans with the old state; the caller's edits take effect at the
    // next Flush.
    Flush();
    m_StateDirty = true;
    return m_State;
}

void GxQuadBatch::AddFan(const GxVertex* vertices, int count, unsigned texture)
{
    // Fans of fewer than three vertices, and any fan added before Create, are ignored.
    if (count < 3 || !m_Vao) return;
    // A flush happens before a texture change or an overflow. Example: with 16382 vertices
    // pending, a 4-vertex quad would make 16386, which is more than 16384, so the pending fans are
    // drawn first.
    if (texture != m_Texture || m_Vertices.size() + count > kMaxBatchVertices) Flush();
    if (texture != m_Texture) {
        m_Texture = texture;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    // Any texture change has already flushed above, so a change to the textured flag applies only
    // from this fan onward.
    if (m_State.textured != (texture != 0)) {
        m_State.textured = texture != 0;
        m_StateDirty = true;
    }
    const uint32_t base = static_cast<uint32_t>(m_Vertices.size());
    m_Vertices.insert(m_Vertices.end(), vertices, vertices + count);
    // Fan triangulation around the first vertex: a count of 4 gives (b, b+1, b+2) and (b, b+2,
    // b+3); a count of 5 adds (b, b+3, b+4).
    for (int i = 1; i + 1 < count; ++i) {
        m_Indices.push_back(base);
        m_Indices.push_back(base + i);
        m_Indices.push_back(base + i + 1);
    }
    if (!m_Batching) Flush();
}

void GxQuadBatch::Flush()
{
    // With nothing pending there is no draw, and a dirty state waits for the next Flush that has
    // fans.
    if (m_Indices.empty()) return;
    if (m_StateDirty) {
        m_Shader.Apply(m_State);
        m_StateDirty = false;
    }
    // Orphaning the buffers keeps the driver from waiting on the previous draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxBatchVertices * sizeof(GxVertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(m_Vertices.size() * sizeof(GxVertex)), m_Vertices.data());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Indices.size() * sizeof(uint32_t)), m_Indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_Indices.size()), GL_UNSIGNED_INT, nullptr);
    // The count accumulates for the batch's lifetime; nothing here resets it.
    ++m_DrawCalls;
    m_Vertices.clear();
    m_Indices.clear();
}
