// The rule transition's GPU pass; see the header.
#include "gfx/GxRuleShader.h"

#include <epoxy/gl.h>

#include "gfx/GxGLProgram.h"
#include "gfx/GxGraphics.h"

namespace {

// One triangle that covers the viewport; no vertex data is needed.
const char* kVertexSource = R"(#version 330 core
void main()
{
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Pixels are fetched, not filtered, so every target pixel reads exactly its
// own scene and rule pixel. The arithmetic is the processor formula's in
// the same order and precision: red - k first, then + 255, then truncated.
const char* kFragmentSource = R"(#version 330 core
uniform sampler2D u_Scene;
uniform sampler2D u_Rule;
uniform float u_K;
out vec4 o_Color;
void main()
{
    ivec2 at = ivec2(gl_FragCoord.xy);
    float red = floor(texelFetch(u_Rule, at, 0).r * 255.0 + 0.5);
    float alpha = clamp(trunc(red - u_K + 255.0), 0.0, 255.0);
    o_Color = vec4(texelFetch(u_Scene, at, 0).rgb, alpha / 255.0);
}
)";

constexpr GLint kSceneUnit = 1;
constexpr GLint kRuleUnit = 2;

// The GL state the pass changes, taken on construction and put back on
// destruction, so the quad batch and the render-target stack find the
// device exactly as they left it.
class SavedGLState {
public:
    SavedGLState()
    {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_DrawFramebuffer);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &m_ReadFramebuffer);
        glGetIntegerv(GL_VIEWPORT, m_Viewport);
        glGetIntegerv(GL_CURRENT_PROGRAM, &m_Program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &m_VertexArray);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &m_ActiveTexture);
        m_Blend = glIsEnabled(GL_BLEND);
        m_DepthTest = glIsEnabled(GL_DEPTH_TEST);
        m_CullFace = glIsEnabled(GL_CULL_FACE);
        m_ScissorTest = glIsEnabled(GL_SCISSOR_TEST);
    }
    ~SavedGLState()
    {
        for (const GLint unit : {kSceneUnit, kRuleUnit}) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        glActiveTexture(static_cast<GLenum>(m_ActiveTexture));
        Enable(GL_BLEND, m_Blend);
        Enable(GL_DEPTH_TEST, m_DepthTest);
        Enable(GL_CULL_FACE, m_CullFace);
        Enable(GL_SCISSOR_TEST, m_ScissorTest);
        glBindVertexArray(static_cast<GLuint>(m_VertexArray));
        glUseProgram(static_cast<GLuint>(m_Program));
        glViewport(m_Viewport[0], m_Viewport[1], m_Viewport[2], m_Viewport[3]);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(m_DrawFramebuffer));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(m_ReadFramebuffer));
    }

private:
    static void Enable(GLenum capability, GLboolean on) { on ? glEnable(capability) : glDisable(capability); }

    GLint m_DrawFramebuffer = 0;
    GLint m_ReadFramebuffer = 0;
    GLint m_Viewport[4] = {};
    GLint m_Program = 0;
    GLint m_VertexArray = 0;
    GLint m_ActiveTexture = GL_TEXTURE0;
    GLboolean m_Blend = GL_FALSE;
    GLboolean m_DepthTest = GL_FALSE;
    GLboolean m_CullFace = GL_FALSE;
    GLboolean m_ScissorTest = GL_FALSE;
};

void BindTexture(GLint unit, unsigned texture)
{
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace

bool GxRuleShader::Create()
{
    ReleaseAll();
    SetType(OBJTYPE_SHADEREFFECT);
    SetName(u"ruletransition");
    return FinishCreation(GxGraphics::HasDevice() && CreateObjects());
}

bool GxRuleShader::CreateObjects()
{
    m_Program = GxLinkGLProgram(kVertexSource, kFragmentSource, u"GxRuleShader");
    if (!m_Program) return false;
    m_LocK = glGetUniformLocation(m_Program, "u_K");
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(m_Program);
    glUniform1i(glGetUniformLocation(m_Program, "u_Scene"), kSceneUnit);
    glUniform1i(glGetUniformLocation(m_Program, "u_Rule"), kRuleUnit);
    glUseProgram(static_cast<GLuint>(previous));
    glGenVertexArrays(1, &m_VertexArray);
    glGenFramebuffers(1, &m_Framebuffer);
    return true;
}

void GxRuleShader::DeleteObjects()
{
    if (!GxGraphics::HasDevice()) {
        m_Program = m_VertexArray = m_Framebuffer = 0;
        return;
    }
    if (m_Program) glDeleteProgram(m_Program);
    if (m_VertexArray) glDeleteVertexArrays(1, &m_VertexArray);
    if (m_Framebuffer) glDeleteFramebuffers(1, &m_Framebuffer);
    m_Program = m_VertexArray = m_Framebuffer = 0;
    m_LocK = -1;
}

void GxRuleShader::OnLostDevice()
{
    DeleteObjects();
}

void GxRuleShader::OnResetDevice()
{
    if (GetType() != OBJTYPE_NONE) CreateObjects();
}

void GxRuleShader::ClearResource()
{
    DeleteObjects();
}

bool GxRuleShader::Draw(unsigned target, unsigned scene, unsigned rule, const GxRect& area, float k) const
{
    if (!m_Program || !target || !scene || !rule || GxRectIsEmpty(area)) return false;
    // Quads still waiting in the batch belong before this pass.
    GxGraphics::FlushDrawing();
    const SavedGLState saved;
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glViewport(area.left, area.top, GxRectWidth(area), GxRectHeight(area));
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glUseProgram(m_Program);
        glUniform1f(m_LocK, k);
        BindTexture(kSceneUnit, scene);
        BindTexture(kRuleUnit, rule);
        glBindVertexArray(m_VertexArray);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    // The target must not stay attached: it may be deleted or drawn from next.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    return complete;
}
