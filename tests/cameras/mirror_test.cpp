// The planar mirror through the render walk without a GPU: its plane, where its reflection
// camera stands and looks, one reflection camera per rendering camera, what it leaves out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cameras/mirror_reflection.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"

namespace ws {
namespace {

// Notes which camera was about to draw its object, and where that camera stood.
class MirrorSightProbe : public Component {
  WS_TYPE(MirrorSightProbe, Component)
  struct Sight {
    std::string camera;
    Vec3 position;
    Vec3 angles;
    Mat4 worldToCamera;
    int pixelLights;
    bool inverted;
  };
  // Grows by one entry per camera per frame and is never emptied, so after several frames the
  // oldest entries come first.
  std::vector<Sight> sights;
  // The state is copied at the moment of drawing because the mirror changes the light count and
  // the culling only for its own render; read after the frame, they are back to normal.
  void OnWillRenderObject() override {
    Camera* c = Camera::current(engine());
    sights.push_back({c->gameObject().name, c->transform().position(), c->transform().eulerAngles(),
                      c->worldToCameraMatrix(), engine().require<QualitySettings>().pixelLightCount,
                      engine().require<RenderSystem>().invertCulling});
  }
  // Matches only at the start of the name, so "Camera" finds the main camera and not "Mirror Refl
  // Camera id...". Gives the earliest match; the pointer holds until the next sight is added.
  const Sight* by(const std::string& prefix) const {
    for (const Sight& s : sights)
      if (s.camera.rfind(prefix, 0) == 0) return &s;
    // Null means no such camera came to draw the object, which is how the tests show that
    // something was left out.
    return nullptr;
  }
};
WS_REFLECT(MirrorSightProbe, t) {}

constexpr float kTol = 1e-3f;

void expectNear(const Vec4& a, const Vec4& b, float tolerance) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], tolerance) << "component " << i;
}
void expectNear(const Vec3& a, const Vec3& b, float tolerance) {
  // Both fourth components are 0, so only x, y and z can differ.
  expectNear(Vec4(a, 0), Vec4(b, 0), tolerance);
}

class Mirror : public ::testing::Test {
 protected:
  Engine engine;
  MirrorReflection* mirror = nullptr;
  MeshRenderer* surface = nullptr;

  void SetUp() override { engine.log().setEcho(false); }

  Camera* addCamera(const std::string& name, Vec3 position, Vec3 angles) {
    GameObject* o = engine.createObject(name);
    o->transform().setPositionAndRotation(position, fromEuler(angles));
    return o->addComponent<Camera>();
  }
  // A 2 by 2 mirror through `position` facing along its up direction.
  void addMirror(Vec3 position, Vec3 angles) {
    GameObject* o = engine.createObject("Mirror");
    o->transform().setPositionAndRotation(position, fromEuler(angles));
    // The plane mesh is 10 units wide, so 0.2 makes it 2. The scale along the normal stays 1.
    o->transform().setLocalScale({0.2f, 1, 0.2f});
    surface = o->addComponent<MeshRenderer>();
    surface->mesh = PrimitiveMesh::plane;
    auto material = std::make_shared<Material>();
    material->shader = MaterialShader::Mirror;
    surface->materials = {material};
    mirror = o->addComponent<MirrorReflection>();
  }
  MirrorSightProbe* addProbe(const std::string& name, Vec3 position, int layer = 0) {
    GameObject* o = engine.createObject(name);
    o->layer = layer;
    o->transform().setPosition(position);
    o->transform().setLocalScale({0.5f, 0.5f, 0.5f});
    // The probe is told of a draw only because its object has a renderer to be drawn.
    o->addComponent<MeshRenderer>();
    return o->addComponent<MirrorSightProbe>();
  }
  std::vector<GameObject*> reflectionCameras() {
    std::vector<GameObject*> out;
    // Walks the scene's objects because findPath does not find these hidden cameras. Destroyed
    // ones are skipped, as they may still be listed.
    for (GameObject* o : engine.scene().objectsInOrder())
      if (o->name.rfind("Mirror Refl Camera", 0) == 0 && !o->destroyed()) out.push_back(o);
    return out;
  }
};

