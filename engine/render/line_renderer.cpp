/*
 * Holds a line's points and gives them, and a box around them, in world space. Points are stored
 * as they were set, in world or object space as useWorldSpace says; worldPositions() converts them
 * on each call and bounds() builds on its result. The count must be set before the points, since
 * SetPosition never grows the list.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(LineRenderer, t) {
  t.field("positions", &LineRenderer::positions)
      .property("positionCount", &LineRenderer::positionCount, &LineRenderer::setPositionCount)
      .property("width", &LineRenderer::width, &LineRenderer::setWidth)
      .field("startWidth", &LineRenderer::startWidth)
      .field("endWidth", &LineRenderer::endWidth)
      .field("startColor", &LineRenderer::startColor)
      .field("endColor", &LineRenderer::endColor)
      .field("useWorldSpace", &LineRenderer::useWorldSpace)
      .method("SetPosition", &LineRenderer::SetPosition);
}

void LineRenderer::setPositionCount(int count) {
  // Growing adds points at zero, shrinking drops the last ones, and a negative count empties the
  // line.
  positions.resize(static_cast<std::size_t>(std::max(0, count)), Vec3(0));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0 || index >= positionCount()) {
    log().error(gameObject().path() + "#LineRenderer: SetPosition index " + std::to_string(index) +
                " is outside 0.." + std::to_string(positionCount() - 1));
    return;
  }
  positions[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vec3(0);
  return positions[static_cast<std::size_t>(index)];
}

std::vector<Vec3> LineRenderer::worldPositions() const {
  if (useWorldSpace) return positions;
  std::vector<Vec3> out;
  out.reserve(positions.size());
  for (const Vec3& p : positions) out.push_back(transform().transformPoint(p));
  return out;
}

Bounds LineRenderer::bounds() const {
  const auto points = worldPositions();
  if (points.empty()) return {transform().position(), Vec3(0)};
  Vec3 lo = points.front(), hi = points.front();
  for (const Vec3& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Half the wider end is added on every side: points (0,0,0) and (4,0,0) with widths 0.2 and 0.6
  // give centre (2,0,0) and half size (2.3,0.3,0.3).
  const float pad = std::max(startWidth, endWidth) * 0.5f;
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f + Vec3(pad)};
}

}  // namespace ws
