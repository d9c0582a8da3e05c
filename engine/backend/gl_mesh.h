#pragma once
#include <epoxy/gl.h>

#include "engine/geometry/mesh_data.h"

namespace ws {

// A mesh on the GPU: positions, normals and texture coordinates, indexed triangles.
class GlMesh {
 public:
  GlMesh() = default;
  ~GlMesh() { destroy(); }
  GlMesh(GlMesh&& other) noexcept { *this = std::move(other); }
  GlMesh& operator=(GlMesh&& other) noexcept;
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  void upload(const MeshData& data);
  void draw() const;
  // A range of the indices (a sub-mesh); bind() first. Binding once serves many ranges.
  void bind() const { glBindVertexArray(vao_); }
  void drawRange(uint32_t firstIndex, uint32_t indexCount) const;
  void destroy();
  // The context is gone and took the buffers along: drop the names without touching GL.
  void forget() {
    vao_ = vbo_ = ibo_ = 0;
    count_ = 0;
  }
  bool empty() const { return count_ == 0; }

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLsizei count_ = 0;
};

}  // namespace ws
