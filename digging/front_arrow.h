#pragma once
#include "engine/core/component.h"
#include "engine/core/keycode.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ws {

class AudioSource;

// The backhoe loader's front loader: the arm, the plate at its tip and the linkage, all
// turning about their local X axes. When the arm moves, the plate and the linkage turn back
// by as much, so that the plate keeps its attitude. Driven by the "dozer" joystick, a slider
// and two keyed controls.
class FrontArrow : public Component {
  WS_TYPE(FrontArrow, Component)
  KeyCode KeyFOR1 = KeyCode::None, KeyAB1 = KeyCode::None, KeyBAK1 = KeyCode::None;
  KeyCode KeyFOR2 = KeyCode::None, KeyAB2 = KeyCode::None, KeyBAK2 = KeyCode::None;
  Ref<GameObject> Det;
  Ref<GameObject> arm;
  Ref<GameObject> plate;
  Vec3 armRot{0, 0, 0};  // start at zero, not at the scene pose
  Vec3 plateRot{0, 0, 0};
  Vec3 DetRot{0, 0, 0};
  float armSpeed = 0;  // degrees per second; the plate and the linkage follow at this rate
  float plateSpeed = 0;
  float minArmAngle = 0, maxArmAngle = 0;
  float minPlateAngle = 0, maxPlateAngle = 0;
  Ref<GameObject> Pis1T, Pis2T, Pis1J, Pis2J, Pis1K, Pis2K, Pis1H, Pis2H, Pis1C, Pis2C;
  Ref<AudioSource> audioF;
  bool pressing = false, presiki = false, kova = false, kovaa = false;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void indir();
  void kaldir();
  void kovaindir();
  void kovakaldir();
  void OnValueChanged(float value);

 private:
  // Steps refuse a new angle outside the limits rather than clamping it.
  bool plateStep(float delta);
  bool armStep(float delta);
  bool plateFits(float delta) const;
  bool armFits(float delta) const;
};

}  // namespace ws
