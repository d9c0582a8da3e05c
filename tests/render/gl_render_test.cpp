// Real pictures through the headless GL renderer (EGL without display, Mesa's software
// rasteriser), each under desktop OpenGL and OpenGL ES.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdio>
#include <filesystem>

#include "engine/backend/backend.h"
#include "engine/backend/egl_context.h"
#include "engine/backend/gl_renderer.h"
#include "engine/backend/gl_terrain.h"
#include "engine/core/reflection.h"
#include "engine/geometry/terrain.h"
#include "engine/render/bloom.h"
#include "engine/render/light.h"
#include "engine/render/quality_settings.h"
#include "engine/render/screenshotter.h"
#include "engine/render/sun_shafts.h"
#include "tests/gpu.h"
#include "tests/needs_device.h"
#include "tests/render/render_fixture.h"

namespace ws {
namespace {

struct Rgb {
  int r, g, b;
};

class GlRender : public ::testing::TestWithParam<GlApi> {
 protected:
  static constexpr int kW = 64, kH = 48;
  Engine engine;
  std::vector<uint8_t> pixels;

  test::Gpu& gpu() const { return test::Gpu::get(GetParam()); }
  void SetUp() override {
    engine.log().setEcho(false);
    WS_NEEDS(gpu().ok, "no " << glApiName(GetParam()) << " context: " << gpu().error);
    ASSERT_TRUE(gpu().context.makeCurrent());  // another test may have made its own
    gpu().renderer.attach(engine);
  }
  void TearDown() override {
    if (gpu().ok) gpu().renderer.detach();
  }
  void renderScene() { ASSERT_TRUE(gpu().renderer.renderToPixels(engine, kW, kH, pixels)); }
  Rgb at(int x, int y, const std::vector<uint8_t>& image, int width) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {image[i], image[i + 1], image[i + 2]};
  }
  Rgb at(int x, int y) const { return at(x, y, pixels, kW); }
  static bool isRed(Rgb c) { return c.r > 200 && c.g < 40 && c.b < 40; }
  static bool isBlue(Rgb c) { return c.b > 200 && c.r < 40 && c.g < 40; }
  static bool isGreen(Rgb c) { return c.g > 200 && c.r < 40 && c.b < 40; }
};

TEST_P(GlRender, RedBoxInFrontOfABlueClearAtEveryQualityLevel) {
  test::addCamera(engine, "Camera", {0, 0, -3});
  test::addBox(engine, "Box", {0, 0, 0}, test::unlit({1, 0, 0, 1}));
  for (int level : {0, 1, 2}) {
    engine.require<QualitySettings>().SetQualityLevel(level, true);
    renderScene();
    EXPECT_TRUE(isRed(at(kW / 2, kH / 2))) << "quality " << level;
    for (auto [x, y] : {std::pair{0, 0}, {kW - 1, 0}, {0, kH - 1}, {kW - 1, kH - 1}})
      EXPECT_TRUE(isBlue(at(x, y))) << "quality " << level << " at " << x << "," << y;
  }
}

TEST_P(GlRender, BloomAndSunShaftsChangeThePictureOnlyWhileEnabled) {
  Camera* camera = test::addCamera(engine, "Camera", {0, 1, -6});
  camera->gameObject().tag = "MainCamera";
  camera->clearFlags = CameraClearFlags::Skybox;
  GameObject* sun = engine.createObject("Sun");
  sun->transform().setEulerAngles({8, 0, 0});  // low, straight ahead, shining at the camera
  sun->transform().rotate({0, 180, 0}, Space::World);
  sun->addComponent<Light>()->lightType = LightType::Directional;
  auto white = test::unlit({1, 1, 1, 1});
  test::addBox(engine, "Post", {0.6f, 1, 0}, white)->transform().setLocalScale({0.3f, 3, 0.3f});
  auto* bloom = camera->gameObject().addComponent<Bloom>();
  auto* shafts = camera->gameObject().addComponent<SunShafts>();
  auto picture = [&](bool withBloom, bool withShafts) {
    bloom->setEnabled(withBloom);
    shafts->setEnabled(withShafts);
    renderScene();
    return pixels;
  };
  const auto plain = picture(false, false);
  EXPECT_NE(picture(true, false), plain);
  EXPECT_NE(picture(false, true), plain);
  EXPECT_EQ(picture(false, false), plain);
}

TEST_P(GlRender, CullingMaskHidesALayer) {
  Camera* camera = test::addCamera(engine, "Camera", {0, 0, -3});
  test::addBox(engine, "Box", {0, 0, 0}, test::unlit({1, 0, 0, 1}), 5);
  camera->cullingMask = ~(1 << 5);
  renderScene();
  EXPECT_TRUE(isBlue(at(kW / 2, kH / 2)));
}

TEST_P(GlRender, RenderTextureReceivesARender) {
  test::addCamera(engine, "Screen", {0, 0, -3});
  Camera* offscreen = test::addCamera(engine, "Offscreen", {0, 10, -3}, {0, 1, 0, 1});
  auto texture = std::make_shared<RenderTexture>(32, 32, 16);
  offscreen->targetTexture = texture;
  test::addBox(engine, "Far", {0, 10, 0}, test::unlit({1, 0, 0, 1}));
  renderScene();
  std::vector<uint8_t> image;
  ASSERT_TRUE(gpu().renderer.readTexture(*texture, image));
  EXPECT_TRUE(isRed(at(16, 16, image, 32)));
  EXPECT_TRUE(isGreen(at(0, 0, image, 32)));
  EXPECT_EQ(texture->renderCount(), 1);
  EXPECT_TRUE(isBlue(at(kW / 2, kH / 2)));  // the screen camera does not see it
}

TEST_P(GlRender, MirrorShaderShowsItsReflectionTextureInScreenSpace) {
  test::addCamera(engine, "Screen", {0, 0, -3});
  Camera* reflection = test::addCamera(engine, "Reflection", {0, 50, 0}, {0, 1, 0, 1});
  reflection->targetTexture = std::make_shared<RenderTexture>(32, 32, 16);
  reflection->depth = -1;  // renders first, as a mirror's does from inside the walk
  auto mirror = test::unlit({1, 1, 1, 1});
  mirror->shader = MaterialShader::Mirror;
  mirror->setTexture("_ReflectionTex", reflection->targetTexture);
  test::addBox(engine, "Mirror", {0, 0, 0}, mirror)->mesh = PrimitiveMesh::quad;
  renderScene();
  EXPECT_TRUE(isGreen(at(kW / 2, kH / 2)));
  EXPECT_TRUE(isBlue(at(0, 0)));
}

TEST_P(GlRender, ObliqueNearPlaneClipsWhatLiesBehindIt) {
  Camera* camera = test::addCamera(engine, "Camera", {0, 0, -3});
  test::addBox(engine, "Near", {0, 0, 0}, test::unlit({1, 0, 0, 1}));
  test::addBox(engine, "Far", {0, 0, 6}, test::unlit({0, 1, 0, 1}));
  renderScene();
  EXPECT_TRUE(isRed(at(kW / 2, kH / 2)));
  // Keep camera-space z >= 5: the near box (z 2.5..3.5) goes, the far one stays.
  camera->setProjectionMatrix(camera->CalculateObliqueMatrix({0, 0, 1, -5}));
  renderScene();
  EXPECT_TRUE(isGreen(at(kW / 2, kH / 2)));
}

TEST_P(GlRender, InvertedCullingShowsTheInsideFaces) {
  // From inside a box only back faces face the eye: culled normally, drawn when inverted.
  test::addCamera(engine, "Camera", {0, 0, 0});
  MeshRenderer* room = test::addBox(engine, "Room", {0, 0, 0}, test::unlit({1, 0, 0, 1}));
  room->transform().setLocalScale({4, 4, 4});
  renderScene();
  EXPECT_TRUE(isBlue(at(kW / 2, kH / 2)));
  engine.require<RenderSystem>().invertCulling = true;
  renderScene();
  EXPECT_TRUE(isRed(at(kW / 2, kH / 2)));
}

// Two squares side by side facing the camera (-Z), one sub-mesh each.
std::shared_ptr<Mesh> twoSquares() {
  auto mesh = std::make_shared<Mesh>();
  for (float left : {-1.0f, 0.0f}) {
    const auto base = static_cast<uint32_t>(mesh->data.vertices.size());
    for (Vec2 p : {Vec2(0, -0.5f), Vec2(1, -0.5f), Vec2(1, 0.5f), Vec2(0, 0.5f)})
      mesh->data.vertices.push_back({{left + p.x, p.y, 0}, {0, 0, -1}, p});
    mesh->subMeshes.push_back({static_cast<uint32_t>(mesh->data.indices.size()), 6});
    addFacingTriangle(mesh->data, base, base + 1, base + 2);
    addFacingTriangle(mesh->data, base, base + 2, base + 3);
  }
  mesh->touch();
  return mesh;
}

TEST_P(GlRender, EachSubMeshDrawsWithItsOwnMaterial) {
  test::addCamera(engine, "Camera", {0, 0, -2});
  MeshRenderer* r = test::addBox(engine, "Sign", {0, 0, 0}, test::unlit({1, 0, 0, 1}));
  r->sharedMesh = twoSquares();
  r->materials.push_back(test::unlit({0, 1, 0, 1}));
  renderScene();
  EXPECT_TRUE(isRed(at(kW / 2 - 6, kH / 2)));
  EXPECT_TRUE(isGreen(at(kW / 2 + 6, kH / 2)));
  EXPECT_TRUE(isBlue(at(2, 2)));
}

TEST_P(GlRender, SeeThroughThingsBlendFromTheFarthest) {
  // Half-see-through red behind half-see-through green, over blue: drawn far to near the
  // nearer green counts twice as much as the red, in whatever order the scene lists them.
  test::addCamera(engine, "Camera", {0, 0, -3});
  test::addBox(engine, "Near", {0, 0, -1}, test::unlit({0, 1, 0, 0.5f}));
  test::addBox(engine, "Far", {0, 0, 1}, test::unlit({1, 0, 0, 0.5f}));
  renderScene();
  const Rgb c = at(kW / 2, kH / 2);
  EXPECT_NEAR(c.g, 128, 12);
  EXPECT_NEAR(c.r, 64, 12);
  EXPECT_NEAR(c.b, 64, 12);
}

TEST_P(GlRender, ScreenshotOfALitBoxUnderTheSky) {
  Engine own;
  own.log().setEcho(false);
  std::string error;
  ASSERT_TRUE(installHeadlessBackend(own, error, GetParam())) << error;
  Camera* camera = test::addCamera(own, "Camera", {2.2f, 1.8f, -3.2f});
  camera->clearFlags = CameraClearFlags::Skybox;
  camera->transform().lookAt({0, 0.2f, 0});
  GameObject* sun = own.createObject("Sun");
  sun->transform().setEulerAngles({45, 60, 0});
  auto* light = sun->addComponent<Light>();
  light->lightType = LightType::Directional;
  light->shadows = LightShadows::Soft;
  auto paint = std::make_shared<Material>();
  paint->color = {0.9f, 0.25f, 0.1f, 1};
  test::addBox(own, "Box", {0, 0.5f, 0}, paint);
  auto ground = std::make_shared<Material>();
  ground->color = {0.5f, 0.5f, 0.45f, 1};
  test::addBox(own, "Ground", {0, 0, 0}, ground)->mesh = PrimitiveMesh::plane;
  // One file an API: the two may run at once.
  const auto path = std::filesystem::path(WORKSITE_BINARY_DIR) /
                    ("render_test_shot_" + test::glApiTestName({GetParam(), 0}) + ".png");
  ASSERT_TRUE(own.find<Screenshotter>()->capture(path.string(), 320, 180, error)) << error;
  int w = 0, h = 0, n = 0;
  stbi_uc* image = stbi_load(path.string().c_str(), &w, &h, &n, 3);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 180);
  const stbi_uc* top = image + (2 * w + w / 2) * 3;  // sky: bluish, bright
  EXPECT_GT(top[2], top[0]);
  EXPECT_GT(top[2], 150);
  stbi_image_free(image);
  EXPECT_FALSE(own.find<Screenshotter>()->capture(path.string(), 0, 10, error));
  EXPECT_NE(error.find("size 0 x 10"), std::string::npos) << error;
}

