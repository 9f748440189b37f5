#pragma once
// Frame time. The engine never reads the wall clock: each frame is given its duration.
#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled time; inside OnFixedUpdate the delta is the fixed step.
    static float DeltaTime() { return inFixedStep_ ? fixedDelta_ : static_cast<float>(delta_); }
    static float TimeSinceStart() { return static_cast<float>(time_); }
    static double TimeExact() { return time_; }
    static float UnscaledDeltaTime() { return static_cast<float>(unscaledDelta_); }
    static float UnscaledTime() { return static_cast<float>(unscaledTime_); }
    static double UnscaledTimeExact() { return unscaledTime_; }
    static float RealtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
    static float FixedDeltaTime() { return fixedDelta_; }
    static void SetFixedDeltaTime(float step) { fixedDelta_ = step > 0 ? step : fixedDelta_; }
    static float TimeScale() { return timeScale_; }
    // Negative scales are clamped to 0.
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static uint64_t FrameCount() { return frameCount_; }
    static bool InFixedStep() { return inFixedStep_; }

    static void Reset();

private:
    friend class Engine;
    static inline double time_ = 0;
    static inline double delta_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double unscaledDelta_ = 0;
    static inline float fixedDelta_ = 0.02f;
    static inline float timeScale_ = 1;
    static inline uint64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
