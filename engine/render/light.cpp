/*
 * Registers the light's settings with reflection under their own names; nothing is lit or drawn
 * here.
 */
#include "engine/render/light.h"

#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(Light, t) {
  t.field("lightType", &Light::lightType)
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("range", &Light::range)
      .field("spotAngle", &Light::spotAngle)
      .field("shadows", &Light::shadows);
}

}  // namespace ws
