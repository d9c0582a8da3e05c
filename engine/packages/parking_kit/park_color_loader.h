#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ws {

class Material;

// The parking kit's colour loader: paints the selected truck's materials with its saved
// colour (the scene's ParkSavedKeys: vehicleColour + the selected vehicle).
class ParkColorLoader : public Component {
  WS_TYPE(ParkColorLoader, Component)
  std::vector<Color> palette;
  std::vector<std::shared_ptr<Material>> materials;

  void Start() override;
  void Apply();
};

}  // namespace ws
