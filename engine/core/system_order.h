#pragma once

namespace ws {

// Every system of the engine, in the order each step of a frame visits them, first to last.
enum class SystemOrder {
  First,      // probes that time the engine's own systems (benchmarks), before them
  Input,      // the devices are sampled before anything reads them
  UiQueue,    // the queued widget actions of pointers and scenarios, on the fresh input
  UiPointer,  // a click lands after the release it follows
  Animation,  // animation follows the frame's Update
  Audio,
  Physics,
  Render,
  Last,  // probes after them
};

}  // namespace ws
