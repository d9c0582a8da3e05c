/*
 * Feeds Input with values set by code. Key and button events queue in state_ until a poll hands
 * them over, while the other values are copied again at each poll.
 */
#include "engine/input/scripted_input_backend.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace ws {

ScriptedInputBackend& ScriptedInputBackend::install(Engine& engine) {
  auto backend = std::make_shared<ScriptedInputBackend>();
  ScriptedInputBackend& ref = *backend;
  // The reference is taken before this move empties the pointer; it stays valid while Input holds
  // the backend.
  engine.require<Input>().setBackend(std::move(backend));
  return ref;
}

void ScriptedInputBackend::poll(InputFrame& next) {
  next.keys.insert(next.keys.end(), state_.keys.begin(), state_.keys.end());
  next.mouseButtons.insert(next.mouseButtons.end(), state_.mouseButtons.begin(),
                           state_.mouseButtons.end());
  // Emptied after copying, so each event is delivered once.
  state_.keys.clear();
  state_.mouseButtons.clear();
  next.mousePosition = state_.mousePosition;
  next.axes = state_.axes;
  next.touches = state_.touches;
  next.acceleration = state_.acceleration;
}

}  // namespace ws
