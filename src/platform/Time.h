#pragma once

namespace platform {

// Game clock. Scaled values stop when timeScale is 0; the runtime advances it once per frame.
class Time {
 public:
  static float time() { return static_cast<float>(time_); }
  static float deltaTime() { return deltaTime_; }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static float fixedTime() { return static_cast<float>(fixedTime_); }
  static float timeScale() { return timeScale_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
  // Double-precision clocks, for schedulers that compare against deadlines.
  static double timeAsDouble() { return time_; }
  static double unscaledTimeAsDouble() { return unscaledTime_; }
  static long fixedStepCount() { return fixedStepCount_; }
  static long frameCount() { return frameCount_; }
  static bool inFixedStep() { return inFixedStep_; }

  static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  static void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt; }
  static void Reset();

 private:
  friend class Runtime;
  // Accumulated in double so long runs do not drift against authored waits.
  static inline double time_ = 0.0;
  static inline float deltaTime_ = 0.0f;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline double fixedTime_ = 0.0;
  static inline float timeScale_ = 1.0f;
  static inline float unscaledDeltaTime_ = 0.0f;
  static inline double unscaledTime_ = 0.0;
  static inline long fixedStepCount_ = 0;
  static inline long frameCount_ = 0;
  static inline bool inFixedStep_ = false;
};

}  // namespace platform
