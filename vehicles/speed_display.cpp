/*
 * Writes the length of the body's velocity to the text each frame; at 10.5 m/s the product is
 * 37.8, shown as 37.
 */
#include "vehicles/speed_display.h"

#include <string>

#include "engine/core/reflection.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/text.h"

namespace ws {

WS_REFLECT(SpeedDisplay, t) {
  t.field("body", &SpeedDisplay::body).field("text", &SpeedDisplay::text);
}

void SpeedDisplay::Update() {
  if (!body || !text) return reportMissing(!body ? "body" : "text");
  text->text = std::to_string(static_cast<int>(glm::length(body->velocity()) * 3.6f));
}

}  // namespace ws
