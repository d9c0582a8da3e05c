// The same scene drawn under desktop OpenGL 3.3 and under OpenGL ES 3.0 gives the same
// picture, within a small tolerance: one set of shaders, and every road the renderer takes
// on ES alone (a draw a terrain chunk, depth read unfiltered, no base vertices) ends where
// desktop's does. The pictures are kept in the build folder as parity_<scene>_<api>.png.
#include <gtest/gtest.h>

#include <functional>

#include "engine/geometry/terrain.h"
#include "engine/render/bloom.h"
#include "engine/render/light.h"
#include "engine/render/sun_shafts.h"
#include "tests/gpu.h"
#include "tests/needs_device.h"
#include "tests/picture_diff.h"
#include "tests/render/headless_shot.h"
#include "tests/render/render_fixture.h"

namespace ws {
namespace {

// The excavator's level after a few frames: models, the dig site's terrain, shadows, the HUD.
bool excavatorLevel(test::HeadlessShot& shot) {
  if (!shot.loadLevel(1)) return false;
  shot.frames(30);
  return true;
}

// What the level does not show: a terrain of nine chunks with a hill, a box casting a soft
// shadow, and the low sun in view through bloom and sun shafts.
bool sunnyYard(test::HeadlessShot& shot) {
  Engine& engine = shot.engine();
  Camera* camera = test::addCamera(engine, "Camera", {0, 6, -40});
  camera->gameObject().tag = "MainCamera";
  camera->clearFlags = CameraClearFlags::Skybox;
  camera->transform().lookAt({0, 3, 0});
  camera->gameObject().addComponent<Bloom>();
  camera->gameObject().addComponent<SunShafts>();
  GameObject* sun = engine.createObject("Sun");
  sun->transform().setEulerAngles({8, 0, 0});
  sun->transform().rotate({0, 160, 0}, Space::World);
  auto* light = sun->addComponent<Light>();
  light->lightType = LightType::Directional;
  light->shadows = LightShadows::Soft;
  GameObject* ground = engine.createObject("Ground");
  ground->transform().setPosition({-150, 0, -100});
  auto* terrain = ground->addComponent<Terrain>();
  terrain->heightmapResolution = 300;
  terrain->size = {299, 10, 299};
  terrain->Awake();
  terrain->setHeights(140, 100, 20, 20, std::vector<float>(400, 0.4f));
  auto paint = std::make_shared<Material>();
  paint->color = {0.9f, 0.6f, 0.1f, 1};
  test::addBox(engine, "Box", {-8, 1, -14}, paint)->transform().setLocalScale({2, 2, 2});
  return true;
}

struct Scene {
  const char* name;
  std::function<bool(test::HeadlessShot&)> build;
};
void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.name; }

class GlApiParity : public ::testing::TestWithParam<Scene> {
 protected:
  std::vector<uint8_t> picture(GlApi api, std::string& error) {
    test::HeadlessShot shot(api);
    if (!shot.ready() || !GetParam().build(shot)) {
      error = shot.error();
      return {};
    }
    return shot.picture(std::string("parity_") + GetParam().name + "_" +
                        test::glApiTestName({api, 0}) + ".png");
  }
};

TEST_P(GlApiParity, LooksTheSameUnderOpenGlAndOpenGlEs) {
  std::string error;
  const std::vector<uint8_t> desktop = picture(GlApi::Desktop, error);
  WS_NEEDS(!desktop.empty(), "no OpenGL 3.3 picture: " << error);
  const std::vector<uint8_t> es = picture(GlApi::Es, error);
  WS_NEEDS(!es.empty(), "no OpenGL ES 3.0 picture: " << error);
  // A mean step of at most 1 of 255 per channel, and at most 0.5% of the pixels off by more
  // than 16 steps: rounding may differ, nothing drawn may be missing or misplaced.
  const test::PictureDiff diff = test::comparePictures(desktop, es);
  EXPECT_TRUE(diff.within(1.0, 0.005)) << diff;
}

INSTANTIATE_TEST_SUITE_P(Scenes, GlApiParity,
                         ::testing::Values(Scene{"level", excavatorLevel},
                                           Scene{"yard", sunnyYard}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ws
