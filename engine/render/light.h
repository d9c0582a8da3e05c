#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ws {

WS_ENUM(LightType, Spot, Directional, Point)
WS_ENUM(LightShadows, None, Hard, Soft)

// A light; directional and spot lights shine along their object's forward (+Z).
class Light : public Component {
  WS_TYPE(Light, Component)
  LightType lightType = LightType::Point;
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;      // scene units, point and spot
  float spotAngle = 30;  // full cone angle, degrees
  LightShadows shadows = LightShadows::None;
};

}  // namespace ws
