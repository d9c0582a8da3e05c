#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/keycode.h"
#include "engine/core/object.h"
#include "machines/piston.h"

namespace ws {

class CraneCarrierBody;
class Image;
class Input;
class Light;
class OrvikCompactSupport;
class Text;

// One telescoping boom section and the two ends it slides between (local positions).
struct BoomSection {
  Ref<GameObject> part;
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};
  Vec3 endPos{0, 0, 0};  // where it stood after the last keyboard step
};

// The compact mobile crane on its carrier: power, slewing, the four-section telescopic boom,
// boom angle, cabin lift and slide, the status panel with its interlock warnings, blinking
// lights and the engine pitch rise while it works. The mode switch enables it.
class OrvikCompactCrane : public Component {
  WS_TYPE(OrvikCompactCrane, Component)
  // ---- settings ----
  KeyCode startCrane = KeyCode::None;
  Ref<GameObject> boomStand;
  Ref<GameObject> rotCrane;
  KeyCode leftRotKey = KeyCode::None, rightRotKey = KeyCode::None, aBRot = KeyCode::None;
  float speedRot = 0;
  KeyCode forArrowKey = KeyCode::None, backArrowKey = KeyCode::None;
  KeyCode aBKeyArrowFor = KeyCode::None;
  float speedArrowFor = 0;
  Ref<GameObject> checkDis1, checkDis2;
  Ref<GameObject> rotCable1, rotCable2;
  float speedRotCable = 0;
  std::array<BoomSection, 4> sections;  // arrow1..arrow4, moved in this order
  KeyCode upArrow = KeyCode::None, downArrow = KeyCode::None, AB_UpEndDown = KeyCode::None;
  Ref<GameObject> arrowUp;
  float minValuearrowUp = 0, maxValuearrowUp = 0;
  float speedArrowUp = 0;
  float speedArrowDislpay = 0;
  KeyCode upArrowCabin = KeyCode::None, downArrowCabin = KeyCode::None;
  KeyCode AB_UpEndDownCabin = KeyCode::None;
  Ref<GameObject> arrowCabin;
  float maxValuearrowCabin = 0;
  float speedArrowCabin = 0;
  KeyCode arrowCabinForKey = KeyCode::None, arrowCabinBackKey = KeyCode::None;
  KeyCode AB_CabinFor = KeyCode::None;
  Ref<GameObject> arrowCabinFor;
  Vec3 AF_min{0, 0, 0}, AF_max{0, 0, 0};
  float speedArrowCabinFor = 0;
  Ref<GameObject> cabin;
  std::array<Piston, 3> pistons;  // pisA, pisB, pisC
  Ref<GameObject> hookC1;

  // ---- status panel, lights and the supports it reads ----
  std::vector<Ref<Image>> panelCrane;
  Ref<Image> panelRot;
  Ref<Image> aR, aF, aU;
  Ref<Text> displayRot;
  // The slew in whole degrees and to which side, for the player; the interlocks read displayRot.
  Ref<Text> displayRotAngle;
  Ref<Text> distanceArrow;
  Ref<Image> powerCrane;
  // The on-screen power button, tinted green while the crane is on.
  Ref<Image> powerButton;
  Ref<Image> arrowUpIm;
  Ref<Image> panelInfo;
  Ref<Text> panelInfoText;
  float minPanelInfo = 0, maxPanelInfo = 0;
  float speedOpenPanel = 0;
  std::vector<Ref<Light>> lightCrane;
  float speedLight = 0;
  Ref<OrvikCompactSupport> scriptC;

  // ---- state ----
  bool startCraneBool = true;  // off: the next power key press switches it on
  bool onCraneCom_Bool = false;
  float rotationImage = 0;
  int disArrowInt = 0;
  bool rotCable2_Bool = false;  // the hook's cable is moving; the drums leave it alone
  float arrowUp_Float = 0;
  float displayArrow = 0;
  float arrow_FloatCabin = 0;
  float minValuearrowCabin = 0;
  bool govdesol = false, govdesag = false;
  bool anakolindir = false, anakolkaldir = false;
  bool koluzat = false, kolkisalt = false;
  Vec2 p_min{0, 0}, p_max{0, 0};
  bool panelInfo_Bool = true;  // true: the panel slides shut
  bool arrowRot_S1 = true, arrowFor_S1 = true, detSupport_S1 = true;
  bool startCrane_S1 = true, hook_S1 = true;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void PowerCrane();
  void sistemgel() { PowerCrane(); }
  void RotationCrane();
  void ArrowForward();
  void ArrowUp();
  void ArrowCabin();
  void ArrowCabinFor();
  void kod_sol();
  void kod_sag();
  void kod_kolindir();
  void kod_kolkaldir();
  void kod_koduzat();
  void kod_kodukisalt();
  void SoundPitchCrane();
  void PanelInfo();
  Routine LightCrane();  // the crane lights blink while it is powered

  // "CENTER" or "NO", as the rotation display shows it.
  const std::string& rotationDisplay() const { return rotationText_; }
  // Slewed to centre, boom dial at 0 and the boom drawn in.
  bool inTravelPosition() const;
  // The hook hangs out on its own body (stowed, it has none).
  bool hookOut() const;

 private:
  Input& input() const;
  bool held(KeyCode key) const;
  bool heldWith(KeyCode key, KeyCode modifier) const;
  float dt() const;
  CraneCarrierBody* carrier() const;
  void slew(float degrees);
  void telescope(bool towardMin);
  void turnDrums(float degrees);
  void moveBoom(float sign);
  void showRotation();
  void measureExtension();
  void setPanelWidgets(bool enabled);
  void setLights(bool on);
  bool warn(bool condition, const char* message, bool& owner);
  void slidePanel();

  std::string rotationText_ = "CENTER";
};

}  // namespace ws
