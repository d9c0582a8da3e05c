/*
 * Ties a height grid to the terrain's public fields and converts between grid samples and world
 * space. Readers and writers first go through settle, directly or by way of field(), which brings
 * the grid in line with heightmapResolution and size even in const methods, hence the mutable
 * members. Writes then go to HeightField, which logs the changed rectangle, and changed() calls
 * the followers only if some sample differed. Settling a new size or resolution calls no follower;
 * it shows through version().
 */
#include "engine/geometry/terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(Terrain, t) {
  t.field("heightmapResolution", &Terrain::heightmapResolution)
      .range(2, Terrain::kMaxResolution)
      .field("size", &Terrain::size)
      .property("heights", &Terrain::heightRows, &Terrain::setHeightRows);
}

void Terrain::Awake() { settle(); }

void Terrain::settle() const {
  const int wanted = std::clamp(heightmapResolution, 2, kMaxResolution);
  if (field_.resolution() != wanted) {
    if (heightmapResolution > kMaxResolution)
      log().once(gameObject().path() + "#Terrain.heightmapResolution",
                 gameObject().path() + "#Terrain: heightmapResolution " +
                     std::to_string(heightmapResolution) + " is above " +
                     std::to_string(kMaxResolution) + "; the grid has " +
                     std::to_string(kMaxResolution) + " samples a side");
    // A resize already reports the whole grid as changed, so the size is noted here to keep the
    // check below from logging it a second time.
    field_.resize(wanted);
    settledSize_ = size;
  }
  if (size != settledSize_) {
    settledSize_ = size;
    field_.touch(field_.whole());
  }
}

const HeightField& Terrain::field() const {
  settle();
  return field_;
}

void Terrain::keepRest() const {
  const HeightField& f = field();
  // A resize moves the layout version; the old snapshot then no longer matches the grid's indexing
  // and is taken anew.
  if (!rest_.empty() && restLayout_ == f.layoutVersion()) return;
  rest_.assign(f.data(), f.data() + static_cast<std::size_t>(f.resolution()) * f.resolution());
  restLayout_ = f.layoutVersion();
}

float Terrain::depthBelowRest(int x, int z) const {
  // With no snapshot yet, this takes one now and the depth comes out as 0. Rest 0.5, height 0.4
  // and size.y 10 give a depth of 1.
  keepRest();
  const HeightField& f = field();
  const int last = f.resolution() - 1;
  const std::size_t i = f.index(std::clamp(x, 0, last), std::clamp(z, 0, last));
  return std::max(0.0f, rest_[i] - f.data()[i]) * size.y;
}

float Terrain::sample(int x, int z) const { return field().at(x, z); }

void Terrain::setSample(int x, int z, float value) { setHeights(x, z, 1, 1, {&value, 1}); }

void Terrain::setHeights(int x0, int z0, const std::vector<std::vector<float>>& block) {
  std::size_t width = 0;
  for (const auto& row : block) width = std::max(width, row.size());
  // Short rows keep the samples they do not reach.
  std::vector<float> values =
      getHeights(x0, z0, static_cast<int>(width), static_cast<int>(block.size()));
  for (std::size_t z = 0; z < block.size(); ++z)
    std::copy(block[z].begin(), block[z].end(), values.begin() + z * width);
  setHeights(x0, z0, static_cast<int>(width), static_cast<int>(block.size()), values);
}

std::vector<float> Terrain::getHeights(int x0, int z0, int width, int depth) const {
  const GridRect window = GridRect::window(x0, z0, width, depth);
  std::vector<float> out(static_cast<std::size_t>(window.width()) * window.depth());
  field().read(window, out.data());
  return out;
}

void Terrain::setHeights(int x0, int z0, int width, int depth, std::span<const float> values) {
  const GridRect window = GridRect::window(x0, z0, width, depth);
  // Too few values write nothing at all; extra ones are ignored.
  if (values.size() < static_cast<std::size_t>(window.width()) * window.depth()) {
    engine().log().error(gameObject().path() + "#Terrain: setHeights got " +
                         std::to_string(values.size()) + " values for a window of " +
                         std::to_string(window.width()) + " x " + std::to_string(window.depth()));
    return;
  }
  settle();
  if (!field_.write(window, values.data()).empty()) changed();
}

