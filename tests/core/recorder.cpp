/*
 * Registers Recorder's fields and routines under the names tests use, and defines both routines.
 */
#include "recorder.h"

#include "engine/core/reflection.h"

namespace ws::testing_support {

WS_REFLECT(Recorder, t) {
  t.field("label", &Recorder::label)
      .field("blinks", &Recorder::blinks)
      .routine("Blink", &Recorder::Blink)
      .routine("EveryFrame", &Recorder::EveryFrame);
}

Routine Recorder::Blink() {
  note("Blink.begin");
  co_await WaitForSeconds{0.3f};
  ++blinks;
  note("Blink.end@" + std::to_string(engine().time().frameCount));
}

Routine Recorder::EveryFrame() {
  for (;;) {
    // Counting before the wait means that starting the routine already adds one.
    ++blinks;
    co_await NextFrame{};
  }
}

}  // namespace ws::testing_support
