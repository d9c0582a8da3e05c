#pragma once
#include <vector>

#include "engine/render/renderer.h"

namespace ws {

// A ribbon through a list of points, turned to face the camera. Width runs from startWidth
// at the first point to endWidth at the last.
class LineRenderer : public Renderer {
  WS_TYPE(LineRenderer, Renderer)
  std::vector<Vec3> positions;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  bool useWorldSpace = true;  // false: positions are in the object's local space

  int positionCount() const { return static_cast<int>(positions.size()); }
  void setPositionCount(int count);
  // An index outside 0..positionCount-1 is logged with the object's name and ignored.
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  float width() const { return startWidth; }
  void setWidth(float w) { startWidth = endWidth = w; }
  void setColor(const Color& c) { startColor = endColor = c; }

  // The points in world space.
  std::vector<Vec3> worldPositions() const;
  Bounds bounds() const override;
};

}  // namespace ws
