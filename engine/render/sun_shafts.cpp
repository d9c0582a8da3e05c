/*
 * Reflects the streaks' strength and colour under their field names.
 */
#include "engine/render/sun_shafts.h"

#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(SunShafts, t) {
  t.field("intensity", &SunShafts::intensity).field("color", &SunShafts::color);
}

}  // namespace ws