// The terrain's mesh on the GPU follows edits by rewriting just the edited rectangle and the
// ring of samples whose normals read it; a reflected write and a new size take that road too.
TEST_P(GlRender, TerrainMeshRewritesJustWhatAnEditChanged) {
  auto* terrain = engine.createObject("Ground")->addComponent<Terrain>();
  terrain->heightmapResolution = 300;  // chunks of 128 cells: 3 x 3, narrower at the far edges
  terrain->size = {299, 10, 299};
  terrain->Awake();
  GlTerrain mesh;
  mesh.sync(*terrain);
  EXPECT_EQ(mesh.lastWritten(), terrain->field().whole());

  // Across the corner of four chunks: every copy of a shared sample follows.
  terrain->setHeights(125, 126, 8, 8, std::vector<float>(64, 0.5f));
  mesh.sync(*terrain);
  EXPECT_EQ(mesh.lastWritten(), (GridRect{124, 125, 134, 135}));
  const std::vector<Vec3> corner = mesh.positionsOnGpu(128, 128);
  ASSERT_EQ(corner.size(), 4u);
  for (const Vec3& p : corner) EXPECT_EQ(p, Vec3(128, 5, 128));
  EXPECT_EQ(mesh.positionsOnGpu(135, 128).front().y, 0);

  mesh.sync(*terrain);
  EXPECT_TRUE(mesh.lastWritten().empty());

  std::vector<std::vector<float>> rows = terrain->heightRows();
  rows[299][299] = 0.2f;
  Terrain::staticType().findField("heights")->set(static_cast<Object*>(terrain), Json(rows),
                                                  nullptr);
  mesh.sync(*terrain);
  EXPECT_EQ(mesh.lastWritten(), (GridRect{298, 298, 300, 300}));
  EXPECT_EQ(mesh.positionsOnGpu(299, 299).front(), Vec3(299, 2, 299));

  Terrain::staticType().findField("size")->set(static_cast<Object*>(terrain),
                                               Json::array({598, 20, 598}), nullptr);
  mesh.sync(*terrain);
  EXPECT_EQ(mesh.lastWritten(), terrain->field().whole());
  EXPECT_EQ(mesh.positionsOnGpu(299, 299).front(), Vec3(598, 4, 598));
  EXPECT_EQ(mesh.positionsOnGpu(128, 128).front(), Vec3(256, 10, 256));
}

