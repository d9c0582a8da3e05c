// A real picture of a mirror through the headless GL renderer (EGL without a display): what
// stands behind the camera shows in it, what stands behind the mirror does not.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cameras/mirror_reflection.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "tests/gpu.h"
#include "tests/needs_device.h"

namespace ws {
namespace {

struct Rgb {
  int r, g, b;
};

std::shared_ptr<Material> unlit(Color color) {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->shader = MaterialShader::Unlit;
  return m;
}

class MirrorPicture : public ::testing::TestWithParam<GlApi> {
 protected:
  static constexpr int kW = 160, kH = 120;
  Engine engine;
  std::vector<uint8_t> pixels;

  test::Gpu& gpu() const { return test::Gpu::get(GetParam()); }
  void SetUp() override {
    engine.log().setEcho(false);
    WS_NEEDS(gpu().ok, "no " << glApiName(GetParam()) << " context: " << gpu().error);
    ASSERT_TRUE(gpu().context.makeCurrent());
    gpu().renderer.attach(engine);
  }
  void TearDown() override {
    if (gpu().ok) gpu().renderer.detach();
  }
  GameObject* addBox(const std::string& name, Vec3 position, Vec3 scale, Color color,
                     int layer = 0) {
    GameObject* o = engine.createObject(name);
    o->layer = layer;
    o->transform().setPosition(position);
    o->transform().setLocalScale(scale);
    o->addComponent<MeshRenderer>()->materials = {unlit(color)};
    return o;
  }
  Rgb at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * kW + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  static bool isRed(Rgb c) { return c.r > 200 && c.g < 40 && c.b < 40; }
  static bool isBlue(Rgb c) { return c.b > 200 && c.r < 40 && c.g < 40; }
};

TEST_P(MirrorPicture, ShowsWhatStandsBehindTheCameraAndNothingBehindTheMirror) {
  GameObject* eye = engine.createObject("Camera");
  eye->transform().setPosition({0, 1, -3});
  auto* camera = eye->addComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = {0, 0, 1, 1};

  // An upright 2 by 2 mirror at z = 0, facing the camera.
  GameObject* glass = engine.createObject("Mirror");
  glass->transform().setPositionAndRotation({0, 1, 0}, fromEuler({-90, 0, 0}));
  glass->transform().setLocalScale({0.2f, 1, 0.2f});
  auto* surface = glass->addComponent<MeshRenderer>();
  surface->mesh = PrimitiveMesh::plane;
  auto silver = std::make_shared<Material>();
  silver->shader = MaterialShader::Mirror;
  surface->materials = {silver};
  glass->addComponent<MirrorReflection>();

  // Behind the camera, so seen only in the mirror: red on the right, green on layer 4 on
  // the left. Between the mirror's image of the eye and the mirror: yellow, cut away.
  addBox("Red", {0.6f, 1, -4}, {0.8f, 0.8f, 0.8f}, {1, 0, 0, 1});
  addBox("Green", {-0.6f, 1, -4}, {0.8f, 0.8f, 0.8f}, {0, 1, 0, 1}, 4);
  addBox("Yellow", {0, 1, 1.5f}, {1.5f, 1.5f, 1.5f}, {1, 1, 0, 1});
  engine.endBuild();

  ASSERT_TRUE(gpu().renderer.renderToPixels(engine, kW, kH, pixels));
  if (const char* out = std::getenv("WORKSITE_MIRROR_PICTURE")) {
    if (FILE* f = std::fopen(out, "wb")) {
      std::fprintf(f, "P6 %d %d 255\n", kW, kH);
      for (std::size_t i = 0; i < pixels.size(); i += 4) std::fwrite(&pixels[i], 1, 3, f);
      std::fclose(f);
    }
  }
  // The red box 6.86 away through the mirror: right of the middle, about 12 pixels wide.
  EXPECT_TRUE(isRed(at(89, 60)));
  EXPECT_TRUE(isBlue(at(80, 60)));  // not the yellow box behind the mirror
  EXPECT_TRUE(isBlue(at(71, 60)));  // not the green box on layer 4
  EXPECT_TRUE(isBlue(at(5, 60)));   // outside the mirror: the background
  // The mirror's frame of pixels, not the whole picture, shows the red: straight left of
  // the mirror, at the red box's height, is background.
  EXPECT_TRUE(isBlue(at(30, 60)));
}

TEST_P(MirrorPicture, RenderTextureCameraDrawsNoShadowMapOfItsOwnAtLowAndMediumQuality) {
  GameObject* eye = engine.createObject("Camera");
  eye->transform().setPosition({0, 1, -3});
  eye->addComponent<Camera>();
  GameObject* sun = engine.createObject("Sun");
  sun->transform().setEulerAngles({45, 60, 0});
  auto* light = sun->addComponent<Light>();
  light->lightType = LightType::Directional;
  light->shadows = LightShadows::Soft;
  GameObject* glass = engine.createObject("Mirror");
  glass->transform().setPositionAndRotation({0, 1, 0}, fromEuler({-90, 0, 0}));
  glass->transform().setLocalScale({0.2f, 1, 0.2f});
  auto* surface = glass->addComponent<MeshRenderer>();
  surface->mesh = PrimitiveMesh::plane;
  auto silver = std::make_shared<Material>();
  silver->shader = MaterialShader::Mirror;
  surface->materials = {silver};
  // With its pixel lights on, the reflection would light and shade like the main view.
  glass->addComponent<MirrorReflection>()->m_DisablePixelLights = false;
  addBox("Box", {0.6f, 0.5f, -1.5f}, {1, 1, 1}, {1, 0, 0, 1})
      ->getComponent<MeshRenderer>()
      ->materials[0]
      ->shader = MaterialShader::Standard;
  engine.endBuild();

  GlRenderer& renderer = gpu().renderer;
  for (int level : {0, 1, 2}) {
    engine.require<QualitySettings>().SetQualityLevel(level, true);
    const GlRenderer::Stats before = renderer.stats();
    ASSERT_TRUE(renderer.renderToPixels(engine, kW, kH, pixels));
    const int own = renderer.stats().targetShadowMaps - before.targetShadowMaps;
    const int all = renderer.stats().shadowMaps - before.shadowMaps;
    if (level < 2) {
      EXPECT_EQ(own, 0) << "quality " << level;
      EXPECT_EQ(all, 0) << "quality " << level;
    } else {
      EXPECT_EQ(own, 1);  // the count sees it when there is one
      EXPECT_EQ(all, 2);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Apis, MirrorPicture, test::kGlApis, test::glApiTestName);

}  // namespace
}  // namespace ws
