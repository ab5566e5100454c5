// GLSL for the texture stage. Stage operations use the fixed-function
// numbers: 1 disable, 2 select texture, 3 select diffuse, 4 modulate,
// 5 modulate x2 (clamped like fixed-function stage arithmetic).
#include "gfx/GxQuadShader.h"

#include <epoxy/gl.h>

#include "gfx/GxGLProgram.h"

namespace {

// Maps pixel coordinates to clip space: x = 0 goes to -1 and x = width goes to +1. For example, on
// an 800-wide target, x = 400 maps to 0. Only x and y are read; z is always 0 and w is always 1.
const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec4 a_Position;
layout(location = 1) in vec4 a_Diffuse;
layout(location = 2) in vec4 a_Specular;
layout(location = 3) in vec2 a_TexCoord;
uniform vec2 u_Target; // target width and height; targets are top-down
out vec4 v_Diffuse;
out vec4 v_Specular;
out vec2 v_TexCoord;
void main()
{
    vec2 ndc = vec2(a_Position.x / u_Target.x * 2.0 - 1.0, a_Position.y / u_Target.y * 2.0 - 1.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
    v_Diffuse = a_Diffuse;
    v_Specular = a_Specular;
    v_TexCoord = a_TexCoord;
}
)";

// Colour RGB comes from the colour op and alpha from the alpha op, each chosen separately. Op 1
// also yields diffuse, and every number other than 1, 2, 3 and 5 (including 4) multiplies.
// Untextured draws use tex = 1, so modulate gives plain diffuse. In modulate x2, tex 0.6 times
// diffuse 0.5 gives 0.6, and 0.8 times 0.9 gives 1.44, which is clamped to 1. Specular adds after
// the stage, then the alpha test discards anything below the reference.
const char* kFragmentSource = R"(#version 330 core
in vec4 v_Diffuse;
in vec4 v_Specular;
in vec2 v_TexCoord;
uniform sampler2D u_Texture;
uniform int u_ColorOp;
uniform int u_AlphaOp;
uniform bool u_SpecularOn;
uniform bool u_AlphaTest;
uniform float u_AlphaRef;
uniform bool u_Textured;
out vec4 o_Color;
vec4 Stage(int op, vec4 tex, vec4 diffuse)
{
    if (op == 2) return tex;
    if (op == 3) return diffuse;
    if (op == 5) return min(tex * diffuse * 2.0, vec4(1.0));
    if (op == 1) return diffuse;
    return tex * diffuse;
}
void main()
{
    vec4 tex = u_Textured ? texture(u_Texture, v_TexCoord) : vec4(1.0);
    vec4 color = vec4(Stage(u_ColorOp, tex, v_Diffuse).rgb, Stage(u_AlphaOp, tex, v_Diffuse).a);
    if (u_SpecularOn) color.rgb = min(color.rgb + v_Specular.rgb, vec3(1.0));
    if (u_AlphaTest && color.a < u_AlphaRef) discard;
    o_Color = color;
}
)";

}  // namespace

// Any earlier program is deleted first; on a link failure m_Program stays 0. Uniforms the compiler
// drops give location -1, which GL's glUniform calls ignore.
bool GxQuadShader::Create()
{
    Destroy();
    m_Program = GxLinkGLProgram(kVertexSource, kFragmentSource, u"GxQuadShader");
    if (!m_Program) {
        return false;
    }
    m_LocColorOp = glGetUniformLocation(m_Program, "u_ColorOp");
    m_LocAlphaOp = glGetUniformLocation(m_Program, "u_AlphaOp");
    m_LocSpecular = glGetUniformLocation(m_Program, "u_SpecularOn");
    m_LocAlphaTest = glGetUniformLocation(m_Program, "u_AlphaTest");
    m_LocAlphaRef = glGetUniformLocation(m_Program, "u_AlphaRef");
    m_LocTextured = glGetUniformLocation(m_Program, "u_Textured");
    m_LocTarget = glGetUniformLocation(m_Program, "u_Target");
    m_LocTexture = glGetUniformLocation(m_Program, "u_Texture");
    return true;
}

void GxQuadShader::Destroy()
{
    if (m_Program) glDeleteProgram(m_Program);
    m_Program = 0;
}

// Points the sampler at unit 0, the unit AddFan binds textures to.
void GxQuadShader::Use() const
{
    glUseProgram(m_Program);
    glUniform1i(m_LocTexture, 0);
}

// glUniform writes to the current program, so this needs the program from Use to be bound. Every
// field is sent each time, with bools as 0 or 1.
void GxQuadShader::Apply(const GxQuadShaderState& state) const
{
    glUniform1i(m_LocColorOp, static_cast<GLint>(state.colorOp));
    glUniform1i(m_LocAlphaOp, static_cast<GLint>(state.alphaOp));
    glUniform1i(m_LocSpecular, state.specular);
    glUniform1i(m_LocAlphaTest, state.alphaTest);
    glUniform1f(m_LocAlphaRef, state.alphaRef);
    glUniform1i(m_LocTextured, state.textured);
    glUniform2f(m_LocTarget, state.targetWidth, state.targetHeight);
}
