/*
 * Looks for the orbit camera's CameraMove at the end of the first frame and passes the drag switch
 * on to it.
 */
#include "cameras/drag_camera.h"

#include "cameras/camera_move.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(DragCamera, t) {
  t.field("cm", &DragCamera::cm).method("EnableDrag", &DragCamera::EnableDrag);
}

namespace {
constexpr const char* kOrbitCameraName = "Camera-4-Orbit";
}  // namespace

void DragCamera::Start() { startRoutine(findCamera(), "findCamera"); }

// The orbit camera's object may be switched on by another component's Start.
Routine DragCamera::findCamera() {
  co_await EndOfFrame{};
  // A reference assigned beforehand wins, and the search is skipped.
  if (cm) co_return;
  if (GameObject* orbit = engine().find(kOrbitCameraName)) cm = orbit->getComponent<CameraMove>();
  if (!cm) {
    log().once("drag-camera:" + gameObject().path(),
               gameObject().path() + "#DragCamera: no CameraMove on '" +
                   std::string(kOrbitCameraName) + "'; switched off");
    setEnabled(false);
  }
}

// While cm is null the call does nothing, and the state is not kept for later.
void DragCamera::EnableDrag(bool state) {
  if (cm) cm->canDrag = state;
}

}  // namespace ws