TEST(MirrorMath, ReflectionMatrixPlaneAndSign) {
  // Facing straight up at height 0 with offset 0.07: the plane (0, 1, 0, -0.07).
  const Mat4 r = MirrorReflection::CalculateReflectionMatrix({0, 1, 0, -0.07f});
  // The point is 5 - 0.07 = 4.93 above the plane, so it lands at 5 - 2 * 4.93 = -4.86.
  expectNear(Vec3(r * Vec4(0, 5, 0, 1)), {0, -4.86f, 0}, kTol);
  // Here the distance is 0.93, giving 1 - 2 * 0.93 = -0.86; x and z lie along the plane and stay.
  expectNear(Vec3(r * Vec4(3, 1, -2, 1)), {3, -0.86f, -2}, kTol);
  // A tilted plane through (1, 2, 3): its points stay, its normal turns round.
  const Vec3 n = glm::normalize(Vec3(1, 2, -1));
  const Vec3 p(1, 2, 3);
  // A plane with unit normal n through p has -dot(n, p) as its fourth number; an unnormalised n
  // would scale the reflection wrongly.
  const Mat4 tilted = MirrorReflection::CalculateReflectionMatrix(Vec4(n, -glm::dot(n, p)));
  expectNear(Vec3(tilted * Vec4(p, 1)), p, kTol);
  // With w = 0 the normal is taken as a direction, so the plane's offset does not move it.
  expectNear(Vec3(tilted * Vec4(n, 0)), -n, kTol);

  EXPECT_EQ(MirrorReflection::sgn(2.5f), 1);
  EXPECT_EQ(MirrorReflection::sgn(-0.1f), -1);
  EXPECT_EQ(MirrorReflection::sgn(0), 0);
}

TEST_F(Mirror, CameraSpacePlaneIsTheOffsetPlaneSeenFromTheCamera) {
  addMirror({0, 0, 0}, {0, 0, 0});
  Camera* camera = addCamera("Camera", {0, 0, 0}, {0, 0, 0});
  const Vec4 q = mirror->CameraSpacePlane(*camera, {0, 0, 0}, {0, 1, 0}, 1);
  expectNear(q, {0, 1, 0, -0.07f}, kTol);
  // Looking down from 5 above: the normal comes at the eye along -Z of the camera.
  camera->transform().setPositionAndRotation({0, 5, 0}, fromEuler({90, 0, 0}));
  // The plane lies 5 - 0.07 = 4.93 ahead, on the camera's +Z. The sign -1 turns the normal from -Z
  // to +Z, and the last number is -(1 * 4.93) = -4.93.
  expectNear(mirror->CameraSpacePlane(*camera, {0, 0, 0}, {0, 1, 0}, -1), {0, 0, 1, -4.93f}, kTol);
}

