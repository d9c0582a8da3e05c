/*
 * Keeps a terrain's surface on the GPU as chunks in one vertex buffer and draws those that meet
 * the view. sync comes before draw: it compares the field's versions with those last seen, then
 * rebuilds everything, rewrites the changed rectangle or does nothing. Each chunk owns a block of
 * kStride x kStride vertex slots, so a sample's place follows from its chunk's base. Samples on a
 * border between chunks are stored in each chunk that touches them, and write must update every
 * copy or cracks would open.
 */
#include "engine/backend/gl_terrain.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/backend/gl_api.h"
#include "engine/geometry/mesh_data.h"
#include "engine/geometry/terrain.h"
#include "engine/geometry/terrain_mesh.h"

namespace ws {

namespace {

// Narrower edge chunks use this row length too. Indices are 16-bit and count from the chunk's
// first vertex, so kStride * kStride must not exceed 65536.
constexpr int kStride = GlTerrain::kChunkCells + 1;  // vertex slots per chunk row

// 24 bytes a vertex: a normal in 10:10:10, texture coordinates and the depth dug below rest
// in 16-bit fractions keep a 4097 x 4097 terrain near 0.4 GB.
struct PackedVertex {
  float x, y, z;
  uint32_t normal;
  uint16_t u, v;
  uint16_t dug, pad;
};
static_assert(sizeof(PackedVertex) == 24);

// Dug depth is stored over the first metre; the shading has fully turned well before that.
constexpr float kDugRange = 1.0f;

// Rounded to the nearest step; std::lround is several times slower on this hot path.
int32_t nearest(float v) { return static_cast<int32_t>(v + (v >= 0 ? 0.5f : -0.5f)); }

// Lays out GL_INT_2_10_10_10_REV: x in the lowest ten bits, then y and z, with the top two left 0.
// The mask keeps the two's complement form, so 1 becomes 0x1ff and -1 (that is, -511) becomes
// 0x201.
uint32_t packNormal(const Vec3& n) {
  auto bits = [](float c) {
    return static_cast<uint32_t>(nearest(std::clamp(c, -1.0f, 1.0f) * 511)) & 0x3ffu;
  };
  return bits(n.x) | bits(n.y) << 10 | bits(n.z) << 20;
}

// Values outside 0..1 are clamped, so a negative depth stores as 0 and anything deeper than
// kDugRange as the full 65535; 0.25 m stores as 16384.
PackedVertex pack(const Vertex& v, float dug) {
  auto unorm = [](float c) {
    return static_cast<uint16_t>(nearest(std::clamp(c, 0.0f, 1.0f) * 65535));
  };
  return {v.position.x,  v.position.y,  v.position.z,           packNormal(v.normal),
          unorm(v.uv.x), unorm(v.uv.y), unorm(dug / kDugRange), 0};
}

}  // namespace

void GlTerrain::sync(const Terrain& terrain) {
  const HeightField& field = terrain.field();
  // Cleared first, so it stays empty after a sync that uploads nothing.
  lastWritten_ = {};
  if (!vao_ || field.layoutVersion() != layout_) {
    build(terrain);
    return;
  }
  if (field.version() == seen_) return;
  // The margin of one sample takes in the neighbours, as the slope of a height field at a sample
  // depends on the heights around it. This must read seen_ before the next line advances it.
  const GridRect rect = field.changedSince(seen_).grown(1).intersected(field.whole());
  seen_ = field.version();
  write(terrain, rect);
}

void GlTerrain::build(const Terrain& terrain) {
  const HeightField& field = terrain.field();
  const int n = field.resolution();
  resolution_ = n;
  layout_ = field.layoutVersion();
  seen_ = field.version();
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
  }
  // OpenGL ES 3.0 has no base-vertex draws, so there draw moves the attribute pointers for each
  // chunk instead.
  baseVertex_ = currentGlApi() == GlApi::Desktop;

