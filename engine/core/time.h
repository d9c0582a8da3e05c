#pragma once

namespace ws {

// Frame clock. Inside FixedUpdate, deltaTime is the fixed step.
struct Time {
  double time = 0.0;            // sum of frame times since the scene set began
  float deltaTime = 0.0f;       // this frame's time (the fixed step inside a fixed step)
  float frameDeltaTime = 0.0f;  // this frame's time, also inside a fixed step
  float fixedDeltaTime = 0.02f;
  int frameCount = 0;
  bool inFixedStep = false;
  // Game seconds per real second: 0 stops the game's clock, the fixed steps and the waits of
  // routines; 2 runs them twice as fast. Frame times above are scaled; this one is not.
  float timeScale = 1.0f;
  float unscaledDeltaTime = 0.0f;

  float now() const { return static_cast<float>(time); }
};

}  // namespace ws
