// Time of one world: one clock per frame. Scaled time is real frame time times timeScale;
// real time is unscaled. Physics steps of fixedDeltaTime run on scaled time.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    // Frame values, set at the start of each frame.
    float deltaTime = 0.0f;          // scaled
    float unscaledDeltaTime = 0.0f;  // real
    double time = 0.0;               // scaled seconds since start
    double realtimeSinceStartup = 0.0;
    int64_t frameCount = 0;
    int targetFrameRate = -1;
    // While a fixed step runs: the time of that step.
    bool inFixedStep = false;
    double fixedTime = 0.0;
};

}  // namespace engine
