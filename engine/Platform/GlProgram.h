#pragma once
// A linked GLSL program with uniform setters. Needs a current OpenGL context; a shader that
// does not compile throws std::runtime_error with the driver's log.
#include <string>

#include <glm/glm.hpp>

namespace Engine {

class GlProgram {
public:
  GlProgram(const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const;
  void Set(const char* name, const glm::mat4& value) const;
  void Set(const char* name, glm::vec4 value) const;
  void Set(const char* name, glm::vec3 value) const;
  void Set(const char* name, glm::vec2 value) const;
  void Set(const char* name, float value) const;
  void Set(const char* name, int value) const;

private:
  unsigned _id = 0;
};

}  // namespace Engine
