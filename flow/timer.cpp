/*
 * Start stores the clock's reading, and each Update splits the time elapsed since then into
 * minutes, seconds and hundredths for the label. Once stopped is set, Update returns first, so
 * fields and label keep their last values.
 */
#include "flow/timer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/ui/text.h"

namespace ws {

WS_REFLECT(Timer, t) {
  t.field("timerLabel", &Timer::timerLabel)
      .field("starttime", &Timer::starttime)
      .field("timecount", &Timer::timecount)
      .field("minutes", &Timer::minutes)
      .field("seconds", &Timer::seconds)
      .field("fraction", &Timer::fraction)
      .field("time", &Timer::time)
      .field("stopped", &Timer::stopped)
      .method("Stop", &Timer::Stop);
}

void Timer::Start() { starttime = engine().time().now(); }

void Timer::Update() {
  if (stopped) return;
  const float t = engine().time().now() - starttime;
  timecount = t;
  minutes = static_cast<int>(std::floor(t / 60.0f));
  seconds = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
  // At t = 83.456 this gives 8345.6 mod 100, floored to 45, and the label reads "01 : 23 : 45".
  fraction = static_cast<int>(std::floor(std::fmod(t * 100.0f, 100.0f)));
  if (!timerLabel) return reportMissing("timerLabel");
  char label[48];
  std::snprintf(label, sizeof label, "%02d : %02d : %02d", minutes, seconds, fraction);
  timerLabel->text = label;
}

}  // namespace ws
