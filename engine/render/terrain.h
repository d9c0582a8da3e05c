#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ws {

// A height-map terrain: the collider and the mesh both follow it.
// heights holds heightmapResolution rows along Z, each of heightmapResolution samples along
// X, each 0..1 of size.y. The terrain's origin is its object's position; it spans size.x by
// size.z from there.
class Terrain : public Component {
  WS_TYPE(Terrain, Component)
  int heightmapResolution = 33;
  Vec3 size{100, 10, 100};
  std::vector<std::vector<float>> heights;  // empty rows read as 0

  void Awake() override;

  // Height sample (0..1) at grid point (x, z), clamped to the grid.
  float sample(int x, int z) const;
  void setSample(int x, int z, float value);
  // Replaces a block of samples whose first corner is (x0, z0); rows by Z.
  void setHeights(int x0, int z0, const std::vector<std::vector<float>>& block);
  // World height of the surface under a world point, interpolated between samples.
  float sampleHeight(const Vec3& worldPosition) const;
  // World position of grid point (x, z).
  Vec3 gridToWorld(int x, int z) const;
  // Grid coordinates (fractional) of a world point.
  Vec2 worldToGrid(const Vec3& worldPosition) const;
  // Raised on every change of the heights, so the collider and the mesh can follow.
  uint64_t version() const { return version_; }

 private:
  void normalise();
  uint64_t version_ = 1;
};

}  // namespace ws
