#include "engine/input/touch.h"

#include "engine/core/reflection.h"

namespace ws {

// A component that keeps the last touch it used shows it like any other field.
WS_STRUCT(Touch, s) {
  s.field("fingerId", &Touch::fingerId)
      .field("position", &Touch::position)
      .field("deltaPosition", &Touch::deltaPosition)
      .field("phase", &Touch::phase);
}

}  // namespace ws
