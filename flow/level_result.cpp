/*
 * Ends a level when its object is enabled. OnEnable tells the manager, halts the timer and the
 * vehicle, switches the controls off, and then fills the panel. The time comes from the Timer when
 * there is one and otherwise from the manager, the stars come from the manager's collision count,
 * and the saved level index decides between the continue button and the end-of-set mark.
 */
#include "flow/level_result.h"

#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/parking_kit/park_level_manager.h"
#include "engine/physics/wheel_collider.h"
#include "engine/ui/text.h"
#include "flow/level_groups.h"
#include "flow/timer.h"

namespace ws {

WS_REFLECT(LevelResult, t) {
  t.field("manager", &LevelResult::manager)
      .field("timer", &LevelResult::timer)
      .field("timeText", &LevelResult::timeText)
      .field("stars", &LevelResult::stars)
      .field("vehicle", &LevelResult::vehicle)
      .field("controls", &LevelResult::controls)
      .field("hide", &LevelResult::hide)
      .field("continueButton", &LevelResult::continueButton)
      .field("setDone", &LevelResult::setDone)
      .field("levelKey", &LevelResult::levelKey)
      .field("brakeTorque", &LevelResult::brakeTorque)
      .field("shown", &LevelResult::shown)
      .field("starCount", &LevelResult::starCount);
}

// Runs once, the moment the panel first shows: a second showing changes nothing.
void LevelResult::OnEnable() {
  if (shown) return;
  // Set before the other steps, so an enable that one of them causes returns at once.
  shown = true;
  if (manager)
    manager->FinishLevel();
  else
    reportMissing("manager");
  // The clock stops before its timecount is read below, so the panel shows the time at which it
  // halted.
  if (timer) timer->Stop();
  stopVehicle();
  for (const auto& c : controls)
    if (c) c->setEnabled(false);
  for (const auto& o : hide)
    if (o) o->setActive(false);

  if (timer)
    showTime(timer->timecount);
  else if (manager)
    showTime(manager->levelTime);
  showStars();

  // One flag drives both objects in opposite ways, so the panel never offers to continue and
  // announces the end of the set together.
  const bool last = isLastLevel(engine(), levelKey);
  if (continueButton) continueButton->setActive(!last);
  if (setDone) setDone->setActive(last);
}

void LevelResult::stopVehicle() {
  if (!vehicle) return;
  for (WheelCollider* wheel : vehicle->getComponentsInChildren<WheelCollider>(true)) {
    // With the drive at zero, the brake has no motor torque to work against.
    wheel->motorTorque = 0;
    wheel->brakeTorque = brakeTorque;
  }
}

void LevelResult::showTime(float seconds) {
  if (!timeText) return;
  // 125.5 seconds gives 2 minutes, 5 whole seconds and 50 hundredths, shown as "Time 02 : 05 :
  // 50". Minutes do not roll over into hours: 3661 seconds shows 61 minutes.
  const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
  const int whole = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
  const int hundredths = static_cast<int>(std::floor(std::fmod(seconds * 100.0f, 100.0f)));
  char text[64];
  std::snprintf(text, sizeof text, "Time %02d : %02d : %02d", minutes, whole, hundredths);
  timeText->text = text;
}

// Three stars without a bump, one fewer for each, none from three on: the kit's own count.
void LevelResult::showStars() {
  // Without a manager the count is 0, which gives all three stars.
  const int collisions = manager ? manager->collisions : 0;
  starCount = collisions < 3 ? 3 - collisions : 0;
  // After one collision starCount is 2, so marks 0 and 1 are switched on and mark 2 is switched
  // off.
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->setActive(static_cast<int>(i) < starCount);
}

}  // namespace ws
