/*
 * Reflects the state drawables share and gives access to the first entry of the material list,
 * either as shared with other renderers or as a private copy.
 */
#include "engine/render/renderer.h"

#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(Renderer, t) {
  t.field("materials", &Renderer::materials)
      .property("sharedMaterial", &Renderer::sharedMaterial, &Renderer::setSharedMaterial)
      .property("material", &Renderer::sharedMaterial, &Renderer::setSharedMaterial)
      .field("castShadows", &Renderer::castShadows)
      .field("receiveShadows", &Renderer::receiveShadows);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return materials.empty() ? nullptr : materials.front();
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
  if (materials.empty())
    materials.push_back(std::move(m));
  else
    materials.front() = std::move(m);
}

std::shared_ptr<Material> Renderer::material() {
  const auto shared = sharedMaterial();
  if (!shared) return nullptr;
  // True on first use and again once another material has been put first; the clone then replaces
  // the list's front, so later calls return the same copy.
  if (shared != instance_) {
    instance_ = shared->clone();
    materials.front() = instance_;
  }
  return instance_;
}

}  // namespace ws
