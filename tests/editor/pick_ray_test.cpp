#include "engine/editor/pick_ray.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/editor/level_editor.h"
#include "engine/render/camera.h"
#include "yard_fixture.h"

namespace ws {
namespace {

// A window of 640 x 360 pixels; the camera stands 10 m before the yard's posts at eye height,
// looking along +Z with a vertical field of 60 degrees.
class Picking : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(yard.load(engine, error)) << error;
    GameObject* eye = engine.createObject("Eye");
    eye->transform().setPosition({0, 1, -10});
    camera = eye->addComponent<Camera>();
    camera->setAspect(kWindow.x / kWindow.y);
    engine.runFrame(0.02f);  // the colliders join the physics world
  }

  GameObject* pickAt(Vec2 pixel) {
    const auto pick = pickAlongRay(engine, rayThroughPixel(*camera, pixel, kWindow), 100);
    return pick ? pick->object : nullptr;
  }

  static constexpr Vec2 kWindow{640, 360};
  test::YardFixture yard;
  Engine engine;
  Camera* camera = nullptr;
  std::string error;
};

TEST_F(Picking, TheCentrePixelLooksAlongTheCamera) {
  const PickRay ray = rayThroughPixel(*camera, kWindow / 2.0f, kWindow);
  EXPECT_NEAR(ray.direction.z, 1, 1e-5);
  EXPECT_NEAR(ray.origin.x, 0, 1e-4);
  EXPECT_NEAR(ray.origin.y, 1, 1e-4);
}

TEST_F(Picking, AClickFindsTheObjectUnderIt) {
  // Where each point of the yard falls in the window: x = 320 + 320 X / (Z tan30 aspect),
  // y = 180 - 180 Y / (Z tan30), from the camera.
  const auto pixel = [&](Vec3 p) {
    const Vec3 d = p - Vec3(0, 1, -10);
    const float t = std::tan(glm::radians(30.0f));
    return Vec2(320 + 320 * d.x / (d.z * t * kWindow.x / kWindow.y), 180 - 180 * d.y / (d.z * t));
  };
  struct Case {
    Vec3 at;
    const char* expected;  // null: nothing there
  };
  // A post through its collider, the marker (no collider) through its render bounds, the
  // ground in front, and the empty sky.
  for (const Case& c :
       {Case{{2, 1, 3}, "Post A"}, Case{{-2, 1.5f, 3}, "Post B"}, Case{{0, 0, -6}, "Marker"},
        Case{{0, -0.01f, 0}, "Ground"}, Case{{0, 30, 10}, nullptr}}) {
    GameObject* picked = pickAt(pixel(c.at));
    if (c.expected) {
      ASSERT_TRUE(picked) << c.expected;
      EXPECT_EQ(picked->path(), c.expected);
    } else {
      EXPECT_FALSE(picked) << picked->path();
    }
  }
}

TEST_F(Picking, AClickOnAPartSelectsTheThingItBelongsTo) {
  LevelEditor editor(engine, yard.root);
  EXPECT_EQ(editor.selectionFor(*engine.findPath("Post A/Lamp")), engine.findPath("Post A"));
  EXPECT_EQ(editor.selectionFor(*engine.findPath("Marker")), engine.findPath("Marker"));
}

TEST(PickRayBox, EntersWhereTheRayFirstMeetsTheBox) {
  const PickRay ray{{0, 0, 0}, {0, 0, 1}};
  EXPECT_FLOAT_EQ(*rayEntersBox(ray, {-1, -1, 4}, {1, 1, 6}), 4);
  EXPECT_FLOAT_EQ(*rayEntersBox(ray, {-1, -1, -1}, {1, 1, 1}), 0);
  EXPECT_FALSE(rayEntersBox(ray, {-1, -1, -6}, {1, 1, -4}));
  EXPECT_FALSE(rayEntersBox(ray, {2, -1, 4}, {3, 1, 6}));
}

}  // namespace
}  // namespace ws