TEST_F(Mirror, ReflectionCameraStandsAtTheMirrorImageOfTheEye) {
  addMirror({0, 0, 0}, {0, 0, 0});
  // Full scale makes the mirror 10 by 10 instead of 2 by 2.
  surface->transform().setLocalScale({1, 1, 1});
  Camera* camera = addCamera("Camera", {0, 5, 0}, {60, 20, 5});
  MirrorSightProbe* probe = addProbe("Above", {1, 0.5f, 2.5f});
  engine.endBuild();
  engine.runFrame(0.02f);

  const auto cameras = reflectionCameras();
  ASSERT_EQ(cameras.size(), 1u);
  const std::string name = "Mirror Refl Camera id" + std::to_string(mirror->instanceId()) +
                           " for " + std::to_string(camera->instanceId());
  EXPECT_EQ(cameras[0]->name, name);
  const MirrorSightProbe::Sight* sight = probe->by("Mirror Refl Camera");
  ASSERT_NE(sight, nullptr);
  // Placed at the reflected eye, turned only about the vertical and the view axis.
  expectNear(sight->position, {0, -4.86f, 0}, kTol);
  // The pitch of 60 becomes 0 while 20 and 5 are kept, so these angles alone do not describe the
  // reflected view; the matrix checked next does.
  expectNear(sight->angles, {0, 20, 5}, 0.01f);
  // It renders through the camera's view times the reflection about the offset plane.
  const Mat4 r = MirrorReflection::CalculateReflectionMatrix({0, 1, 0, -0.07f});
  // The reflection stands on the right, so world points are mirrored first and then taken into the
  // camera's view.
  const Mat4 expected = camera->worldToCameraMatrix() * r;
  for (int c = 0; c < 4; ++c) expectNear(sight->worldToCamera[c], expected[c], kTol);
  // The last column of the inverted view matrix is the eye's place in the world, and it must agree
  // with the transform's position above.
  expectNear(Vec3(glm::inverse(sight->worldToCamera)[3]), {0, -4.86f, 0}, kTol);
  // Without pixel lights, culling turned round, for that render only.
  EXPECT_EQ(sight->pixelLights, 0);
  // A reflection reverses the winding of triangles, so without this the front faces would be
  // culled and the back faces drawn.
  EXPECT_TRUE(sight->inverted);
  EXPECT_FALSE(probe->by("Camera")->inverted);
  EXPECT_EQ(engine.require<QualitySettings>().pixelLightCount, 4);
  EXPECT_FALSE(engine.require<RenderSystem>().invertCulling);
  EXPECT_FALSE(MirrorReflection::s_InsideRendering);

  // Afterwards it waits at the eye; hidden, never saved, not rendering by itself.
  expectNear(cameras[0]->transform().position(), {0, 5, 0}, kTol);
  EXPECT_EQ(cameras[0]->hideFlags, hide::AndDontSave);
  EXPECT_EQ(engine.findPath(name), nullptr);
  Camera* reflection = cameras[0]->getComponent<Camera>();
  ASSERT_NE(reflection, nullptr);
  EXPECT_FALSE(reflection->enabled());
  EXPECT_EQ(reflection->targetTexture, mirror->m_ReflectionTexture);
  // 0x10 is bit 4, so layer 4 is masked out and the other layers stay in.
  EXPECT_EQ(reflection->cullingMask, ~0x10);
  ASSERT_NE(mirror->m_ReflectionTexture, nullptr);
  EXPECT_EQ(mirror->m_ReflectionTexture->width, 256);
  EXPECT_EQ(mirror->m_ReflectionTexture->height, 256);
  EXPECT_EQ(mirror->m_ReflectionTexture->depth, 16);
  EXPECT_TRUE(mirror->m_ReflectionTexture->isPowerOfTwo);
  EXPECT_EQ(mirror->m_ReflectionTexture->name,
            "__MirrorReflection" + std::to_string(mirror->instanceId()));
  EXPECT_EQ(surface->materials[0]->texture("_ReflectionTex"), mirror->m_ReflectionTexture);
}

TEST_F(Mirror, EachRenderingCameraGetsItsOwnReflectionCamera) {
  // Turning by -90 about X carries the mirror's up direction to -Z, towards both cameras.
  addMirror({0, 1, 0}, {-90, 0, 0});  // upright, facing -Z
  Camera* first = addCamera("First", {0, 1, -5}, {0, 0, 0});
  Camera* second = addCamera("Second", {1, 1.5f, -6}, {0, 0, 0});
  engine.endBuild();
  // Several frames, so that a camera made anew each frame would show up as more than two.
  for (int i = 0; i < 3; ++i) engine.runFrame(0.02f);
  ASSERT_EQ(reflectionCameras().size(), 2u);
  // The result is keyed by the rendering camera's object name, so the two cameras need different
  // names here.
  const Json names = mirror->reflectionCameraNames();
  const std::string id = "Mirror Refl Camera id" + std::to_string(mirror->instanceId()) + " for ";
  EXPECT_EQ(names["First"], id + std::to_string(first->instanceId()));
  EXPECT_EQ(names["Second"], id + std::to_string(second->instanceId()));
  EXPECT_NE(mirror->reflectionCameraFor(*first), mirror->reflectionCameraFor(*second));
  // One texture for both; a reflection camera is never given one of its own.
  EXPECT_EQ(mirror->reflectionCameraFor(*first)->targetTexture, mirror->m_ReflectionTexture);
}

