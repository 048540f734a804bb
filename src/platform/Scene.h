#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/CoroutineScheduler.h"
#include "platform/GameObject.h"
#include "platform/InvokeScheduler.h"
#include "platform/Math.h"
#include "platform/SceneSystem.h"

namespace platform {

class Component;
class Prefab;

// Owns a scene's objects, its schedulers and its systems, and runs the frame phases.
class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  const Vector3& gravity() const { return gravity_; }
  void SetGravity(const Vector3& g) { gravity_ = g; }

  // A new, empty, live object.
  GameObject& CreateGameObject(const std::string& name, Transform* parent = nullptr);
  // Builds the prefab's tree, resolves its references, then wakes it. Null on malformed content.
  GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
  GameObject* Instantiate(const Prefab& prefab) { return Instantiate(prefab, Vector3(0.0f), math::Identity()); }
  // Builds the prefab's tree and throws it away unwoken: every asset its components read is
  // loaded then, so building it during play reads no file.
  void Preload(const Prefab& prefab);
  // Deferred to the end of the frame (or until `delay` seconds of game time have passed).
  void Destroy(GameObject* object, float delay = 0.0f);

  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (o->destroyPending_ || (!includeInactive && !o->activeInHierarchy())) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (o->destroyPending_ || (!includeInactive && !o->activeInHierarchy())) continue;
      for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
  }
  GameObject* FindGameObjectWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  // A root object by name, or a path "Root/Child/Grandchild".
  GameObject* Find(const std::string& path) const;
  std::vector<GameObject*> RootObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  CoroutineScheduler& coroutines() { return coroutines_; }
  InvokeScheduler& invokes() { return invokes_; }

  template <typename T>
  T& System() {
    auto it = systemIndex_.find(std::type_index(typeid(T)));
    if (it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
    systems_.push_back(std::make_unique<T>(*this));
    systemIndex_[std::type_index(typeid(T))] = systems_.size() - 1;
    return static_cast<T&>(*systems_.back());
  }
  template <typename T>
  T* FindSystem() const {
    auto it = systemIndex_.find(std::type_index(typeid(T)));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
  }

  // Rounds of Starts (or OnDestroys) that create (or destroy) more within one frame; past this
  // a chain that feeds itself waits for the next frame instead of freezing this one.
  static constexpr int kMaxStartRounds = 16;
  static constexpr int kMaxDestroyRounds = 16;

  // Frame phases, in the order the runtime calls them.
  void RunStarts();
  void RunFixedUpdate();
  void RunFixedSystems(float dt);
  void RunUpdate();
  void RunFrameSystems(float dt);
  void RunLateUpdate();
  void RunOnAnimatorMove();
  void FlushDestroys();
  void BroadcastApplicationQuit();

  // Objects built for an instance, not yet live (used by the content loader).
  GameObject& CreateDetached(const std::string& name, Transform* parent);
  void WakeTree(GameObject& root);
  // Frees objects that never went live (a build that failed half-way); no hooks are owed.
  void DiscardUnborn(const std::vector<GameObject*>& objects);

 private:
  friend class GameObject;
  void QueueStart(Component& c) { pendingStarts_.push_back(&c); }
  // Objects came, went or changed tag: the lists kept for the frame passes and the tag searches
  // are worked out again when next needed.
  void ObjectsChanged() {
    hookedObjectsDirty_ = true;
    tagged_.clear();
  }
  // The objects with the tag, in scene order, live or not.
  const std::vector<GameObject*>& Tagged(const std::string& tag) const;
  template <typename Fn>
  void ForEachLiveComponent(std::uint8_t phase, Fn&& fn);
  void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
  void FreeMarked();
  static void WarnOnce(bool& logged, const std::string& message);

  std::string name_;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  std::vector<std::unique_ptr<GameObject>> objects_;
  // The objects with a component that has a per-frame hook, in scene order: the frame passes
  // walk these instead of every bone of every figure. Rebuilt after objects come or go.
  std::vector<GameObject*> hookedObjects_;
  bool hookedObjectsDirty_ = true;
  // Per tag asked for since the last change; the player and the enemies are looked up by tag
  // every frame.
  mutable std::unordered_map<std::string, std::vector<GameObject*>> tagged_;
  std::vector<Component*> pendingStarts_;
  std::vector<GameObject*> pendingDestroys_;
  bool startCapLogged_ = false;
  bool destroyCapLogged_ = false;
  struct DelayedDestroy {
    GameObject* object;
    std::weak_ptr<void> token;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  CoroutineScheduler coroutines_;
  InvokeScheduler invokes_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  std::unordered_map<std::type_index, size_t> systemIndex_;
  bool tearingDown_ = false;
};

}  // namespace platform
