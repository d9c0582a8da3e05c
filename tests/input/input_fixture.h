#pragma once
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_backend.h"

namespace ws::test {

// An engine whose input comes from a script; frame() runs one whole engine frame.
class InputTest : public ::testing::Test {
 protected:
  void frame() { engine.runFrame(0.02f); }

  Engine engine;
  ScriptedInputBackend& script = ScriptedInputBackend::install(engine);
  Input& input = engine.require<Input>();
};

}  // namespace ws::test