// Soil dug below where it lay at load reads as damp earth, darker and browner than the ground
// beside it; a heap raised above it keeps the ground's colour. The pit has a flat floor and
// the heap a flat top, so only the colour tells them from the untouched ground.
TEST_P(GlRender, DugSoilIsDarkerAndBrownerThanTheGroundBesideIt) {
  Camera* camera = test::addCamera(engine, "Camera", {0, 22, 0});
  camera->transform().setEulerAngles({90, 0, 0});  // straight down
  GameObject* sun = engine.createObject("Sun");
  sun->transform().setEulerAngles({90, 0, 0});
  sun->addComponent<Light>()->lightType = LightType::Directional;
  GameObject* ground = engine.createObject("Ground");
  ground->transform().setPosition({-16, 0, -16});
  auto* terrain = ground->addComponent<Terrain>();
  terrain->heightmapResolution = 33;
  terrain->size = {32, 4, 32};
  terrain->Awake();
  terrain->setHeights(0, 0, 33, 33, std::vector<float>(33 * 33, 0.5f));
  renderScene();
  const std::vector<uint8_t> untouched = pixels;
  terrain->keepRest();  // the level has loaded

  // A pit half a metre deep, 12 m wide at the centre; a heap on the left edge of the view.
  terrain->setHeights(10, 10, 13, 13, std::vector<float>(13 * 13, 0.375f));
  terrain->setHeights(0, 12, 5, 9, std::vector<float>(5 * 9, 0.625f));
  renderScene();
  const Rgb pit = at(kW / 2, kH / 2), beside = at(kW - 3, kH / 2), heap = at(2, kH / 2);
  auto sum = [](Rgb c) { return c.r + c.g + c.b; };
  EXPECT_NEAR(sum(beside), sum(at(kW - 3, kH / 2, untouched, kW)), 3);
  EXPECT_NEAR(sum(heap), sum(at(2, kH / 2, untouched, kW)), 6);
  const Rgb was = at(kW / 2, kH / 2, untouched, kW);
  EXPECT_LT(sum(pit), sum(was) * 3 / 4) << pit.r << "," << pit.g << "," << pit.b;
  EXPECT_LT(sum(pit), sum(beside) * 3 / 4);
  EXPECT_LT(was.r, was.g);  // grass, green before the dig
  EXPECT_GT(pit.r, pit.g);  // brown after
  EXPECT_GT(pit.g, pit.b);
}

INSTANTIATE_TEST_SUITE_P(Apis, GlRender, test::kGlApis, test::glApiTestName);

}  // namespace
}  // namespace ws
