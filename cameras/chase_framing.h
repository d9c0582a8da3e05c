#pragma once

namespace ws {

class ChaseCamera;
class Engine;

// The framings the chase-camera presets write once at start, degrees and scene units.
void setChaseFraming(ChaseCamera& camera, float pitch, float distance, float height);
// The scene's chase camera, or null.
ChaseCamera* findChaseCamera(Engine& engine);

}  // namespace ws
