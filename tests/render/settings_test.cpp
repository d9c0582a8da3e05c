// Quality levels, the per-pixel light count, the skybox and their engine properties.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/json.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "tests/render/render_fixture.h"

namespace ws {
namespace {

class RenderProperties : public ::testing::Test {
 protected:
  Engine engine;
  // The references are bound as the fixture is built, so engine must stay declared above them.
  RenderSystem& system = engine.require<RenderSystem>();
  QualitySettings& quality = engine.require<QualitySettings>();
  RenderSettings& settings = engine.require<RenderSettings>();
  void SetUp() override { engine.log().setEcho(false); }

  // Goes through the named property rather than the settings object, so the value passes the
  // property's own checks. False means it was refused and error says why.
  bool set(const char* name, const Json& value, std::string& error) {
    return engine.property(name)->set(value, error);
  }
};

TEST_F(RenderProperties, QualityPropertyReadsAndSetsTheLevel) {
  std::string error;
  EXPECT_EQ(engine.property("quality")->get(), Json(2));
  for (int level : {0, 1, 2}) {
    ASSERT_TRUE(set("quality", level, error)) << error;
    EXPECT_EQ(engine.property("quality")->get(), Json(level));
    EXPECT_EQ(quality.pixelLightCount, QualitySettings::levels()[level].pixelLightCount);
    EXPECT_EQ(quality.shadows, QualitySettings::levels()[level].shadows);
  }
  // One value past the last level, one negative, one of the wrong type and one fraction. The loop
  // above ended on level 2, so a refusal that still changed something would show in the last
  // check.
  for (const Json& bad : {Json(3), Json(-1), Json("High"), Json(1.5)}) {
    EXPECT_FALSE(set("quality", bad, error)) << bad;
    EXPECT_NE(error.find("quality"), std::string::npos) << error;
  }
  EXPECT_EQ(quality.level(), 2);
}

TEST_F(RenderProperties, AntiAliasingChangesOnlyWithTheExpensiveChanges) {
  // The flag decides whether costly changes are applied. Level 2 with true gives 4 samples; level
  // 0 with false lowers the resolution scale to 0.5 but leaves the 4; level 0 with true brings
  // them to 0.
  quality.SetQualityLevel(2, true);
  quality.SetQualityLevel(0, false);
  EXPECT_EQ(quality.antiAliasing, 4);
  EXPECT_EQ(quality.resolutionScale, 0.5f);
  quality.SetQualityLevel(0, true);
  EXPECT_EQ(quality.antiAliasing, 0);
}

TEST_F(RenderProperties, PixelLightCountReachesTheBackendForOneRender) {
  // Keeps the light count handed over at the start of each camera and ignores all drawing.
  struct LightCounter : RenderBackend {
    std::vector<int> counts;
    void beginCamera(const CameraView& v) override { counts.push_back(v.pixelLightCount); }
    void drawMesh(const MeshDraw&) override {}
    void drawTerrain(const TerrainDraw&) override {}
    void drawLines(const LineDraw&) override {}
    void drawParticles(const ParticleDraw&) override {}
    void endCamera() override {}
    void present() override {}
    void uploadTexture(const Texture&) override {}
    void releaseTexture(const Texture&) override {}
  } backend;
  system.setBackend(&backend);
  Camera* camera = test::addCamera(engine, "Camera", {0, 0, 0});
  const int before = quality.pixelLightCount;
  // The count is read at render time, so a change between two renders shows in the second: first
  // 0, then the old value.
  quality.pixelLightCount = 0;
  camera->Render();
  quality.pixelLightCount = before;
  camera->Render();
  EXPECT_EQ(backend.counts, (std::vector<int>{0, before}));
  // The backend is a local and dies before the fixture's engine, so the system must let go of its
  // pointer here.
  system.setBackend(nullptr);
}

TEST_F(RenderProperties, SkyboxIsSwitchedByNameAtRunTime) {
  std::string error;
  EXPECT_EQ(engine.property("skybox")->get(), Json("Day"));
  auto own = std::make_shared<Material>();
  own->name = "Sunset";
  own->shader = MaterialShader::Skybox;
  // The property finds a material by its key in the scene's assets, and settings.skybox then holds
  // that very object.
  engine.scene().assets["Sunset"] = own;
  ASSERT_TRUE(set("skybox", "Sunset", error)) << error;
  EXPECT_EQ(settings.skybox, own);
  ASSERT_TRUE(set("skybox", "Night", error)) << error;
  EXPECT_EQ(engine.property("skybox")->get(), Json("Night"));
  EXPECT_FALSE(set("skybox", "Purple", error));
  EXPECT_NE(error.find("'Purple'"), std::string::npos) << error;
  EXPECT_FALSE(set("skybox", 3, error));
  EXPECT_EQ(engine.property("skybox")->get(), Json("Night"));
}

TEST_F(RenderProperties, SceneSettingsApplyAtLoadAndBadOnesAreLogged) {
  engine.scene().file = "scenes/yard.json";
  engine.scene().settings() = Json::parse(R"({"quality": 1, "skybox": "Dusk"})");
  engine.sceneLoaded();
  EXPECT_EQ(quality.level(), 1);
  EXPECT_EQ(settings.skyboxName(), "Dusk");

  // Both values are bad, so the level stays at 1 from the load before. The log still holds lines
  // from that load, so exactly two errors also means it logged none. The skybox error comes first,
  // although quality stands first in the JSON.
  engine.scene().settings() = Json::parse(R"({"quality": 7, "skybox": "Nope"})");
  engine.sceneLoaded();
  EXPECT_EQ(quality.level(), 1);
  std::vector<std::string> errors;
  for (const auto& line : engine.log().lines())
    if (line.level == Log::Level::Error) errors.push_back(line.text);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("scenes/yard.json: settings/skybox"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("scenes/yard.json: settings/quality"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace ws
