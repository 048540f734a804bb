#pragma once
#include <vector>

#include "platform/Coroutine.h"

namespace platform {

class Component;

// Steps every running sequence of a scene. Sequences belong to a component and stop with it.
class CoroutineScheduler {
 public:
  CoroutineScheduler() = default;
  ~CoroutineScheduler();
  CoroutineScheduler(const CoroutineScheduler&) = delete;
  CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

  // Runs the sequence up to its first wait; returns 0 when it finished at once.
  CoroutineId Start(Component* owner, Coroutine coroutine);
  void Stop(CoroutineId id);
  void StopAll(const Component* owner);
  bool IsRunning(CoroutineId id) const;
  size_t RunningCount(const Component* owner) const;

  // Frees every sequence at once (scene teardown).
  void Clear();

  void TickFrame();  // after Update: seconds, frames, predicates
  void TickFixed();  // after FixedUpdate: physics-step waits

 private:
  struct Entry {
    Component* owner;
    Coroutine::Handle handle;
    CoroutineId id;
    bool stopped;
  };
  enum class Phase { Frame, Fixed };
  void Tick(Phase phase);
  static bool IsDue(const CoroutineWait& wait, Phase phase);
  static Coroutine::Handle Leaf(Coroutine::Handle root);
  void Compact();

  std::vector<Entry> entries_;
  CoroutineId nextId_ = 1;
  CoroutineId resuming_ = 0;
};

}  // namespace platform
