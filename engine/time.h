#pragma once

// The clocks of the frame loop. Game time moves by the frame step times the time scale; the
// unscaled clock by the frame step alone. Clocks are kept in double so that long sessions stay
// exact; deltaTime is the float the scripts use.

namespace engine {

struct Time {
  float deltaTime = 0;            // this frame's game-time step (step * timeScale)
  float unscaledDeltaTime = 0;    // this frame's real step
  double time = 0;                // game time since the engine started
  double unscaledTime = 0;        // real time since the engine started
  double timeSinceLevelLoad = 0;  // game time since the active scene was loaded
  float timeScale = 1;            // 0 stops game time and every timed wait
  long long frameCount = 0;       // frames begun so far; the first frame is 1
};

}  // namespace engine
