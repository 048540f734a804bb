#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace platform {

// What a suspended sequence waits for; the scheduler reads it to decide when to resume.
struct CoroutineWait {
  enum class Kind { None, Seconds, RealtimeSeconds, NextFrame, NextFixedUpdate, Until, Child };
  Kind kind = Kind::None;
  double deadline = 0.0;        // Seconds / RealtimeSeconds
  long mark = 0;                // frame or fixed-step count at suspension
  std::function<bool()> until;  // Until
};

// A timed sequence: a C++20 coroutine stepped by the scene's scheduler.
//   Coroutine Sequence() { co_await WaitForSeconds{2}; ...; co_await NextFrame{}; }
// Awaiting another Coroutine runs it to completion first.
class [[nodiscard]] Coroutine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    CoroutineWait wait;
    Handle child;                          // owned while a nested sequence runs
    std::coroutine_handle<> continuation;  // the parent awaiting this one

    Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    ~promise_type() {
      if (child) child.destroy();
    }
  };

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Coroutine& operator=(Coroutine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // co_await on a nested sequence: it starts at once and the parent resumes when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() noexcept;

 private:
  Handle handle_;
  Handle parent_;  // set while this object is being awaited
};

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct NextFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};

using CoroutineId = uint64_t;

}  // namespace platform
