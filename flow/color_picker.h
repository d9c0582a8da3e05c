#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ws {

class Material;

// Saves and shows the selected truck's paint colour.
class ColorPicker : public Component {
  WS_TYPE(ColorPicker, Component)
  std::shared_ptr<Material> renk;
  std::shared_ptr<Material> mini;
  std::vector<Color> Colors;

  void SetColor(int id);
};

}  // namespace ws
