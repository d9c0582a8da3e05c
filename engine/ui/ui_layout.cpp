/*
 * Finds the canvas an object belongs to and the object's rectangle in screen pixels. screenRectOf
 * collects the objects up to the topmost canvas, goes back down placing each rectangle inside the
 * one before in canvas units, and scales to pixels only at the end.
 */
#include "engine/ui/ui_layout.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace ws {

Canvas* rootCanvasOf(const GameObject& object) {
  Canvas* root = nullptr;
  // A canvas found higher up replaces the one before, so the outermost wins.
  for (const GameObject* o = &object; o; o = o->parent())
    if (Canvas* c = o->getComponent<Canvas>()) root = c;
  return root;
}

UiRect screenRectOf(const GameObject& object, Vec2 screenSize) {
  Canvas* canvas = rootCanvasOf(object);
  const float scale = canvas ? canvas->scaleFactor(screenSize) : 1.0f;
  std::vector<const GameObject*> chain;
  for (const GameObject* o = &object; o; o = o->parent()) {
    chain.push_back(o);
    if (canvas && o == &canvas->gameObject()) break;
  }
  UiRect rect{{0, 0}, screenSize / scale};
  // The canvas itself fills the screen; each rect below it sits inside its parent's.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (canvas && *it == &canvas->gameObject()) continue;
    const RectTransform* r = (*it)->getComponent<RectTransform>();
    // An object without a RectTransform hands its parent's rectangle on unchanged.
    if (!r) continue;
    const Vec2 parentSize = rect.size();
    const Vec2 anchorLow = rect.min + r->anchorMin * parentSize;
    const Vec2 anchorHigh = rect.min + r->anchorMax * parentSize;
    const Vec2 size = (anchorHigh - anchorLow) + r->size;
    // In a parent 1280 wide, anchors and pivot at 0.5, position 0 and size 100 put the pivot at
    // 640 and the edges at 590 and 690.
    const Vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * r->pivot + r->anchoredPosition;
    rect.min = pivotPoint - r->pivot * size;
    rect.max = rect.min + size;
  }
  return {rect.min * scale, rect.max * scale};
}

}  // namespace ws
