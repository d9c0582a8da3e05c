// Each machine's level opens with the machine framed: the box round everything it draws covers
// a fair share of the main camera's picture (not a speck far off, not filling the screen) and
// sits near the middle. The tow truck is framed together with its trailer.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "tests/level_on_fresh_store.h"

namespace ws {
namespace {

struct Framing {
  const char* what;
  const char* scene;
  const char* levelKey;
  int level;
  const char* machine;         // its path
  const char* also = nullptr;  // what is framed with it
};

std::ostream& operator<<(std::ostream& out, const Framing& f) { return out << f.what; }

// The part of the picture (-1..1 on both axes) a world box covers, as a screen rectangle.
struct ScreenBox {
  float x0 = 1, y0 = 1, x1 = -1, y1 = -1;
  float area() const { return std::max(0.0f, x1 - x0) * std::max(0.0f, y1 - y0) / 4.0f; }
  float midX() const { return (x0 + x1) / 2; }
  float midY() const { return (y0 + y1) / 2; }
};

class MachineFraming : public ::testing::TestWithParam<Framing> {
 protected:
  // Clipped to the picture, so a machine half off screen counts only the half that shows.
  void frame(const GameObject& machine, ScreenBox& box) {
    Camera* camera = Camera::main(level_.engine());
    if (!camera) return;
    camera->setAspect(16.0f / 9.0f);
    const Mat4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
    for (Renderer* renderer : machine.getComponentsInChildren<Renderer>()) {
      if (!renderer->enabled()) continue;
      const Bounds b = renderer->bounds();
      for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p(corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                     corner & 4 ? b.max().z : b.min().z);
        const Vec4 clip = viewProjection * Vec4(p, 1);
        if (clip.w <= 0.01f) continue;  // behind the camera
        const float x = std::clamp(clip.x / clip.w, -1.0f, 1.0f);
        const float y = std::clamp(clip.y / clip.w, -1.0f, 1.0f);
        box.x0 = std::min(box.x0, x);
        box.y0 = std::min(box.y0, y);
        box.x1 = std::max(box.x1, x);
        box.y1 = std::max(box.y1, y);
      }
    }
  }

  LevelOnFreshStore level_{GetParam().scene, GetParam().levelKey, GetParam().level};
};

TEST_P(MachineFraming, TheMachineFillsAFairShareOfThePictureNearItsMiddle) {
  const Framing& f = GetParam();
  level_.frames(100);  // the camera settles
  ScreenBox box;
  for (const char* path : {f.machine, f.also}) {
    if (!path) continue;
    GameObject* part = level_.engine().findPath(path);
    ASSERT_NE(part, nullptr) << path;
    frame(*part, box);
  }
  EXPECT_GT(box.area(), 0.03f) << f.what << " is a speck in the picture";
  EXPECT_LT(box.area(), 0.8f) << f.what << " fills the whole picture";
  EXPECT_LT(std::abs(box.midX()), 0.45f) << f.what << " is off to the side";
  EXPECT_LT(std::abs(box.midY()), 0.6f) << f.what << " is off to the top or bottom";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, MachineFraming,
    ::testing::Values(
        Framing{"car", "towtruck", "Talvoren", 0, "Level 0/Truck"},
        Framing{"tow truck", "towtruck", "Talvoren", 1, "Level 1/Truck", "Level 1/Trailer"},
        Framing{"dump truck", "towtruck", "Talvoren", 2, "Level 2/Truck"},
        Framing{"excavator", "wrecker", "TruckLevelIDcity", 1, "Level 1/Excavator"},
        Framing{"backhoe loader", "wrecker", "TruckLevelIDcity", 8, "Level 8/Backhoe"}),
    [](const ::testing::TestParamInfo<Framing>& info) {
      std::string name = info.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
}  // namespace ws
