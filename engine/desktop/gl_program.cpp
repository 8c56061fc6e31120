/*
 * Turns a vertex and a fragment source into one linked GL program. BuildGlProgram passes each
 * source to Compile, which returns 0 on failure, and links only when both stages exist. Each
 * failing path deletes the GL objects made up to that point. A GL context must be current.
 */
#include "engine/desktop/gl_program.h"

#include <GL/glew.h>

#include <string>

#include "engine/log.h"

namespace engine::desktop {
namespace {

GLuint Compile(GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
    Log::Error(std::string("shader compile failed: ") + log, nullptr);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

unsigned BuildGlProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  // Both stages are compiled before this test, so errors in both sources reach the log in one run.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // A shader still attached to a program is only flagged here and goes away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log - 1, nullptr, log);
    Log::Error(std::string("shader link failed: ") + log, nullptr);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace engine::desktop
