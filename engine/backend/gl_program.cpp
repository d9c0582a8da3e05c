/*
 * Compiles a vertex and a fragment shader, links them into one program and hands out its uniform
 * locations. A build first releases the earlier program together with its cached locations,
 * because a location belongs to one linked program. Lookups by literal fall back on the lookup by
 * text, which asks GL once per name.
 */
#include "engine/backend/gl_program.h"

#include <vector>

#include "engine/backend/gl_api.h"

namespace ws {
namespace {

GLuint compile(GLenum stage, const std::string& source, std::string& log) {
  GLuint shader = glCreateShader(stage);
  // GLSL wants the version line ahead of other code, so the prelude is the first of the two
  // strings.
  const char* parts[] = {glslPrelude().c_str(), source.c_str()};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so a missing log still reads as an empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1));
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    log = text.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() { release(); }

void GlProgram::release() {
  if (id_) glDeleteProgram(id_);
  forget();
}

void GlProgram::forget() {
  id_ = 0;
  locations_.clear();
  literalLocations_.clear();
}

bool GlProgram::build(const char* name, const std::string& vertex, const std::string& fragment,
                      std::string& error) {
  release();
  std::string log;
  const GLuint vs = compile(GL_VERTEX_SHADER, vertex, log);
  if (!vs) {
    error = std::string("shader '") + name + "', vertex stage: " + log;
    return false;
  }
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, log);
  if (!fs) {
    glDeleteShader(vs);
    error = std::string("shader '") + name + "', fragment stage: " + log;
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only marked for deletion here and go away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1));
    glGetProgramInfoLog(id_, length, nullptr, text.data());
    error = std::string("shader '") + name + "', link: " + text.data();
    glDeleteProgram(id_);
    id_ = 0;
    return false;
  }
  return true;
}

GLint GlProgram::at(const std::string& uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  const GLint loc = glGetUniformLocation(id_, uniform.c_str());
  // A missing uniform is cached as -1 too, which glUniform ignores.
  locations_.emplace(uniform, loc);
  return loc;
}

// The key is the pointer, so the text behind it must stay in place and unchanged, as a literal's
// does.
GLint GlProgram::at(const char* uniform) {
  auto it = literalLocations_.find(uniform);
  if (it != literalLocations_.end()) return it->second;
  const GLint loc = at(std::string(uniform));
  literalLocations_.emplace(uniform, loc);
  return loc;
}

}  // namespace ws
