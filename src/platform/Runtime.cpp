/*
 * Advances the clock and drives the active scene through its phases, one call per frame. Time too
 * short for a fixed step waits in an accumulator for later frames, until Reset clears it. A scene
 * asked for with LoadScene is swapped in last, once the phases are done with the old one.
 */
#include "platform/Runtime.h"

#include <algorithm>
#include <set>

#include "platform/Application.h"
#include "platform/MissingOperations.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"

namespace platform {

std::vector<std::function<void()>>& Runtime::ResetHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

void Runtime::AddResetHook(std::function<void()> hook) { ResetHooks().push_back(std::move(hook)); }

void Runtime::AddResetHook(const std::string& owner, std::function<void()> hook) {
  static std::set<std::string> owners;
  // The names outlast Reset, as the hooks do, so registering again after one adds nothing.
  if (owners.insert(owner).second) AddResetHook(std::move(hook));
}

void Runtime::RunResetHooks() {
  for (auto& hook : ResetHooks()) hook();
}

void Runtime::Frame(float realDeltaSeconds) {
  const float real = std::clamp(realDeltaSeconds, 0.0f, kMaxFrameTime);
  Time::unscaledDeltaTime_ = real;
  Time::unscaledTime_ += real;
  Time::deltaTime_ = real * Time::timeScale_;
  ++Time::frameCount_;

  Scene* scene = SceneManager::ActiveScene();
  if (!scene) {
    // Without a scene a pending load still goes through, but time_ and the fixed steps stand
    // still.
    Input::EndFrame();
    SceneManager::ApplyPendingLoad();
    return;
  }
  scene->RunStarts();

  fixedAccumulator_ += Time::deltaTime_;
  int steps = 0;
  // Read once, so a step length changed inside FixedUpdate counts from the next frame.
  const double fixedDt = Time::fixedDeltaTime_;
  while (fixedDt > 0.0 && fixedAccumulator_ >= fixedDt && steps < kMaxFixedSteps) {
    Time::inFixedStep_ = true;
    Time::fixedTime_ += fixedDt;
    ++Time::fixedStepCount_;
    const float savedDelta = Time::deltaTime_;
    Time::deltaTime_ = static_cast<float>(fixedDt);  // deltaTime reads the step inside FixedUpdate
    scene->RunFixedUpdate();
    scene->coroutines().TickFixed();
    scene->RunFixedSystems(static_cast<float>(fixedDt));
    Time::deltaTime_ = savedDelta;
    Time::inFixedStep_ = false;
    fixedAccumulator_ -= fixedDt;
    ++steps;
  }
  // A 0.25 s frame with 0.02 s steps runs 8 of them (0.16 s); of the 0.09 s left, 0.02 is kept and
  // the rest dropped, so the backlog cannot grow.
  if (steps == kMaxFixedSteps) fixedAccumulator_ = std::min(fixedAccumulator_, fixedDt);

  Time::time_ += Time::deltaTime_;
  scene->RunUpdate();
  scene->coroutines().TickFrame();
  scene->invokes().Tick();
  scene->RunFrameSystems(Time::deltaTime_);
  scene->RunOnAnimatorMove();
  scene->RunLateUpdate();
  scene->FlushDestroys();
  Input::EndFrame();
  SceneManager::ApplyPendingLoad();
}

void Runtime::Quit() {
  if (quitBroadcast_) return;
  // Set before the broadcast, so a Quit called from within it returns at once.
  quitBroadcast_ = true;
  if (Scene* scene = SceneManager::ActiveScene()) scene->BroadcastApplicationQuit();
}

void Runtime::Reset() {
  SceneManager::Unload();
  Time::Reset();
  Input::Reset();
  Application::Reset();
  Resources::ClearCache();
  MissingOperations::Reset();
  fixedAccumulator_ = 0.0;
  quitBroadcast_ = false;
  RunResetHooks();
}

}  // namespace platform
