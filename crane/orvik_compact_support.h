#pragma once
#include <array>

#include "engine/core/component.h"
#include "engine/core/keycode.h"
#include "engine/core/object.h"

namespace ws {

class Button;
class Image;
class OrvikCompactCrane;

// One stabiliser support: a beam sliding out along its local X, a leg at its end sliding
// along its local Y, and a loose stand pad carried on the carrier or placed under the leg.
struct StabiliserSupport {
  Ref<Image> light;
  Ref<Button> button;
  Ref<GameObject> beam;
  float minBeam = 0, maxBeam = 0;
  Ref<GameObject> leg;
  float minLeg = 0, maxLeg = 0;
  Ref<GameObject> pad;
  Ref<GameObject> padStowage;
  Ref<GameObject> padUnderLeg;
  Ref<GameObject> reference;
  bool leftOut = true;
  Vec3 beamMin{0, 0, 0}, beamMax{0, 0, 0};
  bool block = true;  // false while the pad under the leg stops the beam opening
  Vec3 legMin{0, 0, 0}, legMax{0, 0, 0};
  float distance = 0;
};

// The crane carrier's four stabiliser supports (front left, front right, back left, back
// right): leg buttons choose which take part, keys or held buttons open and close their beams
// and legs, one key moves their stand pads. Every motion needs the crane powered.
class OrvikCompactSupport : public Component {
  WS_TYPE(OrvikCompactSupport, Component)
  static constexpr std::size_t FL = 0, FR = 1, BL = 2, BR = 3;

  KeyCode stand = KeyCode::None;
  KeyCode forKey = KeyCode::None;          // open: toward the min positions
  KeyCode backKey = KeyCode::None;         // close: toward the max positions
  KeyCode supportForward = KeyCode::None;  // the keys act on the beams
  KeyCode supportLift = KeyCode::None;     // the keys act on the legs
  float speedSupport = 0;
  std::array<StabiliserSupport, 4> supports;

  bool supportEndLift = true;  // direction of the last request: true opens
  bool detalsSupport = true;   // true: the next pad action places the pads
  bool ac = false, kapat = false;

  void Start() override;
  void Update() override;

  void kodac();
  void kodkapat();
  void SupportMoveForward();
  void SupportMoveLift();
  void ButtonFL() { toggle(FL); }
  void ButtonFR() { toggle(FR); }
  void ButtonBL() { toggle(BL); }
  void ButtonBR() { toggle(BR); }
  void DetalsSupport();
  // The on-screen pad button: the pads move as by the pad key, only while powered.
  void butonstand();

  // A selected beam is held closed by the pad under its leg.
  bool anyBlocked() const;

 private:
  bool powered() const;
  void toggle(std::size_t index);
};

}  // namespace ws
