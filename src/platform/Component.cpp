/*
 * Connects a component to its object and scene: enabling goes through the GameObject, while
 * sequences and delayed calls go to the scene's schedulers with this component as their owner.
 * Named operations are looked up first among the handlers exposed on this instance, then in its
 * class's table. Most calls here dereference the owning object, so they need a component that is
 * already attached.
 */
#include "platform/Component.h"

#include "platform/Scene.h"

namespace platform {

void Component::SetEnabled(bool value) {
  // Setting the same value again must not run the enable or disable steps twice.
  if (enabled_ == value) return;
  enabled_ = value;
  // Until the object is live only the flag changes, and no enable or disable step runs from here.
  if (!gameObject_ || !gameObject_->live_) return;
  if (value) {
    // Under an inactive parent the flag is set but enabling is not run.
    if (gameObject_->activeInHierarchy()) gameObject_->EnableComponent(*this);
  } else {
    gameObject_->DisableComponent(*this, false);
  }
}

bool Component::isActiveAndEnabled() const {
  // The null check lets an unattached component answer false instead of crashing.
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !gameObject_->destroyed();
}

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
const std::string& Component::name() const { return gameObject_->name(); }

// Returns 0 when refused, and also when the sequence finishes in its first step, so 0 does not
// tell the two apart. A refused sequence is destroyed without running any of its body.
CoroutineId Component::StartCoroutine(Coroutine coroutine) {
  // Like a deactivated object, one that is inactive runs no sequences.
  if (!gameObject_->activeInHierarchy()) return 0;
  return scene().coroutines().Start(this, std::move(coroutine));
}

void Component::StopCoroutine(CoroutineId id) { scene().coroutines().Stop(id); }
void Component::StopAllCoroutines() { scene().coroutines().StopAll(this); }
bool Component::IsRunning(CoroutineId id) const { return scene().coroutines().IsRunning(id); }

void Component::Invoke(const std::string& name, float delay) {
  if (!gameObject_->activeInHierarchy()) return;
  scene().invokes().Invoke(this, name, delay);
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate) {
  if (!gameObject_->activeInHierarchy()) return;
  scene().invokes().InvokeRepeating(this, name, delay, rate);
}

void Component::CancelInvoke() { scene().invokes().Cancel(this); }
void Component::CancelInvoke(const std::string& name) { scene().invokes().Cancel(this, name); }
bool Component::IsInvoking(const std::string& name) const { return scene().invokes().IsInvoking(this, name); }

void Component::Expose(const std::string& name, std::function<void()> handler) {
  // Wraps the handler so that both kinds share one map; the argument is dropped.
  ExposeWithArgument(name, [h = std::move(handler)](const std::any&) { h(); });
}

void Component::ExposeWithArgument(const std::string& name, Handler handler) {
  // The map is made at the first Expose. Exposing a name again replaces its earlier handler.
  auto& handlers = Extra()->handlers;
  if (!handlers) handlers = std::make_unique<std::unordered_map<std::string, Handler>>();
  (*handlers)[name] = std::move(handler);
}

bool Component::HasHandler(const std::string& name) const {
  // Must search in the same places as CallHandler, or the two would disagree about a name.
  if (const auto* own = OwnHandlers(); own && own->count(name) > 0) return true;
  const OperationTable* table = classOperations();
  return table && table->Find(name);
}

bool Component::CallHandler(const std::string& name, const std::any& argument) {
  if (const auto* own = OwnHandlers()) {
    if (auto it = own->find(name); it != own->end()) {
      auto handler = it->second;  // the handler may replace itself
      handler(argument);
      // An instance handler hides the class operation of the same name; the table is not called as
      // well.
      return true;
    }
  }
  const OperationTable* table = classOperations();
  const OperationTable::Call* call = table ? table->Find(name) : nullptr;
  if (!call) return false;
  (*call)(*this, argument);  // the class's table outlives any call
  return true;
}

}  // namespace platform
