#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The game loop: one call of Frame runs one frame of the active scene.
//   starts → fixed steps (FixedUpdate, physics-step sequences, systems) → Update → sequences and
//   invokes → frame systems (animation) → OnAnimatorMove → LateUpdate → destroys → scene switch.
class Runtime {
 public:
  static constexpr float kMaxFrameTime = 0.25f;  // a stall never snowballs
  static constexpr int kMaxFixedSteps = 8;

  // Runs one frame that took `realDeltaSeconds` of wall time.
  static void Frame(float realDeltaSeconds);
  // Calls OnApplicationQuit on the active scene (once).
  static void Quit();
  // Back to a clean process state: no scene, clock at zero, no input, empty caches, and every
  // reset hook registered by the game (class-wide events and settings).
  static void Reset();
  static void AddResetHook(std::function<void()> hook);
  // The same, once per `owner`: later calls with that name are ignored, so a registration
  // function may run any number of times without stacking copies of its hook.
  static void AddResetHook(const std::string& owner, std::function<void()> hook);
  // Runs every registered reset hook now. Reset runs them too; a test fixture calls this right
  // after registering types, so the hooks that registration brought in clean up at once and the
  // fixture keeps no list of its own.
  static void RunResetHooks();

 private:
  static inline double fixedAccumulator_ = 0.0;
  static inline bool quitBroadcast_ = false;
  static std::vector<std::function<void()>>& ResetHooks();
};

}  // namespace platform
