#pragma once
#include <GLES3/gl3.h>

#include <string>

namespace bw {

// Compiles and links a vertex and a fragment shader. False with `error` set (the compiler's or linker's
// log) when either fails; nothing is left behind then.
bool BuildGlProgram(const char* vertexSource, const char* fragmentSource, GLuint& program,
                    std::string& error);

}  // namespace bw
