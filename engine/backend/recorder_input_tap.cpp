/*
 * Fills a frame from the wrapped source, then records it.
 */
#include "engine/backend/recorder_input_tap.h"

#include "engine/backend/recorder.h"

namespace ws {

void RecorderInputTap::poll(InputFrame& next) {
  inner_->poll(next);
  recorder_.observe(next);
}

}  // namespace ws
