/*
 * Implements how timed sequences suspend, nest and finish. Each wait type writes a CoroutineWait
 * into the promise of the sequence that awaits it, and the scheduler reads that record to decide
 * when to resume. A nested sequence is owned by its parent's promise and returns control to the
 * parent when it ends.
 */
#include "platform/Coroutine.h"

#include <exception>

#include "platform/Log.h"
#include "platform/Time.h"

namespace platform {

std::coroutine_handle<> Coroutine::FinalAwaiter::await_suspend(Handle h) noexcept {
  // Hands control straight to the awaiting parent; a top-level sequence has none and returns to
  // whoever resumed it.
  if (auto next = h.promise().continuation) return next;
  return std::noop_coroutine();
}

// The exception stops here. A failed nested sequence therefore ends like a finished one, and its
// parent carries on.
void Coroutine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Exception(std::string("timed sequence failed: ") + e.what());
  } catch (...) {
    Log::Exception("timed sequence failed with an unknown exception");
  }
}

std::coroutine_handle<> Coroutine::await_suspend(Handle parent) noexcept {
  // Ownership moves to the parent's promise, so destroying the parent's frame also frees a child
  // that is still suspended.
  Handle child = Release();
  parent_ = parent;
  child.promise().continuation = parent;
  parent.promise().child = child;
  parent.promise().wait = CoroutineWait{CoroutineWait::Kind::Child};
  return child;
}

void Coroutine::await_resume() noexcept {
  // No parent means the await never suspended, because the sequence was empty or already done.
  if (!parent_) return;
  auto& p = parent_.promise();
  if (p.child) {
    p.child.destroy();
    p.child = {};
  }
  p.wait = CoroutineWait{};
}

void WaitForSeconds::await_suspend(Coroutine::Handle h) const noexcept {
  h.promise().wait = CoroutineWait{CoroutineWait::Kind::Seconds, Time::timeAsDouble() + seconds};
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const noexcept {
  h.promise().wait = CoroutineWait{CoroutineWait::Kind::RealtimeSeconds, Time::unscaledTimeAsDouble() + seconds};
}

void NextFrame::await_suspend(Coroutine::Handle h) const noexcept {
  // Stores the current frame, and the scheduler asks for a greater one: a wait begun in frame 7
  // ends in frame 8 at the earliest.
  h.promise().wait = CoroutineWait{CoroutineWait::Kind::NextFrame, 0.0, Time::frameCount()};
}

void NextFixedUpdate::await_suspend(Coroutine::Handle h) const noexcept {
  h.promise().wait = CoroutineWait{CoroutineWait::Kind::NextFixedUpdate, 0.0, Time::fixedStepCount()};
}

void WaitUntil::await_suspend(Coroutine::Handle h) const {
  h.promise().wait = CoroutineWait{CoroutineWait::Kind::Until, 0.0, 0, predicate};
}

}  // namespace platform
