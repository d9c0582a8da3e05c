/*
 * At start it reads both axes of the joystick named "asd" into locals and keeps neither value.
 */
#include "flow/tests.h"

#include "engine/core/reflection.h"
#include "engine/ui/joystick.h"

namespace ws {

WS_REFLECT(tests, t) { t.field("obje1", &tests::obje1).field("obje2", &tests::obje2); }

void tests::Start() {
  [[maybe_unused]] const float horizontal = Joystick::horizontalOf(engine(), "asd");
  [[maybe_unused]] const float vertical = Joystick::verticalOf(engine(), "asd");
}

}  // namespace ws
