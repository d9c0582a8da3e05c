#pragma once
#include <memory>
#include <vector>

#include "engine/core/keycode.h"
#include "engine/core/object.h"
#include "machines/driven_vehicle.h"

namespace ws {

class AudioClip;
class AudioSource;
class Image;
class Light;
class Material;
class RigidBody;
class Text;
class TruckTrailer;
class WheelCollider;

// The six-wheeled tow truck: throttle and steering axes to drive, steer and brake torques on
// its physics wheels, lamps, engine pitch, lifting the body on its wheel mounts, the speed
// text and the probe for a trailer's hitch above the coupling. The mode switch enables it.
class OrvikTruckController : public DrivenVehicle {
  WS_TYPE(OrvikTruckController, DrivenVehicle)
  Ref<RigidBody> trucRig;
  Ref<GameObject> centerOfMass;
  Ref<WheelCollider> wheelColFL, wheelColFR;
  Ref<WheelCollider> wheelColBL1, wheelColBL2, wheelColBR1, wheelColBR2;
  Ref<GameObject> wheelFL, wheelFR, wheelBL1, wheelBL2, wheelBR1, wheelBR2;
  float motor = 0;
  float spotrMotor = 0;
  float maxMotor = 0;
  float steer = 0;
  float brace = 0;
  float maxBrace = 0;
  float T = 0;
  float M = 0;
  float m_Vertical = 0;
  float m_Horizontal = 0;
  KeyCode sportMotor = KeyCode::None;
  KeyCode braceKeye = KeyCode::None;
  KeyCode headlightsKey = KeyCode::None;
  KeyCode trunSignalKey = KeyCode::None;
  KeyCode wheelUpKey = KeyCode::None;
  KeyCode wheelDownKey = KeyCode::None;
  float speedWheelUp = 0;
  float maxminWheelUp = 0;
  float minWheelUp = 0;
  float maxWheelUp = 0;
  Ref<AudioSource> wheelUpSound;
  std::shared_ptr<AudioClip> clip1, clip2;
  Ref<ws::Light> reversBL, reversBR;
  Ref<ws::Light> braceBL, braceBR;
  std::vector<Ref<ws::Light>> headlights;
  std::vector<Ref<ws::Light>> trunSignal;
  std::shared_ptr<Material> matLight;
  Ref<AudioSource> headlightsSound, trunSignalSound, motorSound;
  Ref<Image> turnSignalIm, lightIm, brakeIm;
  Ref<Image> connectedImGreen;
  Ref<Text> speedTruck;
  Ref<GameObject> rayTruck;
  std::vector<Ref<TruckTrailer>> trailerScript;

  // State; reflected so that scenarios can read it.
  bool spotrMotor_Bool = true;
  bool revers_Bool = false;
  int checkRevers_int = 0;
  bool wheelUpTruck_Bool = true;
  bool trunSignal_Bool = true;
  bool headlightsKey_Bool = true;
  bool bracKeye_Bool = true;
  float maxEngineRPM = 6000;
  float minEngineRPM = 1000;
  float gearShiftRate = 12;
  int currentGear = 0;
  float engineRPM = 0;

  void Start() override;
  void Update() override;
  AudioSource* engineSound() const override;
  RigidBody* body() const override;

  void UpdateWheelPoses();
  void Steer();
  void Brace();
  void Light();
  void SoundEngine();
  void WheelUpTruck();
  Routine TrunSignalIE();

 private:
  void Motor();
  void UpdateWheel(WheelCollider* collider, GameObject* wheel);
  void LiftKeys();
  void ShowSpeed();
  void ProbeTrailer();
  float rpmOf(const Ref<WheelCollider>& wheel) const;
  void setLights(const std::vector<Ref<ws::Light>>& lights, bool on);
  std::vector<WheelCollider*> allWheels() const;
  std::vector<WheelCollider*> rearWheels() const;
};

}  // namespace ws
