/*
 * Keeps one indexed triangle mesh in a vertex array with its vertex and index buffers. upload
 * fills them and sets count_, which the draw calls use as their limit. Moving hands over the GL
 * names, so one object deletes them.
 */
#include "engine/backend/gl_mesh.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace ws {

// After destroy the own names are zero, so the swap leaves the source empty and its destructor has
// nothing to delete.
GlMesh& GlMesh::operator=(GlMesh&& other) noexcept {
  if (this != &other) {
    destroy();
    std::swap(vao_, other.vao_);
    std::swap(vbo_, other.vbo_);
    std::swap(ibo_, other.ibo_);
    std::swap(count_, other.count_);
  }
  return *this;
}

void GlMesh::upload(const MeshData& data) {
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
  }
  // The vertex array records the index buffer and the attribute layout, so it is bound before them
  // and unbound at the end, lest later binds change it.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glBindVertexArray(0);
  count_ = static_cast<GLsizei>(data.indices.size());
}

void GlMesh::draw() const {
  if (!count_) return;
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

// Cuts the range to the indices there are: with 36 uploaded, a call for 12 from 30 draws 6,
// starting at byte 120.
void GlMesh::drawRange(uint32_t firstIndex, uint32_t indexCount) const {
  const auto total = static_cast<uint32_t>(count_);
  if (firstIndex >= total || !indexCount) return;
  // Subtracting cannot wrap after the check above, whereas adding firstIndex and indexCount could.
  indexCount = std::min(indexCount, total - firstIndex);
  glDrawElements(
      GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
      reinterpret_cast<void*>(static_cast<std::uintptr_t>(firstIndex) * sizeof(uint32_t)));
}

void GlMesh::destroy() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  forget();
}

}  // namespace ws
