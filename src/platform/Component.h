#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/Coroutine.h"
#include "platform/OperationTable.h"

namespace platform {

class Collider;
class FieldReader;
class GameObject;
class Scene;
class Transform;

// Base of every behaviour attached to a GameObject. The runtime calls the lifecycle hooks:
// Awake once when the object is first active, OnEnable on every activation, Start once before
// the first Update, OnDisable on deactivation (which also stops sequences and invokes),
// OnDestroy at the end of the frame the object was destroyed in.
class Component {
 public:
  using Handler = std::function<void(const std::any&)>;

  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnAnimatorMove() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  // Reads the authored fields of a prefab or scene; unread fields are reported by the loader.
  virtual void Deserialize(FieldReader& fields) {}

  // The per-frame hooks, as bits: the scene calls a hook only on components whose class
  // overrides it, so a crowd of objects does not pay for empty calls.
  enum Phase : std::uint8_t {
    kFixedUpdate = 1,
    kUpdate = 2,
    kLateUpdate = 4,
    kOnAnimatorMove = 8,
    kOnApplicationQuit = 16,
    kAllPhases = 31,
  };
  template <typename T>
  static constexpr std::uint8_t PhasesOf() {
    using Hook = void (Component::*)();
    return (std::is_same_v<decltype(&T::FixedUpdate), Hook> ? 0 : kFixedUpdate) |
           (std::is_same_v<decltype(&T::Update), Hook> ? 0 : kUpdate) |
           (std::is_same_v<decltype(&T::LateUpdate), Hook> ? 0 : kLateUpdate) |
           (std::is_same_v<decltype(&T::OnAnimatorMove), Hook> ? 0 : kOnAnimatorMove) |
           (std::is_same_v<decltype(&T::OnApplicationQuit), Hook> ? 0 : kOnApplicationQuit);
  }
  // A new component that knows which hooks its class has; one made otherwise gets every hook.
  template <typename T, typename... Args>
  static std::unique_ptr<T> Make(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->phases_ = PhasesOf<T>();
    return component;
  }
  std::uint8_t phases() const { return phases_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Scene& scene() const;
  const std::string& name() const;

  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;

  CoroutineId StartCoroutine(Coroutine coroutine);
  void StopCoroutine(CoroutineId id);
  void StopAllCoroutines();
  bool IsRunning(CoroutineId id) const;

  void Invoke(const std::string& name, float delay);
  void InvokeRepeating(const std::string& name, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;

  // Operations called by name (SendMessage, Invoke, animation events, UI bindings): those this
  // component exposes, then those of its class's table.
  void Expose(const std::string& name, std::function<void()> handler);
  void ExposeWithArgument(const std::string& name, Handler handler);
  bool HasHandler(const std::string& name) const;
  // False when this component has no such operation; the caller says whether that is an error.
  bool CallHandler(const std::string& name, const std::any& argument = {});
  // The operations every object of the class answers; a class with many objects (a crowd's
  // clip hooks) lists them here once instead of exposing them on each object.
  virtual const OperationTable* classOperations() const { return nullptr; }

  // Liveness token: a std::weak_ptr to it expires when the component is destroyed. Made when
  // first asked for: most components are never watched, and a crowd's worth of tokens would
  // sit between the components' hot fields.
  std::weak_ptr<void> lifetime() const { return Extra(); }

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  std::uint8_t phases_ = kAllPhases;
  // What few components need, in one block made when first needed: the liveness token (the
  // block's own count) and the operations exposed on this component alone (at the first Expose).
  struct Extras {
    std::unique_ptr<std::unordered_map<std::string, Handler>> handlers;
  };
  const std::shared_ptr<Extras>& Extra() const {
    if (!extras_) extras_ = std::make_shared<Extras>();
    return extras_;
  }
  const std::unordered_map<std::string, Handler>* OwnHandlers() const {
    return extras_ ? extras_->handlers.get() : nullptr;
  }
  mutable std::shared_ptr<Extras> extras_;
};

}  // namespace platform

#include "platform/GameObject.h"

namespace platform {

template <typename T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace platform
