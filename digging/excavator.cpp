/*
 * Dents the terrain when a collider enters this object's trigger; one that stays inside makes no
 * further dent until it leaves and enters again. Without a terrain deformer the entry is reported
 * and dropped.
 */
#include "digging/excavator.h"

#include "digging/terrain_deform_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"

namespace ws {

WS_REFLECT(Excavator, t) {
  t.field("terrainDeformer", &Excavator::terrainDeformer)
      .field("deformAmount", &Excavator::deformAmount)
      .field("deformRadius", &Excavator::deformRadius);
}

void Excavator::OnTriggerEnter(Collider& other) {
  if (!terrainDeformer) return reportMissing("terrainDeformer");
  terrainDeformer->DeformTerrain(other.closestPoint(transform().position()), deformAmount,
                                 deformRadius);
}

}  // namespace ws
