#pragma once
#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/Layers.h"
#include "platform/SharedText.h"
#include "platform/Transform.h"

namespace platform {

class Component;
class Scene;

// The dynamic type of a component; Component is incomplete here.
const std::type_info& ExactTypeOf(const Component& component);

// A named node of the scene graph: a transform, a tag, a layer and the components it owns.
class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // Destroy has been called; the object goes away at the end of the frame.
  bool destroyed() const { return destroyPending_; }

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto owned = T::template Make<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  Component& Attach(std::unique_ptr<Component> component);
  // Room for `count` more components, for a builder that knows how many come: the lists then
  // hold no slack.
  void ReserveComponents(size_t count);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = Cast<T>(c.get())) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = Cast<T>(c.get())) out.push_back(t);
    }
    return out;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const Transform* child : transform_.children()) {
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
  }

  // Calls the named operation on every component of this object that exposes it; an operation
  // nobody here exposes is an error (once per name).
  void SendMessage(const std::string& operation, const std::any& argument = {});
  // The same without the error: false when nobody answered, for callers that say it their way.
  bool TrySendMessage(const std::string& operation, const std::any& argument = {});

  // Made when first asked for, as Component's.
  std::weak_ptr<void> lifetime() const {
    if (!lifetime_) lifetime_ = std::make_shared<int>(0);
    return lifetime_;
  }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;

  // dynamic_cast, remembered per exact type of component: a cast walks the class tree,
  // comparing type names all the way, and an object asked for one of its components fails on
  // all the others before it. Within one exact type the T part always sits at the same offset.
  // Unsynchronised, as the scene graph is: one thread.
  template <typename T>
  static T* Cast(Component* c) {
    struct Known {
      const std::type_info* type = nullptr;
      std::ptrdiff_t offset = 0;
      bool isA = false;
    };
    // Open addressing by the exact type's address; once full, the rest are cast each time.
    static std::array<Known, 32> known;
    const std::type_info* exact = &ExactTypeOf(*c);
    std::size_t at = (reinterpret_cast<std::uintptr_t>(exact) * 0x9E3779B97F4A7C15u) >> 59;
    for (std::size_t probes = 0; probes < known.size(); ++probes, at = (at + 1) % known.size()) {
      Known& k = known[at];
      if (k.type == exact) return k.isA ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + k.offset) : nullptr;
      if (k.type) continue;
      T* t = dynamic_cast<T*>(c);
      k = {exact, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0, t != nullptr};
      return t;
    }
    return dynamic_cast<T*>(c);
  }
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (auto* t = Cast<T>(c.get())) out.push_back(t);
    }
    for (const Transform* child : transform_.children()) {
      child->gameObject().CollectInChildren<T>(out, includeInactive);
    }
  }
  void OnParentChanged(bool wasActive);
  void RefreshActiveInHierarchy();
  void MakeLive();
  void EnableComponent(Component& c);
  void DisableComponent(Component& c, bool deactivating);

  Scene* scene_;
  std::string name_;
  SharedText tag_;
  int layer_ = Layers::Default;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool live_ = false;  // joined the running scene; a tree being built is not live yet
  bool destroyPending_ = false;
  std::uint8_t phases_ = 0;  // the frame hooks of all the components together
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  // The frame hooks (Component::Phase) of each component, beside the list so the frame loop can
  // skip the ones without the hook it runs without touching them.
  std::vector<std::uint8_t> componentPhases_;
  mutable std::shared_ptr<int> lifetime_;
};

// A pointer that reads as null once its target has been destroyed.
template <typename T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* target) { Set(target); }  // NOLINT: implicit by design
  void Set(T* target) {
    target_ = target;
    token_ = target ? target->lifetime() : std::weak_ptr<void>();
  }
  T* get() const { return token_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<void> token_;
};

}  // namespace platform
