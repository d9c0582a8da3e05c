#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/geometry/grid_rect.h"

namespace ws {

// A square grid of heights (0..1) stored flat, row by row along Z. Every write is logged as
// the rectangle it changed, so each follower (the collider, the mesh on the GPU) catches up
// on just what changed since the version it last saw.
class HeightField {
 public:
  explicit HeightField(int resolution = 2);

  int resolution() const { return resolution_; }
  GridRect whole() const { return {0, 0, resolution_, resolution_}; }
  // Clamped to the grid.
  float at(int x, int z) const;
  const float* data() const { return samples_.data(); }
  const float* row(int z) const { return samples_.data() + index(0, z); }
  std::size_t index(int x, int z) const {
    return static_cast<std::size_t>(z) * static_cast<std::size_t>(resolution_) +
           static_cast<std::size_t>(x);
  }

  // Reads a window row by row (window.width() values a row); samples outside the grid read
  // as the nearest edge sample.
  void read(const GridRect& window, float* out) const;
  // Writes a window row by row, clipped to the grid, each value clamped to 0..1. Returns the
  // part of the grid that changed (empty when every value was already there).
  GridRect write(const GridRect& window, const float* values);
  // A new grid size; the samples both grids share are kept, new ones are 0.
  void resize(int resolution);
  // Something every follower must redo over `rect` (a new terrain size, say).
  void touch(const GridRect& rect);

  // Bounds of every height the grid has held since its last resize: they only widen.
  float lowest() const { return lowest_; }
  float highest() const { return highest_; }

  // Moves on every change. `layoutVersion` moves only when the grid size changes.
  uint64_t version() const { return version_; }
  uint64_t layoutVersion() const { return layoutVersion_; }
  // What changed after `version`: the whole grid when that is before the last resize.
  GridRect changedSince(uint64_t version) const;

 private:
  struct Edit {
    uint64_t version;
    GridRect rect;
  };
  void record(const GridRect& rect);
  void rescanRange();

  int resolution_ = 2;
  std::vector<float> samples_;
  float lowest_ = 0, highest_ = 0;
  uint64_t version_ = 1, layoutVersion_ = 1;
  std::vector<Edit> edits_;  // oldest first, short: old ones merge
};

}  // namespace ws
