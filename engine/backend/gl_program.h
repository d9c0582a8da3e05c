#pragma once
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "engine/core/math.h"

namespace ws {

// A linked shader program with its uniform locations looked up once. The sources carry no
// version line: build puts the current context's (desktop GL or ES) before them.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False, with the compiler's log, when a stage does not compile or link.
  bool build(const char* name, const std::string& vertex, const std::string& fragment,
             std::string& error);
  void use() const { glUseProgram(id_); }
  bool valid() const { return id_ != 0; }
  // Deletes the program; needs its context current.
  void release();
  // The context that held the program is gone: drop its name without touching GL.
  void forget();
  GLint at(const std::string& uniform);
  // Literal names are looked up by address after the first time: cheap enough per draw.
  GLint at(const char* uniform);

  template <class Name>
  void set(const Name& u, int v) {
    glUniform1i(at(u), v);
  }
  template <class Name>
  void set(const Name& u, float v) {
    glUniform1f(at(u), v);
  }
  template <class Name>
  void set(const Name& u, const Vec2& v) {
    glUniform2f(at(u), v.x, v.y);
  }
  template <class Name>
  void set(const Name& u, const Vec3& v) {
    glUniform3f(at(u), v.x, v.y, v.z);
  }
  template <class Name>
  void set(const Name& u, const Vec4& v) {
    glUniform4f(at(u), v.x, v.y, v.z, v.w);
  }
  template <class Name>
  void set(const Name& u, const Color& c) {
    glUniform4f(at(u), c.r, c.g, c.b, c.a);
  }
  template <class Name>
  void set(const Name& u, const Mat4& m) {
    glUniformMatrix4fv(at(u), 1, GL_FALSE, &m[0][0]);
  }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
  std::unordered_map<const char*, GLint> literalLocations_;
};

}  // namespace ws
