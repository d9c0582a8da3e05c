#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/keycode.h"
#include "engine/core/object.h"

namespace ws {

class AudioClip;
class AudioSource;
class Canvas;
class CraneCarrierBody;
class Image;
class OrvikCompactCrane;
class OrvikCompactHook;
class OrvikCompactSupport;
class DrivenVehicle;

// Switches between driving the tow truck and operating the crane. The enabled canvas is the
// mode the rest of the crane reads. A switch stops the running vehicle with its stop sound,
// then starts the other with its start sound and engine loop; clicks rest for 2.3 s.
class MenuSceneSym : public Component {
  WS_TYPE(MenuSceneSym, Component)
  KeyCode onMenu = KeyCode::None;
  KeyCode onMouse = KeyCode::None;
  Ref<Canvas> menuCanvas;
  Ref<CraneCarrierBody> scriptC1;
  Ref<OrvikCompactCrane> scriptC2;
  Ref<OrvikCompactSupport> scriptC4;
  Ref<OrvikCompactHook> scriptC5;
  Ref<Canvas> canvasCompact;
  Ref<DrivenVehicle> scriptT1;
  Ref<Canvas> canvasTruck;
  std::shared_ptr<AudioClip> startEngine, stopEngine;
  std::shared_ptr<AudioClip> engineClip;  // "engine": the running engine loop
  KeyCode infoKey = KeyCode::None;
  Ref<Image> infoCraneCompact, infoTruck;
  Ref<Image> window, craneCompact, truck;

  bool blockOnClic = true;
  bool ifStart_Bool_Compact = true;
  bool ifStart_Bool_Truck = true;

  void Update() override;

  void OnClick_Crane_Compact();
  void OnClick_Truck();

  bool craneMode() const;
  bool truckMode() const;

  Routine StartCrane_Compact();
  Routine Start_Truck();
  Routine StopCrane_Compac();
  Routine Stop_Truck();
  Routine Crane_Compact();
  Routine Truck();
  Routine BlockOnClic();

 private:
  void click(bool& firstClick, const char* firstStart, const Ref<Canvas>& own,
             const char* switchTo);
  void enableCraneSide(bool on);
  AudioSource* craneSound() const;
  AudioSource* truckSound() const;
  void setShown(const Ref<Image>& image, bool shown);
};

}  // namespace ws
