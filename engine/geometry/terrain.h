#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/geometry/height_field.h"

namespace ws {

// A height-map terrain: the collider and the mesh both follow it.
// The grid has heightmapResolution rows along Z, each of heightmapResolution samples along
// X, each 0..1 of size.y. The terrain's origin is its object's position; it spans size.x by
// size.z from there. The grid follows heightmapResolution and size whenever it is read, so
// plain writes to those fields and reflected ones take the same road.
//
// Edits are windows: getHeights and setHeights read and write a block of samples, row by
// row along Z, clipped to the grid. Each write tells the collider and the mesh just the
// rectangle it changed.
class Terrain : public Component {
  WS_TYPE(Terrain, Component)
  // Above kMaxResolution the grid stays at kMaxResolution (and says so once).
  static constexpr int kMaxResolution = 4097;
  int heightmapResolution = 33;
  Vec3 size{100, 10, 100};

  void Awake() override;

  // Height sample (0..1) at grid point (x, z), clamped to the grid.
  float sample(int x, int z) const;
  void setSample(int x, int z, float value);
  // Replaces a block of samples whose first corner is (x0, z0); rows by Z.
  void setHeights(int x0, int z0, const std::vector<std::vector<float>>& block);

  // The window of width x depth samples from (x0, z0), row by row; samples off the grid read
  // as the nearest edge sample.
  std::vector<float> getHeights(int x0, int z0, int width, int depth) const;
  // Writes such a window (width x depth values, row by row); samples off the grid are skipped.
  void setHeights(int x0, int z0, int width, int depth, std::span<const float> values);
  // The grid window covering a world box's X and Z, clipped to the grid.
  GridRect windowAround(const Vec3& worldMin, const Vec3& worldMax) const;

  // World height of the surface under a world point, interpolated between samples.
  float sampleHeight(const Vec3& worldPosition) const;
  // World position of grid point (x, z).
  Vec3 gridToWorld(int x, int z) const;
  // Grid coordinates (fractional) of a world point.
  Vec2 worldToGrid(const Vec3& worldPosition) const;
  // World distance between neighbouring samples along X and Z.
  Vec2 cellSize() const;

  // The samples, with every change logged (see HeightField::changedSince).
  const HeightField& field() const;
  // Raised on every change of the heights or of size, so the collider and the mesh follow.
  uint64_t version() const { return field().version(); }

  // Calls `call` right after each write of the heights, until `who` stops following or is
  // destroyed: the collider follows an edit at once, before the next step.
  void follow(const Object& who, std::function<void()> call) const;
  void unfollow(const Object& who) const;

  // Keeps the heights as they stand now as the ground's rest (once per grid size): what was
  // dug below it reads as fresh earth. Called when the level has loaded and before a dent.
  void keepRest() const;
  // World depth of sample (x, z) below its rest height; 0 at or above it.
  float depthBelowRest(int x, int z) const;

  // The reflected `heights`: rows along Z. A write changes only the samples that differ.
  std::vector<std::vector<float>> heightRows() const;
  void setHeightRows(const std::vector<std::vector<float>>& rows);

 private:
  // Brings the grid to heightmapResolution, and logs a change of size over the whole grid.
  void settle() const;
  void changed();
  struct Follower {
    const Object* who;
    std::shared_ptr<LifeToken> life;
    std::function<void()> call;
  };
  mutable std::vector<Follower> followers_;
  mutable HeightField field_{33};
  mutable Vec3 settledSize_{100, 10, 100};
  mutable std::vector<float> rest_;  // heights at rest, empty until kept
  mutable uint64_t restLayout_ = 0;
};

}  // namespace ws
