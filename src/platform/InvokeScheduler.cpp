/*
 * Keeps a list of pending named calls and, on each Tick, passes those that are due to their
 * owner's CallHandler. Cancelling only marks an entry; Tick erases the marked ones after its loop,
 * so indexes stay valid while handlers add or cancel calls.
 */
#include "platform/InvokeScheduler.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/MissingOperations.h"
#include "platform/Time.h"

namespace platform {

void InvokeScheduler::Invoke(Component* owner, const std::string& name, float delay) {
  entries_.push_back({owner, name, Time::timeAsDouble() + delay, -1.0f, false});
}

void InvokeScheduler::InvokeRepeating(Component* owner, const std::string& name, float delay, float rate) {
  // Clamped at zero because a negative rate marks a call that fires once.
  entries_.push_back({owner, name, Time::timeAsDouble() + delay, std::max(rate, 0.0f), false});
}

void InvokeScheduler::Cancel(const Component* owner) {
  for (auto& e : entries_) {
    if (e.owner == owner) e.cancelled = true;
  }
}

void InvokeScheduler::Cancel(const Component* owner, const std::string& name) {
  for (auto& e : entries_) {
    if (e.owner == owner && e.name == name) e.cancelled = true;
  }
}

bool InvokeScheduler::IsInvoking(const Component* owner, const std::string& name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.owner == owner && e.name == name && !e.cancelled; });
}

bool InvokeScheduler::IsInvoking(const Component* owner) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.owner == owner && !e.cancelled; });
}

void InvokeScheduler::Tick() {
  const double now = Time::timeAsDouble();
  // Entries that handlers add during the loop lie past this count and wait for the next Tick.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].cancelled || now < entries_[i].due) continue;
    Component* owner = entries_[i].owner;
    // Copied because the handler may add entries and so move the vector's storage.
    const std::string name = entries_[i].name;
    if (entries_[i].rate < 0.0f) {
      // Marked before the call, so the handler can schedule the same name again without this entry
      // counting in IsInvoking.
      entries_[i].cancelled = true;
    } else {
      // A zero rate would fire forever within one frame; it fires once a frame instead.
      entries_[i].due = entries_[i].rate > 0.0f ? entries_[i].due + entries_[i].rate : now;
      // Missed repeats are dropped: due 1.0, rate 0.5 and now 3.0 first give 1.5, already past, so
      // the next call is due at 3.5.
      if (entries_[i].due <= now && entries_[i].rate > 0.0f) entries_[i].due = now + entries_[i].rate;
    }
    // Deactivation cancels an object's invokes, so the owner is live here.
    if (!owner->CallHandler(name)) MissingOperations::Report("Invoke", name, owner->name());
  }
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace platform
