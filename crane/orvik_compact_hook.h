#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/keycode.h"
#include "engine/core/object.h"
#include "engine/physics/physics_types.h"

namespace ws {

class ConfigurableJoint;
class Image;
class MenuSceneSym;
class OrvikCompactCrane;

// The crane's hook block. Stowed, it rides on the crane with no body of its own; released,
// it hangs from the boom tip on a rope joint as long as the cable, pays out and hauls in,
// marks the ground below it, reports a load within reach and turns a hooked load.
class OrvikCompactHook : public Component {
  WS_TYPE(OrvikCompactHook, Component)
  Ref<RigidBody> rigArrow;  // the boom tip the rope hangs from
  KeyCode onHook = KeyCode::None;
  KeyCode upHookKey = KeyCode::None, downHookKey = KeyCode::None, abHookKey = KeyCode::None;
  float speedHook = 0;
  Ref<GameObject> startPointHook;
  Ref<GameObject> pointLineHook;
  KeyCode rotLeft = KeyCode::None, rotRight = KeyCode::None, abKey = KeyCode::None;
  float speedRot = 0;  // motor force turning a hooked load
  float targetVelosityPlatform = 30;
  Ref<GameObject> rotCable2;
  float speedRotCable = 0;
  Ref<GameObject> decalPoint;
  Ref<Image> connectedIm;
  Ref<MenuSceneSym> g1;
  Ref<GameObject> butonbahla;

  bool onHook_Bool = true;  // stowed
  bool blockRay_Bool = false;
  float limitHookG = 0;  // cable length
  bool hookOnCollision = true;
  float anchorHook = 2.39f;
  float motorRot = 0;
  bool rotPlatformBool = false;
  RaycastHit hitSupportPlatform;
  std::string nameSupportPaltform;  // empty: no load below or on the hook
  bool nameSupportPaltform_Bool = true;
  bool ipuzat = false, ipkisalt = false;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision&) override { hookOnCollision = false; }
  void OnCollisionExit(const Collision&) override { hookOnCollision = true; }

  void OnHook();
  void sistemac() { OnHook(); }
  void UpDownHook();
  void kod_uzat();
  void kod_kisalt();
  void bagla() { onHook_Bool = true; }
  void coz() { onHook_Bool = false; }

  ConfigurableJoint* joint() const;
  bool craneMode() const;

 private:
  void release();
  void stow();
  void payOut();
  void haulIn();
  void cableMoved();
  void probe();
  void loadTurnKeys();
  GameObject* hookedLoad();

  Ref<OrvikCompactCrane> crane_;
  Ref<GameObject> load_;  // the object named nameSupportPaltform, found once per name
};

}  // namespace ws
