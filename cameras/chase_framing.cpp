/*
 * Writes the three framing values straight into a chase camera, and looks such a camera up by its
 * type.
 */
#include "cameras/chase_framing.h"

#include "engine/core/engine.h"
#include "engine/packages/vehicle_physics/chase_camera.h"

namespace ws {

void setChaseFraming(ChaseCamera& camera, float pitch, float distance, float height) {
  camera.pitch = pitch;
  camera.distance = distance;
  camera.height = height;
}

ChaseCamera* findChaseCamera(Engine& engine) { return engine.findObjectOfType<ChaseCamera>(); }

}  // namespace ws
