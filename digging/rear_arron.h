#pragma once
#include <array>
#include <cstddef>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/keycode.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "machines/piston.h"
#include "machines/rot_axis.h"

namespace ws {

class AudioSource;

// A part sliding in its parent's space toward one of two stored local positions, on a keyed
// control: the enable key held with the forward or the back key.
struct ArmSlide {
  Ref<GameObject> part;
  KeyCode enableKey = KeyCode::None, forwardKey = KeyCode::None, backKey = KeyCode::None;
  Vec3 forwardPos{0, 0, 0}, rearPos{0, 0, 0};
  float speed = 0;  // distance units per second
};

// A part turning about one axis between two limits, on a keyed control. The angles are
// stored, taken from the part at start, and the part's rotation is rebuilt from them.
struct ArmTurn {
  Ref<GameObject> part;
  KeyCode forwardKey = KeyCode::None, enableKey = KeyCode::None, backKey = KeyCode::None;
  float speed = 0;  // degrees per second
  float minValue = 0, maxValue = 0;
  Vec3 angles{0, 0, 0};
  RotAxis axis = RotAxis::XAxis;
};

// The backhoe loader's rear digging arm and its two stabiliser legs: four sliding parts and
// four turning sections, each on held buttons and on key combinations, and the hydraulic
// cylinders kept pointing at their rods. Its audio source is the front loader's working
// sound too.
class RearArron : public Component {
  WS_TYPE(RearArron, Component)
  // Sliding parts: the left and right stabilisers (one shared rate, "speed"), the side-shift
  // carriage and the dipper's extension.
  static constexpr std::size_t LegL = 0, LegR = 1, Arrow0 = 2, Arrow5 = 3;
  std::array<ArmSlide, 4> slides;
  // Turning sections Arrow1 to Arrow4: swing post, boom, dipper, bucket.
  std::array<ArmTurn, 4> turns;
  // In the order they are turned: F, G, B, C, D, then the two links D and C.
  std::array<Piston, 7> pistons;
  Ref<AudioSource> audioF;
  bool solkaldir = false, solindir = false, sagkaldir = false, sagindir = false;
  bool kepceac = false, kepcekapat = false, kepcesol = false, kepcesag = false;
  bool bombirileri = false, bombirgeri = false, bomikiileri = false, bomikigeri = false;
  bool bombac = false, bombkapat = false, arkakovaac = false, arkakovakapat = false;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // Both stabilisers share one pair of buttons.
  void arkakaldirbuton() { sagkaldir = solkaldir = true; }
  void arkakaldirbutondur() { sagkaldir = solkaldir = false; }
  void arkaindirbuton() { solindir = sagindir = true; }
  void arkaindirdurbuton() { solindir = sagindir = false; }

  void RearliftupL() { slide(LegL, true); }
  void RearliftdowenL() { slide(LegL, false); }
  void RearliftupR() { slide(LegR, true); }
  void RearliftdowenR() { slide(LegR, false); }
  void Arrow0up() { slide(Arrow0, true); }
  void Arrow0dowen() { slide(Arrow0, false); }
  void Arrow5up() { slide(Arrow5, true); }
  void Arrow5dowen() { slide(Arrow5, false); }
  void Arrow1up() { turn(0, 1); }
  void Arrow1dowen() { turn(0, -1); }
  void Arrow2up() { turn(1, 1); }
  void Arrow2dowen() { turn(1, -1); }
  void Arrow3up() { turn(2, 1); }
  void Arrow3dowen() { turn(2, -1); }
  void Arrow4up() { turn(3, 1); }
  void Arrow4dowen() { turn(3, -1); }

 private:
  // One frame of a sliding part toward its forward or its back target.
  void slide(std::size_t index, bool forward);
  // One frame of a turning section: `sign` 1 forward, -1 back.
  void turn(std::size_t index, float sign);
  // A keyed direction: both keys held take the step and raise the pitch; letting go of the
  // direction key alone drops the pitch back. Whether the step was taken.
  bool keyed(KeyCode enable, KeyCode direction, const std::function<void()>& step);
  void keyedSlide(std::size_t index);
  void keyedTurn(std::size_t index);
};

}  // namespace ws