  // Chunks over the cells; edge chunks may be narrower, and each distinct size gets its own
  // index list (at most four).
  chunks_.clear();
  std::vector<std::pair<int, int>> shapes;
  std::vector<uint16_t> indices;
  std::vector<std::size_t> shapeStart, shapeCount;
  const int cells = n - 1;
  for (int z0 = 0; z0 < cells; z0 += kChunkCells)
    for (int x0 = 0; x0 < cells; x0 += kChunkCells) {
      // Samples are one more than cells, as neighbours repeat their shared edge. If chunks were 64
      // cells wide, 100 cells would give one of 65 samples and one of 37.
      const int sx = std::min(kChunkCells, cells - x0) + 1,
                sz = std::min(kChunkCells, cells - z0) + 1;
      auto found = std::find(shapes.begin(), shapes.end(), std::make_pair(sx, sz));
      int shape = static_cast<int>(found - shapes.begin());
      if (found == shapes.end()) {
        shapes.emplace_back(sx, sz);
        shapeStart.push_back(indices.size());
        appendGridTriangles(indices, sx, sz, kStride);
        shapeCount.push_back(indices.size() - shapeStart.back());
      }
      // The size before the push is this chunk's number, so chunk k starts at vertex k * kStride *
      // kStride.
      chunks_.push_back(
          {x0, z0, sx, sz, static_cast<GLint>(chunks_.size() * kStride * kStride), shape});
    }
  counts_.clear();
  firsts_.clear();
  bases_.clear();
  for (const Chunk& c : chunks_) {
    counts_.push_back(static_cast<GLsizei>(shapeCount[c.shape]));
    // A byte offset into the bound index buffer, passed as a pointer as GL expects.
    firsts_.push_back(reinterpret_cast<const void*>(shapeStart[c.shape] * sizeof(uint16_t)));
    bases_.push_back(c.baseVertex);
  }

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const std::size_t vertexBytes = chunks_.size() * kStride * kStride * sizeof(PackedVertex);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), nullptr, GL_DYNAMIC_DRAW);
  // The index buffer binding is part of the vertex array's state, so it has to happen while vao_
  // is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
               indices.data(), GL_STATIC_DRAW);
  bytes_ = vertexBytes + indices.size() * sizeof(uint16_t);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glEnableVertexAttribArray(3);
  pointAttributes(0);
  glBindVertexArray(0);
  write(terrain, field.whole());
}

// The vertex arrays, starting at vertex `firstVertex` of the buffer; needs the VAO and the
// vertex buffer bound.
void GlTerrain::pointAttributes(std::size_t firstVertex) const {
  const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
  const std::size_t start = firstVertex * sizeof(PackedVertex);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(start + offsetof(PackedVertex, x)));
  glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride,
                        reinterpret_cast<void*>(start + offsetof(PackedVertex, normal)));
  glVertexAttribPointer(2, 2, GL_UNSIGNED_SHORT, GL_TRUE, stride,
                        reinterpret_cast<void*>(start + offsetof(PackedVertex, u)));
  glVertexAttribPointer(3, 1, GL_UNSIGNED_SHORT, GL_TRUE, stride,
                        reinterpret_cast<void*>(start + offsetof(PackedVertex, dug)));
}

void GlTerrain::write(const Terrain& terrain, const GridRect& rect) {
  // The chunks' boxes for culling: the field's range only widens, so this stays safe.
  cell_ = terrain.cellSize();
  // Heights are scaled by size.y, and the box also takes in height 0. Both bounds are refreshed
  // even when the rectangle is empty.
  bottom_ = std::min(0.0f, terrain.field().lowest() * terrain.size.y);
  top_ = std::max(0.0f, terrain.field().highest() * terrain.size.y);
  if (rect.empty()) return;
  lastWritten_ = rect;
  const TerrainSurface surface(terrain);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Chunks whose samples meet the rectangle; neighbours share their edge samples.
  const int first = std::max(0, (rect.x0 - 1) / kChunkCells), last = (rect.x1 - 1) / kChunkCells;
  // The -1 reaches the earlier chunk when the rectangle starts on a shared edge: with 64-cell
  // chunks, sample 64 alone (z0 = 64, z1 = 65) gives rows 0 and 1.
  const int firstRow = std::max(0, (rect.z0 - 1) / kChunkCells),
            lastRow = (rect.z1 - 1) / kChunkCells;
  // Rounds the cell count up to whole chunks, and must agree with the row-by-row order in which
  // build adds them. With 64-cell chunks, 129 samples give 127 / 64 + 1 = 2.
  const int perRow = (resolution_ - 2) / kChunkCells + 1;
  for (int cz = firstRow; cz <= std::min(lastRow, perRow - 1); ++cz)
    for (int cx = first; cx <= std::min(last, perRow - 1); ++cx) {
      const Chunk& c = chunks_[static_cast<std::size_t>(cz) * perRow + cx];
      const GridRect part = rect.intersected(GridRect::window(c.x0, c.z0, c.samplesX, c.samplesZ));
      if (part.empty()) continue;
      // The whole chunk goes up in one call when it is all there; else row span by row span.
      const bool whole = part.width() == c.samplesX && part.depth() == c.samplesZ;
      // A whole chunk is packed at the buffer's own row length so that a single upload fits; in
      // narrower chunks the slots after each row's samples are mere filler.
      const int span = whole ? kStride : part.width();
      scratch_.resize(static_cast<std::size_t>(span) * part.depth() * sizeof(PackedVertex));
      auto* out = reinterpret_cast<PackedVertex*>(scratch_.data());
      for (int z = part.z0; z < part.z1; ++z)
        for (int x = part.x0; x < part.x1; ++x)
          out[(z - part.z0) * span + (x - part.x0)] =
              pack(surface.at(x, z), terrain.depthBelowRest(x, z));
      auto offsetOf = [&](int x, int z) {
        return static_cast<GLintptr>((c.baseVertex + (z - c.z0) * kStride + (x - c.x0)) *
                                     sizeof(PackedVertex));
      };
      if (whole) {
        glBufferSubData(GL_ARRAY_BUFFER, offsetOf(part.x0, part.z0),
                        static_cast<GLsizeiptr>(scratch_.size()), out);
        continue;
      }
      // Rows of a partial update are not adjacent in the buffer, so each goes up separately and
      // the slots between them stay untouched.
      for (int z = part.z0; z < part.z1; ++z)
        glBufferSubData(GL_ARRAY_BUFFER, offsetOf(part.x0, z),
                        static_cast<GLsizeiptr>(span * sizeof(PackedVertex)),
                        out + (z - part.z0) * span);
    }
}

