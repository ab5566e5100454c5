// Building a GLSL program from a vertex and a fragment stage, with the
// compiler's and linker's complaints in the error log under the name of the
// shader that asked.
#pragma once

#include <string_view>

// The program's GL name, or 0 when a stage does not compile or the program
// does not link (logged).
unsigned GxLinkGLProgram(const char* vertexSource, const char* fragmentSource, std::u16string_view owner);
