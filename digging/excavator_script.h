#pragma once
#include <memory>

#include "engine/core/object.h"
#include "machines/driven_vehicle.h"

namespace ws {

class Animator;
class Material;

// The tracked excavator: drives on its two tracks by turning the whole machine about one track
// or the other, and works the house, boom, stick, bucket and cab door through the animation
// controller's parameters; the clips move the parts.
class ExcavatorScript : public DrivenVehicle {
  WS_TYPE(ExcavatorScript, DrivenVehicle)
  Ref<Animator> anim;
  float rotSpeed = 30;  // degrees per second; fixed, not a scene setting
  bool opened = false;
  bool InDriveMode = true;
  float scrollSpeed = 0.5f;  // tread texture lengths per second
  float offsetL = 0;
  float offsetR = 0;
  bool U = false;
  bool V = true;
  std::shared_ptr<Material> matL;
  std::shared_ptr<Material> matR;
  Ref<GameObject> TreadsL;
  Ref<GameObject> TreadsR;
  Ref<GameObject> leftTread;
  Ref<GameObject> rightTread;
  Ref<GameObject> WheelFrontLeft;
  Ref<GameObject> WheelFrontRight;
  Ref<GameObject> WheelBackLeft;
  Ref<GameObject> WheelBackRight;
  bool gobeksag = false;
  bool gobeksol = false;
  bool anakolkaldir = false;
  bool anakolindir = false;
  bool anakolonkaldir = false;
  bool anakolonindir = false;
  bool kovaac = false;
  bool kovakapat = false;
  bool ileri = false;
  bool geri = false;
  bool solileri = false;
  bool sagileri = false;

  void Start() override;
  void Update() override;

  void resetle();
  void releaseDrive() override { resetle(); }
  // Releases that also stop their joint; the other handlers are plain held flags.
  void gobeksagacdur();
  void gobeksoldurac();
  void anakolkaldirdur();
  void anakolindirdur();
  void anakolonkaldirdur();
  void anakolonindirdur();
  void kovaacdur();
  void kovakapatdur();

 private:
  enum class Side { Left, Right };
  // One track forward (direction 1) or back (-1) at `rate` degrees per second.
  void track(Side side, float direction, float rate);
  void release(bool& flag, const char* speed);
  // Position 1, then the speed: a joint leaves its end stop.
  void moveJoint(const char* position, const char* speed, float value);
  void armKeys();
  void driveKeys();
  void scrollTreads();
  Animator* animator();
};

}  // namespace ws
