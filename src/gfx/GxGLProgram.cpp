/*
 * Compiles a vertex and a fragment stage and links them into one GL program, logging any compile
 * or link failure under the owner's name. Both stages are compiled before either result is
 * checked, so the logs of two failing stages both appear. The shader objects are deleted once
 * linking has been tried, on every path.
 */
#include "gfx/GxGLProgram.h"

#include <epoxy/gl.h>

#include "base/GxLog.h"
#include "base/GxString.h"

namespace {

// Returns the shader name, or 0 after logging its info log and deleting the shader. The log is cut
// to fit the 1024-byte buffer.
GLuint CompileStage(GLenum kind, const char* source, std::u16string_view owner)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetShaderInfoLog(shader, sizeof(text), nullptr, text);
        ErrorLog(u"Error/%s Compile Failed(%s)\n", owner, GxAnsiToUtf16(text));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

unsigned GxLinkGLProgram(const char* vertexSource, const char* fragmentSource, std::u16string_view owner)
{
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, owner);
    const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, owner);
    GLuint program = 0;
    // Linking is tried only when both stages compiled; otherwise program stays 0.
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            ErrorLog(u"Error/%s Link Failed\n", owner);
            glDeleteProgram(program);
            program = 0;
        }
    }
    // Deleting attached shaders after the link only flags them, so a linked program is not
    // affected.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return program;
}