GridRect Terrain::windowAround(const Vec3& worldMin, const Vec3& worldMax) const {
  const Vec2 lo = worldToGrid(glm::min(worldMin, worldMax));
  const Vec2 hi = worldToGrid(glm::max(worldMin, worldMax));
  // GridRect ends are exclusive, hence the + 1: grid x from 2.3 to 4.1 gives x0 = 2 and x1 = 6,
  // columns 2 to 5.
  const GridRect r{static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y)),
                   static_cast<int>(std::ceil(hi.x)) + 1, static_cast<int>(std::ceil(hi.y)) + 1};
  return r.intersected(field().whole());
}

std::vector<std::vector<float>> Terrain::heightRows() const {
  const HeightField& f = field();
  const int n = f.resolution();
  std::vector<std::vector<float>> rows(static_cast<std::size_t>(n));
  for (int z = 0; z < n; ++z) rows[z].assign(f.row(z), f.row(z) + n);
  return rows;
}

void Terrain::setHeightRows(const std::vector<std::vector<float>>& rows) {
  // Samples the rows do not reach read as 0, as in a scene file.
  settle();
  // Rows and samples beyond the present resolution are dropped, so heightmapResolution has to be
  // set before the heights.
  const int n = field_.resolution();
  std::vector<float> values(static_cast<std::size_t>(n) * n, 0.0f);
  for (int z = 0; z < n && z < static_cast<int>(rows.size()); ++z)
    std::copy_n(rows[z].begin(), std::min<std::size_t>(rows[z].size(), n),
                values.begin() + static_cast<std::ptrdiff_t>(z) * n);
  if (!field_.write(field_.whole(), values.data()).empty()) changed();
}

void Terrain::follow(const Object& who, std::function<void()> call) const {
  // An object has one entry at most: following again replaces its earlier call.
  unfollow(who);
  followers_.push_back({&who, who.life(), std::move(call)});
}

void Terrain::unfollow(const Object& who) const {
  std::erase_if(followers_, [&](const Follower& f) { return f.who == &who; });
}

void Terrain::changed() {
  std::erase_if(followers_, [](const Follower& f) { return !f.life->alive; });
  // A copy: a follower may stop following from its call.
  const std::vector<Follower> now = followers_;
  // Life is checked again before each call, since an earlier follower's call may have destroyed
  // this one.
  for (const Follower& f : now)
    if (f.life->alive) f.call();
}

Vec2 Terrain::cellSize() const {
  // n samples span n - 1 cells: size 100 with 33 samples gives 3.125. The grid has at least 2
  // samples a side, so the divisor is never 0.
  const float cells = static_cast<float>(field().resolution() - 1);
  return Vec2(size.x / cells, size.z / cells);
}

Vec2 Terrain::worldToGrid(const Vec3& worldPosition) const {
  // Only the position is taken off; rotation and scale play no part. The result is not clamped,
  // and its y holds grid Z. With size 100 and 33 samples, 50 units from the origin is 16.
  const Vec3 local = worldPosition - transform().position();
  const float cells = static_cast<float>(field().resolution() - 1);
  return Vec2(size.x > 0 ? local.x / size.x * cells : 0, size.z > 0 ? local.z / size.z * cells : 0);
}

Vec3 Terrain::gridToWorld(int x, int z) const {
  const Vec2 cell = cellSize();
  // Off the grid, X and Z carry on at the cell spacing while the height stays that of the nearest
  // edge sample.
  return transform().position() + Vec3(x * cell.x, sample(x, z) * size.y, z * cell.y);
}

float Terrain::sampleHeight(const Vec3& worldPosition) const {
  const HeightField& f = field();
  const int n = f.resolution();
  const Vec2 g = worldToGrid(worldPosition);
  const float cells = static_cast<float>(n - 1);
  const float gx = clamp(g.x, 0.0f, cells), gz = clamp(g.y, 0.0f, cells);
  // The cell index stops at n - 2 so that x + 1 exists: at the far edge of 33 samples gx = 32
  // gives x = 31 and fx = 1. Points beyond the terrain take the height of its edge.
  const int x = std::min(static_cast<int>(gx), n - 2);
  const int z = std::min(static_cast<int>(gz), n - 2);
  const float fx = gx - x, fz = gz - z;
  const float h = lerpUnclamped(lerpUnclamped(f.at(x, z), f.at(x + 1, z), fx),
                                lerpUnclamped(f.at(x, z + 1), f.at(x + 1, z + 1), fx), fz);
  return transform().position().y + h * size.y;
}

}  // namespace ws