// Gives one position per chunk that stores the sample: one inside a chunk, two on a shared edge,
// four where four chunks meet, none outside the field.
std::vector<Vec3> GlTerrain::positionsOnGpu(int x, int z) const {
  std::vector<Vec3> out;
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  for (const Chunk& c : chunks_) {
    if (!GridRect::window(c.x0, c.z0, c.samplesX, c.samplesZ).contains(x, z)) continue;
    PackedVertex v;
    // Mapped, not glGetBufferSubData, which ES 3.0 lacks.
    const void* mapped =
        glMapBufferRange(GL_ARRAY_BUFFER,
                         static_cast<GLintptr>((c.baseVertex + (z - c.z0) * kStride + (x - c.x0)) *
                                               sizeof(PackedVertex)),
                         sizeof v, GL_MAP_READ_BIT);
    if (!mapped) continue;
    std::memcpy(&v, mapped, sizeof v);
    glUnmapBuffer(GL_ARRAY_BUFFER);
    out.emplace_back(v.x, v.y, v.z);
  }
  return out;
}

// The matrix serves only for culling here; the caller must have the program and its uniforms set.
void GlTerrain::draw(const Mat4& localToClip) {
  drawCounts_.clear();
  drawFirsts_.clear();
  drawBases_.clear();
  for (std::size_t i = 0; i < chunks_.size(); ++i) {
    const Chunk& c = chunks_[i];
    const Vec3 lo(c.x0 * cell_.x, bottom_, c.z0 * cell_.y);
    // The last sample is at x0 + samplesX - 1, which is also where the next chunk begins. cell_.y
    // is the spacing along z.
    const Vec3 hi((c.x0 + c.samplesX - 1) * cell_.x, top_, (c.z0 + c.samplesZ - 1) * cell_.y);
    if (!inFrustum(localToClip, lo, hi)) continue;
    drawCounts_.push_back(counts_[i]);
    drawFirsts_.push_back(firsts_[i]);
    drawBases_.push_back(bases_[i]);
  }
  if (drawCounts_.empty()) return;
  glBindVertexArray(vao_);
  if (baseVertex_) {
    glMultiDrawElementsBaseVertex(GL_TRIANGLES, drawCounts_.data(), GL_UNSIGNED_SHORT,
                                  drawFirsts_.data(), static_cast<GLsizei>(drawCounts_.size()),
                                  drawBases_.data());
    return;
  }
  // glVertexAttribPointer records whichever array buffer is bound, so vbo_ must be bound before
  // the pointers move.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  for (std::size_t i = 0; i < drawCounts_.size(); ++i) {
    pointAttributes(static_cast<std::size_t>(drawBases_[i]));
    glDrawElements(GL_TRIANGLES, drawCounts_[i], GL_UNSIGNED_SHORT, drawFirsts_[i]);
  }
  // Pointers are kept in the vertex array, so they go back to the start that build set.
  pointAttributes(0);
}

void GlTerrain::destroy() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  forget();
}

// Makes no GL calls, so it also suits a context that is already gone. With vao_ at 0 the next sync
// rebuilds everything, and with no chunks draw returns early.
void GlTerrain::forget() {
  vao_ = vbo_ = ibo_ = 0;
  chunks_.clear();
  resolution_ = 0;
}

}  // namespace ws
