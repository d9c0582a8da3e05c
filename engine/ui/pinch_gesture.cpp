/*
 * Turns this frame's touches into a pinch amount or a one-finger drag. Both go through
 * freeFingers, which leaves out fingers that came down on a widget and remembers their ids in
 * onWidgets_ between frames, so it has to run in the frame a touch begins to know whose it is.
 */
#include "engine/ui/pinch_gesture.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"

namespace ws {

std::vector<const Touch*> PinchGesture::freeFingers(Engine& engine) {
  const Input& input = engine.require<Input>();
  const RenderSystem* render = engine.find<RenderSystem>();
  const Vec2 screen =
      render ? Vec2(render->screenWidth(), render->screenHeight()) : Vec2(1280, 720);
  std::vector<const Touch*> free;
  for (const Touch& t : input.touches()) {
    auto owned = std::find(onWidgets_.begin(), onWidgets_.end(), t.fingerId);
    if (t.phase == TouchPhase::Began) {
      // Drops the mark left by an earlier touch with this id, which also keeps a second call in
      // the same frame from storing the id twice.
      if (owned != onWidgets_.end()) onWidgets_.erase(owned);
      if (engine.require<UiSystem>().hitTest(t.position, screen)) {
        onWidgets_.push_back(t.fingerId);
        continue;
      }
    } else if (owned != onWidgets_.end()) {
      continue;
    }
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) free.push_back(&t);
  }
  return free;
}

float PinchGesture::spread(Engine& engine) {
  const std::vector<const Touch*> free = freeFingers(engine);
  if (free.size() < 2) return 0;
  const Touch& a = *free[0];
  const Touch& b = *free[1];
  if (a.phase == TouchPhase::Began || b.phase == TouchPhase::Began) return 0;
  const float now = glm::length(a.position - b.position);
  // Fingers now at 100 and 300 that moved by -10 and +10 were at 110 and 290, so the spacing went
  // from 180 to 200 and the result is 20.
  const float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
  return now - before;
}

}  // namespace ws

namespace ws {

Vec2 PinchGesture::drag(Engine& engine) {
  const std::vector<const Touch*> free = freeFingers(engine);
  if (free.size() != 1 || free[0]->phase == TouchPhase::Began) return Vec2(0.0f);
  return free[0]->deltaPosition;
}

}  // namespace ws
