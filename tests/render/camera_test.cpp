// Camera matrices in the engine's convention: left-handed, looking down +Z, GL clip space.
#include <gtest/gtest.h>

#include "tests/render/render_fixture.h"

namespace ws {
namespace {

// Applied from right to left: world to camera space, then to clip space, with the division by w
// left to the caller.
Vec4 clipOf(const Camera& c, Vec3 world) {
  return c.projectionMatrix() * c.worldToCameraMatrix() * Vec4(world, 1);
}

class CameraMatrices : public ::testing::Test {
 protected:
  // Must stay above the camera, whose initializer already uses the engine.
  Engine engine;
  Camera* camera = test::addCamera(engine, "Camera", {0, 0, -10});
};

TEST_F(CameraMatrices, CameraSpaceLooksDownPlusZWithXRight) {
  // The camera stands at z = -10, so a point at world z = 0 lies 10 ahead of it.
  const Vec4 p = camera->worldToCameraMatrix() * Vec4(1, 2, 0, 1);
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_NEAR(p.z, 10, 1e-5);
  camera->transform().setEulerAngles({0, 90, 0});  // now facing +X
  const Vec4 q = camera->worldToCameraMatrix() * Vec4(5, 0, -10, 1);
  EXPECT_NEAR(q.z, 5, 1e-5);
}

TEST_F(CameraMatrices, NearAndFarPlanesMapToTheEndsOfTheDepthRange) {
  camera->nearClipPlane = 1;
  camera->farClipPlane = 100;
  // From z = -10, the near distance 1 falls at -9 and the far distance 100 at 90.
  const Vec4 n = clipOf(*camera, {0, 0, -9}), f = clipOf(*camera, {0, 0, 90});
  EXPECT_NEAR(n.z / n.w, -1, 1e-4);
  EXPECT_NEAR(f.z / f.w, 1, 1e-4);
  camera->setAspect(2);
  EXPECT_FLOAT_EQ(camera->aspect(), 2);
  camera->resetAspect();
  EXPECT_NEAR(camera->aspect(), 1280.0f / 720.0f, 1e-5);
}

TEST_F(CameraMatrices, SetMatricesOverrideUntilReset) {
  const Mat4 view = camera->worldToCameraMatrix(), projection = camera->projectionMatrix();
  camera->setWorldToCameraMatrix(Mat4(2));
  camera->setProjectionMatrix(Mat4(3));
  // Neither the move nor the new field of view may show through while the matrices are overridden.
  camera->transform().setPosition({5, 5, 5});
  camera->fieldOfView = 20;
  EXPECT_EQ(camera->worldToCameraMatrix(), Mat4(2));
  EXPECT_EQ(camera->projectionMatrix(), Mat4(3));
  // Put back before the resets, because the results are compared with matrices taken at this
  // position and angle.
  camera->transform().setPosition({0, 0, -10});
  camera->fieldOfView = 60;
  camera->resetWorldToCameraMatrix();
  camera->resetProjectionMatrix();
  EXPECT_EQ(camera->worldToCameraMatrix(), view);
  EXPECT_EQ(camera->projectionMatrix(), projection);
}

TEST_F(CameraMatrices, ObliqueNearPlaneClipsWhatLiesBehindIt) {
  // Keep camera-space z >= 8 (plane 0x + 0y + 1z - 8 >= 0), tilted a little for good measure.
  const Vec4 plane = Vec4(glm::normalize(Vec3(0, 0.2f, 1)), -8);
  // The normalized plane has z part 0.981. Depth 7 gives 6.86 - 8, below zero and clipped; depth
  // 10 gives 9.81 - 8, above zero and kept.
  camera->setProjectionMatrix(camera->CalculateObliqueMatrix(plane));
  struct Case {
    Vec3 world;
    bool kept;
  };
  for (const Case& c : {Case{{0, 0, -3}, false},  // camera space z 7: behind the plane
                        Case{{0, 0, 0}, true},    // z 10
                        Case{{0, 0, 500}, true}}) {
    const Vec4 clip = clipOf(*camera, c.world);
    const bool inside = clip.z >= -clip.w && clip.z <= clip.w;
    EXPECT_EQ(inside, c.kept) << "z " << c.world.z;
  }
}

}  // namespace
}  // namespace ws