TEST_F(Mirror, LayerFourIsNeverReflected) {
  addMirror({0, 1, 0}, {-90, 0, 0});
  addCamera("Camera", {0, 1, -5}, {0, 0, 0});
  MirrorSightProbe* plain = addProbe("Plain", {-0.5f, 1, -2});
  MirrorSightProbe* four = addProbe("Four", {0.5f, 1, -2}, 4);
  MirrorSightProbe* behind = addProbe("Behind", {0, 1, 2});
  engine.endBuild();
  // -1 has every bit set, so it is not this mask that keeps layer 4 out below.
  ASSERT_EQ(mirror->m_ReflectLayers, -1);
  engine.runFrame(0.02f);
  EXPECT_NE(plain->by("Camera"), nullptr);
  EXPECT_NE(four->by("Camera"), nullptr);  // the camera itself draws it
  EXPECT_NE(plain->by("Mirror Refl Camera"), nullptr);
  EXPECT_EQ(four->by("Mirror Refl Camera"), nullptr);
  // Behind the mirror: cut away by the oblique near plane.
  EXPECT_EQ(behind->by("Mirror Refl Camera"), nullptr);
}

TEST_F(Mirror, NothingIsMadeWithoutAnEnabledRendererAndMaterial) {
  addMirror({0, 1, 0}, {-90, 0, 0});
  addCamera("Camera", {0, 1, -5}, {0, 0, 0});
  engine.endBuild();
  // Each of the two frames lacks one thing: first there is no material, then there is a material
  // but the renderer is disabled.
  surface->materials.clear();
  engine.runFrame(0.02f);
  surface->materials = {std::make_shared<Material>()};
  surface->setEnabled(false);
  engine.runFrame(0.02f);
  EXPECT_TRUE(reflectionCameras().empty());
  EXPECT_EQ(mirror->m_ReflectionTexture, nullptr);
  // With both in place the camera appears, which shows that the earlier frames made nothing for
  // want of them and not for some other reason in the setup.
  surface->setEnabled(true);
  engine.runFrame(0.02f);
  EXPECT_EQ(reflectionCameras().size(), 1u);
  // A material without the slot is left alone.
  EXPECT_EQ(surface->materials[0]->texture("_ReflectionTex"), nullptr);
}

TEST_F(Mirror, SizeChangeReplacesTheTextureAndDisablingDropsEverything) {
  addMirror({0, 1, 0}, {-90, 0, 0});
  addCamera("Camera", {0, 1, -5}, {0, 0, 0});
  engine.endBuild();
  engine.runFrame(0.02f);
  const auto before = mirror->m_ReflectionTexture;
  GameObject* camera = reflectionCameras().at(0);
  // The new size is looked at when the mirror next renders, so a frame must run before the checks.
  mirror->m_TextureSize = 512;
  engine.runFrame(0.02f);
  EXPECT_NE(mirror->m_ReflectionTexture, before);
  EXPECT_EQ(mirror->m_ReflectionTexture->width, 512);
  EXPECT_EQ(mirror->m_OldReflectionTextureSize, 512);
  EXPECT_EQ(reflectionCameras().at(0), camera);  // the cameras stay

  // Dropping happens within this call: the checks that follow run before another frame does.
  mirror->setEnabled(false);
  EXPECT_TRUE(reflectionCameras().empty());
  EXPECT_EQ(mirror->m_ReflectionTexture, nullptr);
  // The map must be emptied along with the cameras, or it would keep entries for destroyed
  // objects.
  EXPECT_TRUE(mirror->m_ReflectionCameras.empty());
  // A frame with the mirror disabled must not bring the camera back.
  engine.runFrame(0.02f);
  EXPECT_TRUE(reflectionCameras().empty());
  mirror->setEnabled(true);
  // The camera and the texture are checked only after a frame, since they are made during
  // rendering.
  engine.runFrame(0.02f);
  EXPECT_EQ(reflectionCameras().size(), 1u);
  EXPECT_NE(mirror->m_ReflectionTexture, nullptr);
}

}  // namespace
}  // namespace ws
