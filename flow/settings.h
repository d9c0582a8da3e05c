#pragma once
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class Dropdown;
class Toggle;

// The settings screen: shows the saved choices, saves each change and applies it at once.
class Settings : public Component {
  WS_TYPE(Settings, Component)
  Ref<Toggle> AmbientSound;
  Ref<Toggle> Shaft;
  Ref<Toggle> amplifyColor;
  Ref<Dropdown> qualityDrop;
  Ref<Dropdown> resolutionDrop;

  void Start() override;
  void Set_AmbientSound();
  void Set_Shaft();
  void Set_AmplifyColor();
  void SetQualityLevel();
  void SetResolution();
  void UpdateSettings();

 private:
  // The save steps wait for the end of the frame, so the toggle's new state has settled.
  Routine saveAmbientSound();
  // `key` is also the toggle's field name.
  Routine saveEffect(std::string_view key, Ref<Toggle>* toggle);
};

}  // namespace ws
