/*
 * Owns the frames of a scene's sequences and resumes each one when its wait is over. Start runs a
 * sequence to its first wait; after that TickFrame and TickFixed find the innermost nested
 * sequence, test its wait and resume it. Stopping only marks an entry, and Compact erases marked
 * entries at the end of a pass, so indices stay valid during the loop. The id in resuming_
 * protects the running sequence from having its frame freed.
 */
#include "platform/CoroutineScheduler.h"

#include <algorithm>

#include "platform/Time.h"

namespace platform {

CoroutineScheduler::~CoroutineScheduler() { Clear(); }

void CoroutineScheduler::Clear() {
  for (auto& e : entries_) {
    if (e.handle) e.handle.destroy();
  }
  entries_.clear();
}

CoroutineId CoroutineScheduler::Start(Component* owner, Coroutine coroutine) {
  Coroutine::Handle h = coroutine.Release();
  if (!h) return 0;
  const CoroutineId id = nextId_++;
  // Added before the first step, so the sequence can already be found and stopped by its id while
  // that step runs.
  entries_.push_back({owner, h, id, false});
  // A sequence may start another while it runs, so the outer id is saved and put back afterwards.
  const CoroutineId outer = resuming_;
  resuming_ = id;
  h.resume();
  resuming_ = outer;
  if (h.done()) {
    Stop(id);
    return 0;
  }
  return id;
}

void CoroutineScheduler::Stop(CoroutineId id) {
  for (auto& e : entries_) {
    if (e.id != id || e.stopped) continue;
    e.stopped = true;
    // A sequence cannot free its own frame while it runs; Compact does it later.
    if (e.id != resuming_ && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  }
}

void CoroutineScheduler::StopAll(const Component* owner) {
  for (auto& e : entries_) {
    // Stop erases nothing from the vector, so calling it inside this loop is allowed.
    if (e.owner == owner && !e.stopped) Stop(e.id);
  }
}

bool CoroutineScheduler::IsRunning(CoroutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id && !e.stopped; });
}

size_t CoroutineScheduler::RunningCount(const Component* owner) const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [owner](const Entry& e) { return e.owner == owner && !e.stopped; }));
}

void CoroutineScheduler::TickFrame() { Tick(Phase::Frame); }
void CoroutineScheduler::TickFixed() { Tick(Phase::Fixed); }

Coroutine::Handle CoroutineScheduler::Leaf(Coroutine::Handle root) {
  Coroutine::Handle h = root;
  // Follows the chain of awaited children to the innermost one, since that is the one holding the
  // real wait.
  while (h.promise().wait.kind == CoroutineWait::Kind::Child && h.promise().child) {
    h = h.promise().child;
  }
  return h;
}

bool CoroutineScheduler::IsDue(const CoroutineWait& wait, Phase phase) {
  using Kind = CoroutineWait::Kind;
  if (phase == Phase::Fixed) {
    // The count must have moved past the mark, so a wait begun during step 5 is not due until step
    // 6.
    return wait.kind == Kind::NextFixedUpdate && Time::fixedStepCount() > wait.mark;
  }
  switch (wait.kind) {
    case Kind::None: return true;
    case Kind::Seconds: return Time::timeAsDouble() >= wait.deadline;
    case Kind::RealtimeSeconds: return Time::unscaledTimeAsDouble() >= wait.deadline;
    case Kind::NextFrame: return Time::frameCount() > wait.mark;
    case Kind::Until: return wait.until && wait.until();
    case Kind::NextFixedUpdate:
    // Physics waits belong to the fixed pass, and a parent is resumed by its child's end, not by
    // the scheduler.
    case Kind::Child: return false;
  }
  return false;
}

void CoroutineScheduler::Tick(Phase phase) {
  // Sequences started during this pass already ran their first step.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].stopped) continue;
    // The id and handle are copied because resuming may start sequences, and growing the vector
    // would invalidate references into it.
    const CoroutineId id = entries_[i].id;
    Coroutine::Handle root = entries_[i].handle;
    Coroutine::Handle leaf = Leaf(root);
    if (!IsDue(leaf.promise().wait, phase)) continue;
    // Cleared before resuming, because the sequence writes its next wait while it runs.
    leaf.promise().wait = CoroutineWait{};
    resuming_ = id;
    leaf.resume();
    // Reset before Stop, which would otherwise take the finished sequence for a running one and
    // put off freeing its frame.
    resuming_ = 0;
    if (root.done()) Stop(id);
  }
  Compact();
}

void CoroutineScheduler::Compact() {
  if (resuming_ != 0) return;
  for (auto& e : entries_) {
    // Frees the frames of sequences that stopped themselves while running, which Stop had to leave
    // alone.
    if (e.stopped && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  }
  std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
}

}  // namespace platform
