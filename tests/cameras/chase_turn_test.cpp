// A vehicle driven flat out into a full-lock turn stays in its level's camera picture every
// frame: the chase camera behind the car, the tow truck with its trailer and the dump truck,
// the machine orbit round the excavator's dump truck.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_files.h"

namespace ws {
namespace {

struct Turn {
  const char* what;
  const char* scene;
  const char* levelKey;
  int level;
  const char* vehicle;  // its path
};

std::ostream& operator<<(std::ostream& out, const Turn& t) { return out << t.what; }

class HardTurn : public ::testing::TestWithParam<Turn> {
 protected:
  void SetUp() override {
    engine_.log().setEcho(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "ws-turn-XXXXXX").string();
    dir_ = mkdtemp(pattern.data()) ? pattern : std::string();
    Prefs::open(engine_, dir_);
    engine_.require<Prefs>().setInt(GetParam().levelKey, GetParam().level);
    SceneFiles::install(engine_, WORKSITE_SOURCE_DIR "/assets");
    input_ = &ScriptedInputBackend::install(engine_);
    std::string error;
    ASSERT_TRUE(engine_.loadSceneNow(GetParam().scene, error)) << error;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Where the vehicle's middle falls in the main camera's picture, -1..1 across and up.
  Vec3 onScreen(const GameObject& vehicle) {
    Camera* camera = Camera::main(engine_);
    if (!camera) return Vec3(9);
    camera->setAspect(16.0f / 9.0f);
    const Vec4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix() *
                      Vec4(vehicle.transform().position() + Vec3(0, 1, 0), 1);
    return Vec3(clip) / clip.w;
  }

  Engine engine_;
  std::string dir_;
  ScriptedInputBackend* input_ = nullptr;
};

TEST_P(HardTurn, TheVehicleStaysInThePictureEveryFrame) {
  const Turn& turn = GetParam();
  for (int i = 0; i < 10; ++i) engine_.runFrame(0.02f);
  GameObject* vehicle = engine_.findPath(turn.vehicle);
  ASSERT_NE(vehicle, nullptr) << turn.vehicle;
  const Vec3 start = vehicle->transform().position();
  // The car reads the arrow keys, the trucks their drive axes.
  input_->pressKey(KeyCode::UpArrow);
  input_->setAxis("Vertical", 1);
  int worst = -1;
  Vec3 worstAt(0);
  for (int frame = 0; frame < 400; ++frame) {
    if (frame == 150) {  // up to speed: full lock
      input_->pressKey(KeyCode::RightArrow);
      input_->setAxis("Horizontal", 1);
    }
    engine_.runFrame(0.02f);
    const Vec3 at = onScreen(*vehicle);
    if (worst < 0 && (std::abs(at.x) > 0.9f || std::abs(at.y) > 0.9f || at.z > 1)) {
      worst = frame;
      worstAt = at;
    }
  }
  EXPECT_GT(glm::length(vehicle->transform().position() - start), 10.0f) << "it did not drive";
  EXPECT_LT(worst, 0) << turn.what << " left the picture at frame " << worst << ", at ("
                      << worstAt.x << ", " << worstAt.y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, HardTurn,
    ::testing::Values(Turn{"car", "towtruck", "Talvoren", 6, "Level 6/Truck"},
                      Turn{"tow truck and trailer", "towtruck", "Talvoren", 7, "Level 7/Truck"},
                      Turn{"dump truck", "towtruck", "Talvoren", 5, "Level 5/Truck"}),
    [](const ::testing::TestParamInfo<Turn>& info) {
      std::string name = info.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
}  // namespace ws
