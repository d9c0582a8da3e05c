/*
 * Keeps a square grid of heights together with a short log of changed rectangles, each stamped
 * with the version it produced. Writes and touches go through record, which moves the version on;
 * a follower hands back the version it last saw and gets one rectangle covering everything later.
 * A resize empties the log and starts a new layout, so a follower from before it gets the whole
 * grid.
 */
#include "engine/geometry/height_field.h"

#include <algorithm>

namespace ws {

namespace {
// Enough for a frame's worth of small edits; beyond it the oldest merge into one.
constexpr std::size_t kEditLog = 32;
}  // namespace

HeightField::HeightField(int resolution) { resize(resolution); }

float HeightField::at(int x, int z) const {
  x = std::clamp(x, 0, resolution_ - 1);
  z = std::clamp(z, 0, resolution_ - 1);
  return samples_[index(x, z)];
}

void HeightField::read(const GridRect& window, float* out) const {
  for (int z = window.z0; z < window.z1; ++z)
    for (int x = window.x0; x < window.x1; ++x) *out++ = at(x, z);
}

GridRect HeightField::write(const GridRect& window, const float* values) {
  const GridRect clipped = window.intersected(whole());
  GridRect changed;
  float lo = lowest_, hi = highest_;
  for (int z = clipped.z0; z < clipped.z1; ++z) {
    // Rows in values lie window.width() apart even where the grid cuts the window: with window.x0
    // = -2 the clipped row starts at 0, so the first two values of each row are skipped.
    const float* in = values + static_cast<std::size_t>(z - window.z0) * window.width() +
                      (clipped.x0 - window.x0);
    float* dst = samples_.data() + index(clipped.x0, z);
    int first = -1, last = -1;
    for (int i = 0; i < clipped.width(); ++i) {
      const float v = std::clamp(in[i], 0.0f, 1.0f);  // NaN stays out of the grid below
      if (!(v == v) || dst[i] == v) continue;
      dst[i] = v;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      if (first < 0) first = i;
      last = i;
    }
    if (first >= 0) changed = changed.united({clipped.x0 + first, z, clipped.x0 + last + 1, z + 1});
  }
  if (changed.empty()) return changed;
  lowest_ = lo;
  highest_ = hi;
  record(changed);
  return changed;
}

void HeightField::resize(int resolution) {
  resolution = std::max(2, resolution);
  // The samples are still empty when the constructor calls, so the grid is built even if the size
  // equals the default of 2.
  if (resolution == resolution_ && !samples_.empty()) return;
  std::vector<float> next(static_cast<std::size_t>(resolution) * resolution, 0.0f);
  const int keep = samples_.empty() ? 0 : std::min(resolution, resolution_);
  // index still uses the old resolution_, so the rows must be copied before that member changes.
  for (int z = 0; z < keep; ++z)
    std::copy_n(samples_.data() + index(0, z), keep,
                next.data() + static_cast<std::size_t>(z) * resolution);
  samples_ = std::move(next);
  resolution_ = resolution;
  edits_.clear();
  layoutVersion_ = ++version_;
  rescanRange();
}

void HeightField::touch(const GridRect& rect) {
  const GridRect clipped = rect.intersected(whole());
  if (!clipped.empty()) record(clipped);
}

GridRect HeightField::changedSince(uint64_t version) const {
  if (version >= version_) return {};
  if (version < layoutVersion_) return whole();
  GridRect out;
  for (auto it = edits_.rbegin(); it != edits_.rend() && it->version > version; ++it)
    out = out.united(it->rect);
  return out;
}

void HeightField::record(const GridRect& rect) {
  ++version_;
  if (edits_.size() == kEditLog) {
    // The merged rectangle keeps the newer version, so a follower between the two edits is told
    // too much rather than too little.
    edits_[1].rect = edits_[1].rect.united(edits_[0].rect);
    edits_.erase(edits_.begin());
  }
  edits_.push_back({version_, rect});
}

void HeightField::rescanRange() {
  const auto [lo, hi] = std::minmax_element(samples_.begin(), samples_.end());
  lowest_ = *lo;
  highest_ = *hi;
}

}  // namespace ws
