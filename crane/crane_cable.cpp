/*
 * Stretches a two-point line between the boom tip and the hook block, using world positions so
 * neither end needs converting; a missing reference is reported and the line is left alone.
 */
#include "crane/crane_cable.h"

#include "engine/core/reflection.h"
#include "engine/render/line_renderer.h"

namespace ws {

WS_REFLECT(CraneCable, t) {
  t.field("boomTip", &CraneCable::boomTip).field("hookTop", &CraneCable::hookTop);
}

void CraneCable::LateUpdate() {
  auto* line = getComponent<LineRenderer>();
  if (!line) return reportMissing("LineRenderer");
  if (!boomTip || !hookTop) return reportMissing("boomTip/hookTop");
  line->useWorldSpace = true;
  line->setPositionCount(2);
  line->SetPosition(0, boomTip->transform().position());
  line->SetPosition(1, hookTop->transform().position());
}

}  // namespace ws
