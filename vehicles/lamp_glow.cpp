/*
 * Start gives the renderer clones of its materials, and LateUpdate switches their emission keyword
 * only when the lamp's state has changed.
 */
#include "vehicles/lamp_glow.h"

#include "engine/core/reflection.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace ws {

WS_REFLECT(LampGlow, t) { t.field("lamp", &LampGlow::lamp); }

namespace {
constexpr const char* kEmission = "_EMISSION";
}

void LampGlow::Start() {
  auto* renderer = getComponent<Renderer>();
  if (!renderer) return reportMissing("Renderer");
  for (auto& m : renderer->materials) {
    if (!m) continue;
    // The clone replaces the shared material in the renderer's slot, and own_ keeps the same
    // pointer, so keyword changes reach what is drawn.
    m = m->clone();
    own_.push_back(m);
  }
  shown_ = !(lamp && lamp->enabled());  // forces the first update
  LateUpdate();
}

void LampGlow::LateUpdate() {
  if (!lamp) return reportMissing("lamp");
  const bool on = lamp->isActiveAndEnabled();
  if (on == shown_) return;
  shown_ = on;
  for (auto& m : own_) {
    if (on)
      m->enableKeyword(kEmission);
    else
      m->disableKeyword(kEmission);
  }
}

}  // namespace ws
