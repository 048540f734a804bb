/*
 * Provides a multicast event whose listeners stay subscribed for as long as they hold the
 * Subscription they were given. The event and its raises share ownership of the entries, while a
 * Subscription has only weak references and may therefore outlive the event. An alive flag on each
 * entry lets a removal take effect in a raise already under way.
 */
#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// Unsubscribes on destruction or Reset(). Movable, not copyable.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> release) : release_(std::move(release)) {}
  // A moved-from std::function has an unspecified value, so it is cleared to keep the release from
  // running twice.
  Subscription(Subscription&& other) noexcept : release_(std::move(other.release_)) { other.release_ = nullptr; }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      // The listener held until now is unsubscribed before the new one is taken over.
      Reset();
      release_ = std::move(other.release_);
      other.release_ = nullptr;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (release_) {
      // Emptied before the call, so a nested Reset finds nothing left to release.
      auto release = std::move(release_);
      release_ = nullptr;
      release();
    }
  }
  bool active() const { return static_cast<bool>(release_); }

 private:
  std::function<void()> release_;
};

// Multicast event. Raising walks a snapshot in subscription order, so listeners may
// subscribe or unsubscribe during a raise; one removed mid-raise is not called afterwards.
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Dropping the returned Subscription unsubscribes the handler at once.
  [[nodiscard]] Subscription Subscribe(Handler handler) {
    auto entry = std::make_shared<Entry>(Entry{std::move(handler), true});
    state_->entries.push_back(entry);
    std::weak_ptr<State> weakState = state_;
    std::weak_ptr<Entry> weakEntry = entry;
    return Subscription([weakState, weakEntry] {
      auto state = weakState.lock();
      auto e = weakEntry.lock();
      if (!e) return;
      // Marked before the state is checked, since a running raise may still hold the entry after
      // the event itself is gone.
      e->alive = false;
      if (!state) return;
      auto& v = state->entries;
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (*it == e) {
          v.erase(it);
          break;
        }
      }
    });
  }

  void Raise(Args... args) const {
    // With A, B and C subscribed, if A removes C and adds D, this raise calls A and B; D waits for
    // the next. The copy also keeps a handler alive while it unsubscribes itself.
    const auto snapshot = state_->entries;
    for (const auto& e : snapshot) {
      if (e->alive) e->handler(args...);
    }
  }

  bool HasSubscribers() const { return !state_->entries.empty(); }
  size_t SubscriberCount() const { return state_->entries.size(); }

  // Drops every listener; their subscriptions become no-ops. Used between tests.
  void Reset() {
    for (auto& e : state_->entries) e->alive = false;
    state_ = std::make_shared<State>();
  }

 private:
  struct Entry {
    Handler handler;
    bool alive;
  };
  struct State {
    std::vector<std::shared_ptr<Entry>> entries;
  };
  std::shared_ptr<State> state_;
};

}  // namespace platform
