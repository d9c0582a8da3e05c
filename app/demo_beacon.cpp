/*
 * Registers a component's fields and its Blink routine by name, counts the run in the saved store
 * and starts the routine, which toggles the lamp between waits.
 */
#include "app/demo_beacon.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/prefs/prefs.h"

namespace ws {

WS_REFLECT(DemoBeacon, t) {
  t.field("lamp", &DemoBeacon::lamp)
      .field("interval", &DemoBeacon::interval)
      .field("blinks", &DemoBeacon::blinks)
      .routine("Blink", &DemoBeacon::Blink);
}

void DemoBeacon::Start() {
  Prefs& prefs = engine().require<Prefs>();
  const int runs = prefs.getInt("DemoRuns") + 1;
  prefs.setInt("DemoRuns", runs);
  prefs.save();
  log().info("Demo run " + std::to_string(runs) + " starts at frame " +
             std::to_string(engine().time().frameCount));
  // Must match the routine name registered above.
  startRoutine("Blink");
}

Routine DemoBeacon::Blink() {
  for (int i = 0; i < blinks; ++i) {
    // The wait comes first: with the defaults the lamp changes after about 0.5, 1, 1.5 and 2 s,
    // and the four changes leave it as it began.
    co_await WaitForSeconds{interval};
    if (!lamp) {
      reportMissing("lamp");
      co_return;
    }
    lamp->setActive(!lamp->activeSelf());
    log().info(std::string("Lamp ") + (lamp->activeSelf() ? "on" : "off") + " at " +
               floatText(engine().time().now()) + " s");
  }
  log().info("Demo done");
}

}  // namespace ws
