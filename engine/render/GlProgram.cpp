/*
 * Builds a GL program in two stages, compiling both shaders and then linking them. A failing stage
 * deletes what it made and puts the log in error, and the caller's program is written only on
 * success.
 */
#include "engine/render/GlProgram.h"

namespace bw {
namespace {
bool Compile(GLenum type, const char* src, GLuint& out, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A log longer than 1023 characters is cut to fit, with its terminator.
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(s);
        return false;
    }
    out = s;
    return true;
}
}  // namespace

bool BuildGlProgram(const char* vs, const char* fs, GLuint& program, std::string& error) {
    GLuint v = 0, f = 0;
    if (!Compile(GL_VERTEX_SHADER, vs, v, error)) return false;
    if (!Compile(GL_FRAGMENT_SHADER, fs, f, error)) {
        glDeleteShader(v);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // The program keeps attached shaders alive; deleting them here only marks them, so they go
    // when the program does.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(p);
        return false;
    }
    program = p;
    return true;
}

}  // namespace bw
