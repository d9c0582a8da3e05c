#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/geometry/mesh_data.h"

namespace ws {

// What every drawable has: materials, shadow flags and world bounds for culling.
class Renderer : public Component {
  WS_TYPE(Renderer, Component)
  std::vector<std::shared_ptr<Material>> materials;
  bool castShadows = true;
  bool receiveShadows = true;

  std::shared_ptr<Material> sharedMaterial() const;
  void setSharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own copy of its first material, made on first use, so that changing it
  // leaves other renderers sharing the original alone.
  std::shared_ptr<Material> material();
  void setMaterial(std::shared_ptr<Material> m) { setSharedMaterial(std::move(m)); }

  virtual Bounds bounds() const = 0;

 private:
  std::shared_ptr<Material> instance_;
};

}  // namespace ws
