#pragma once
// A canvas of the default 1280 x 720 reference with one widget object below it.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace ws::test {

struct UiFixture {
  Engine engine;
  GameObject* canvas = nullptr;

  UiFixture() { canvas = engine.createObject("Canvas"), canvas->addComponent<Canvas>(); }

  // A widget centred at `position` (canvas units from the centre) of `size`.
  GameObject* widget(const std::string& name, Vec2 position, Vec2 size) {
    GameObject* o = engine.createObject(name, canvas);
    auto* rect = o->addComponent<RectTransform>();
    rect->anchoredPosition = position;
    rect->size = size;
    return o;
  }

  // A button whose events append their names to `events`.
  Button* button(const std::string& name, Vec2 position, Vec2 size,
                 std::vector<std::string>& events) {
    GameObject* o = widget(name, position, size);
    o->addComponent<Image>();
    auto* b = o->addComponent<Button>();
    b->onPointerDown.addListener([&events](const Json&) { events.push_back("down"); });
    b->onPointerUp.addListener([&events](const Json&) { events.push_back("up"); });
    b->onClick.addListener([&events](const Json&) { events.push_back("click"); });
    return b;
  }
};

}  // namespace ws::test
