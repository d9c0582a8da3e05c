#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class GameObject;

// The parking kit's vehicle chooser: shows one garage vehicle at a time and saves the
// choice under the scene's ParkSavedKeys vehicle key.
class ParkVehicleChooser : public Component {
  WS_TYPE(ParkVehicleChooser, Component)
  std::vector<Ref<GameObject>> vehicles;
  std::string homeScene = "giris";
  std::string shopScene = "Shop";
  int current = 0;

  void Start() override;
  void Next();
  void Previous();
  void Choose(int id);
  void Home();
  void Shop();

 private:
  void showCurrent();
};

}  // namespace ws
