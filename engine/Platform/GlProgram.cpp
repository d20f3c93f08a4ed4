/*
 * Compiles a vertex and a fragment shader, links them into a program and sets its uniforms by
 * name. The constructor either leaves a linked program or throws after deleting the GL objects it
 * made. Call Use before Set, since the glUniform calls write to the program in use, not to _id.
 */
#include "engine/Platform/GlProgram.h"

#include <stdexcept>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace Engine {
namespace {
GLuint Compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader does not compile: ") + log);
  }
  return shader;
}
}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // The destructor does not run when a constructor throws, so the vertex shader has to be
    // deleted here.
    glDeleteShader(vs);
    throw;
  }
  _id = glCreateProgram();
  glAttachShader(_id, vs);
  glAttachShader(_id, fs);
  glLinkProgram(_id);
  // A shader attached to a program is only marked for deletion, so it lives until the program
  // goes; this also covers the failed link below.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(_id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(_id, sizeof log, nullptr, log);
    glDeleteProgram(_id);
    throw std::runtime_error(std::string("shader program does not link: ") + log);
  }
}

GlProgram::~GlProgram() {
  if (_id) glDeleteProgram(_id);
}

void GlProgram::Use() const {
  glUseProgram(_id);
}
void GlProgram::Set(const char* name, const glm::mat4& value) const {
  // GL_FALSE means no transposing, as glm already stores matrices by column. A name the program
  // lacks gives location -1, which GL ignores silently, here and in the other setters.
  glUniformMatrix4fv(glGetUniformLocation(_id, name), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, glm::vec4 value) const {
  glUniform4fv(glGetUniformLocation(_id, name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, glm::vec3 value) const {
  glUniform3fv(glGetUniformLocation(_id, name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, glm::vec2 value) const {
  glUniform2fv(glGetUniformLocation(_id, name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, float value) const {
  glUniform1f(glGetUniformLocation(_id, name), value);
}
void GlProgram::Set(const char* name, int value) const {
  glUniform1i(glGetUniformLocation(_id, name), value);
}

}  // namespace Engine
