/*
 * Turns clicks on the two vehicle buttons into timed start and stop sequences. click() either
 * starts the chosen vehicle directly, for the first choice, or starts a switching routine that
 * launches the other vehicle's stop routine, waits, and then launches the start routine. These
 * routines run side by side and are kept in order by their waits alone, not by signals to each
 * other. Update separately shows the menu and the info images while their keys are held.
 */
#include "crane/menu_scene_sym.h"

#include "crane/orvik_compact_crane.h"
#include "crane/orvik_compact_hook.h"
#include "crane/orvik_compact_support.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/packages/crane_truck_kit/crane_carrier_body.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "machines/driven_vehicle.h"

namespace ws {

// The routine names here match the strings given to startRoutine(), so change the two together.
WS_REFLECT(MenuSceneSym, t) {
  using C = MenuSceneSym;
  t.field("onMenu", &C::onMenu)
      .field("onMouse", &C::onMouse)
      .field("menuCanvas", &C::menuCanvas)
      .field("scriptC1", &C::scriptC1)
      .field("scriptC2", &C::scriptC2)
      .field("scriptC4", &C::scriptC4)
      .field("scriptC5", &C::scriptC5)
      .field("canvasCompact", &C::canvasCompact)
      .field("scriptT1", &C::scriptT1)
      .field("canvasTruck", &C::canvasTruck)
      .field("startEngine", &C::startEngine)
      .field("stopEngine", &C::stopEngine)
      .field("engine", &C::engineClip)
      .field("infoKey", &C::infoKey)
      .field("infoCraneCompact", &C::infoCraneCompact)
      .field("infoTruck", &C::infoTruck)
      .field("window", &C::window)
      .field("craneCompact", &C::craneCompact)
      .field("truck", &C::truck)
      .field("blockOnClic", &C::blockOnClic)
      .field("ifStart_Bool_Compact", &C::ifStart_Bool_Compact)
      .field("ifStart_Bool_Truck", &C::ifStart_Bool_Truck)
      .method("OnClick_Crane_Compact", &C::OnClick_Crane_Compact)
      .method("OnClick_Truck", &C::OnClick_Truck)
      .routine("StartCrane_Compact", &C::StartCrane_Compact)
      .routine("Start_Truck", &C::Start_Truck)
      .routine("StopCrane_Compac", &C::StopCrane_Compac)
      .routine("Stop_Truck", &C::Stop_Truck)
      .routine("Crane_Compact", &C::Crane_Compact)
      .routine("Truck", &C::Truck)
      .routine("BlockOnClic", &C::BlockOnClic);
}

namespace {
// Covers a whole switch: 1.508 s to stop, 0.1 s to the start sound and 0.64 s to the engine loop
// make 2.248 s, just under 2.3. A shorter rest would let a second click overlap a running switch.
constexpr float kClickRest = 2.3f;
constexpr float kSwitchWait = 1.508f;
constexpr float kStartSoundDelay = 0.1f;
constexpr float kEngineLoopDelay = 0.64f;
}  // namespace

// A missing canvas counts as the mode being off.
bool MenuSceneSym::craneMode() const { return canvasCompact && canvasCompact->enabled(); }
bool MenuSceneSym::truckMode() const { return canvasTruck && canvasTruck->enabled(); }

AudioSource* MenuSceneSym::craneSound() const {
  return scriptC1 ? scriptC1->engineSound.get() : nullptr;
}
AudioSource* MenuSceneSym::truckSound() const {
  return scriptT1 ? scriptT1->engineSound() : nullptr;
}

// firstClick refers to one of the two ifStart flags. The first click on either button clears both,
// so from then on a choice goes through a switch.
void MenuSceneSym::click(bool& firstClick, const char* firstStart, const Ref<Canvas>& own,
                         const char* switchTo) {
  // True means clicks are accepted.
  if (!blockOnClic) return;
  if (firstClick) {
    startRoutine(firstStart);  // the first choice starts at once, stopping nothing
    ifStart_Bool_Compact = ifStart_Bool_Truck = false;
  } else if (!(own && own->enabled())) {
    startRoutine(switchTo);
  }
  // Runs even when the chosen mode was already on, so that click starts the rest too.
  blockOnClic = false;
  startRoutine("BlockOnClic");
}

void MenuSceneSym::OnClick_Crane_Compact() {
  click(ifStart_Bool_Compact, "StartCrane_Compact", canvasCompact, "Crane_Compact");
}

void MenuSceneSym::OnClick_Truck() {
  click(ifStart_Bool_Truck, "Start_Truck", canvasTruck, "Truck");
}

Routine MenuSceneSym::BlockOnClic() {
  co_await WaitForSeconds{kClickRest};
  blockOnClic = true;
}

Routine MenuSceneSym::Crane_Compact() {
  // Started, not awaited: the stop routine's own wait is the same length as the one below, so the
  // truck is shut down at about the time the crane starts.
  if (truckMode()) startRoutine("Stop_Truck");
  co_await WaitForSeconds{kSwitchWait};
  startRoutine("StartCrane_Compact");
}

Routine MenuSceneSym::Truck() {
  if (craneMode()) startRoutine("StopCrane_Compac");
  co_await WaitForSeconds{kSwitchWait};
  startRoutine("Start_Truck");
}

void MenuSceneSym::enableCraneSide(bool on) {
  if (scriptC1) scriptC1->setEnabled(on);
  if (scriptC2) scriptC2->setEnabled(on);
  if (scriptC4) scriptC4->setEnabled(on);
  // The hook's component stays enabled; its flag is switched instead.
  if (scriptC5) scriptC5->blockRay_Bool = on;
  // From here craneMode() gives the new answer.
  if (canvasCompact) canvasCompact->setEnabled(on);
}

Routine MenuSceneSym::StartCrane_Compact() {
  enableCraneSide(true);
  co_await WaitForSeconds{kStartSoundDelay};
  if (AudioSource* sound = craneSound()) sound->playOneShot(startEngine, 1.0f);
  co_await WaitForSeconds{kEngineLoopDelay};
  // Looked up again, since the reference may have gone during the wait.
  if (AudioSource* sound = craneSound()) {
    sound->setClip(engineClip);
    sound->play();
  }
}

Routine MenuSceneSym::Start_Truck() {
  if (scriptT1) {
    scriptT1->setEnabled(true);
    // Lifts the freeze that Stop_Truck() sets.
    if (RigidBody* body = scriptT1->body()) body->constraints = 0;
  }
  if (canvasTruck) canvasTruck->setEnabled(true);
  co_await WaitForSeconds{kStartSoundDelay};
  if (AudioSource* sound = truckSound()) sound->playOneShot(startEngine, 1.0f);
  co_await WaitForSeconds{kEngineLoopDelay};
  if (AudioSource* sound = truckSound()) {
    sound->setClip(engineClip);
    sound->play();
  }
}

Routine MenuSceneSym::StopCrane_Compac() {
  if (AudioSource* sound = craneSound()) {
    sound->stop();
    sound->playOneShot(stopEngine, 1.0f);
  }
  // The canvas stays on during this wait, so craneMode() is still true while the stop sound plays.
  co_await WaitForSeconds{kSwitchWait};
  enableCraneSide(false);
}

Routine MenuSceneSym::Stop_Truck() {
  if (AudioSource* sound = truckSound()) {
    sound->stop();
    sound->playOneShot(stopEngine, 1.0f);
  }
  co_await WaitForSeconds{kSwitchWait};
  if (scriptT1) {
    scriptT1->setEnabled(false);
    // The parked truck cannot be pushed or tipped while the crane works.
    if (RigidBody* body = scriptT1->body()) body->constraints = freeze::All;
  }
  if (canvasTruck) canvasTruck->setEnabled(false);
}

void MenuSceneSym::setShown(const Ref<Image>& image, bool shown) {
  if (image) image->setEnabled(shown);
}

void MenuSceneSym::Update() {
  const Input& in = engine().require<Input>();
  if (in.getKeyDown(onMenu) && menuCanvas) menuCanvas->setEnabled(true);
  if (in.getKeyUp(onMenu) && menuCanvas) menuCanvas->setEnabled(false);
  const bool infoDown = in.getKeyDown(infoKey);
  // Changes are made on the press and release frames alone: the info images show while the key is
  // down and the other three hide.
  if (infoDown || in.getKeyUp(infoKey)) {
    if (menuCanvas) menuCanvas->setEnabled(infoDown);
    setShown(infoCraneCompact, infoDown);
    setShown(infoTruck, infoDown);
    setShown(window, !infoDown);
    setShown(craneCompact, !infoDown);
    setShown(truck, !infoDown);
  }
}

}  // namespace ws
