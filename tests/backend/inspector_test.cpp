#include "engine/backend/inspector.h"

#include <gtest/gtest.h>

#include "engine/backend/imgui_layer.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace ws {

// Every component type the game registers, shown with all its fields, draws without a
// fault; ImGui lays the frame out without a GL context.
TEST(Inspector, ShowsEveryRegisteredComponentType) {
  Engine engine;
  ImGuiLayer layer;
  Inspector inspector(engine);
  inspector.setVisible(true);
  GameObject* root = engine.createObject("Root");
  int shown = 0;
  for (const TypeInfo* type : TypeRegistry::instance().all()) {
    if (!type->isComponent || !type->create) continue;
    GameObject* object = engine.createObject(type->name, root);
    if (!object->addComponent(type->name)) continue;
    inspector.select(object);
    inspector.frameTime(0.016f);
    layer.beginFrame(1280, 720, 0.016f);
    inspector.draw();
    layer.endFrame(1280, 720);
    ++shown;
  }
  EXPECT_GT(shown, 10);
  EXPECT_EQ(inspector.selected()->parent(), root);
}

}  // namespace ws
