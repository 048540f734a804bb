/*
 * Owns a scene's objects and systems and runs component callbacks phase by phase. New objects are
 * built detached and then made live; their components wait in a queue until RunStarts, and the
 * phase passes skip whatever has not started. Destroy only marks and queues, and FlushDestroys
 * later runs the callbacks and frees the memory, so pointers stay valid during a pass. Creating
 * and freeing objects both end in ObjectsChanged, because object lists are cached.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/resources/ObjectBuilder.h"

namespace platform {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
  tearingDown_ = true;
  // Components say goodbye while the systems they talk to still exist.
  for (const auto& o : objects_) {
    for (const auto& c : o->components_) {
      // Only components whose OnEnable is still unmatched get OnDisable, and the flag is cleared
      // first so it cannot run twice.
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
  }
  // A second pass, so every OnDisable in the scene has run before the first OnDestroy.
  for (const auto& o : objects_) {
    for (const auto& c : o->components_) {
      if (c->awoken_) c->OnDestroy();
    }
  }
  coroutines_.Clear();
  // Objects go before systems, so component destructors can still reach a system.
  objects_.clear();
  systems_.clear();
}

GameObject& Scene::CreateGameObject(const std::string& name, Transform* parent) {
  GameObject& o = CreateDetached(name, parent);
  o.MakeLive();
  return o;
}

// Links a new object into the hierarchy without waking it, so a caller can finish building a tree
// before any of its components run.
GameObject& Scene::CreateDetached(const std::string& name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, name));
  GameObject& o = *objects_.back();
  ObjectsChanged();
  if (parent) {
    o.transform_.parent_ = parent;
    o.transform_.Touch();
    parent->children_.push_back(&o.transform_);
    // The active state is taken from the parent, or a child of an inactive parent would count as
    // active.
    o.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
  }
  return o;
}

void Scene::WakeTree(GameObject& root) { root.MakeLive(); }

// Meant for trees that were never woken: no OnDisable or OnDestroy is called here. The list must
// hold whole subtrees, since a child left out would keep a pointer to a freed parent.
void Scene::DiscardUnborn(const std::vector<GameObject*>& objects) {
  // All are detached while every transform still exists, so no surviving parent keeps a child that
  // is about to be freed.
  for (GameObject* o : objects) o->transform_.DetachFromParent();
  std::erase_if(objects_, [&objects](const std::unique_ptr<GameObject>& o) {
    return std::find(objects.begin(), objects.end(), o.get()) != objects.end();
  });
  ObjectsChanged();
}

GameObject* Scene::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
  ObjectBuilder builder(*this);
  GameObject* root = builder.BuildPrefab(prefab, parent);
  if (!root) return nullptr;
  // Placed before waking, so code that runs on waking sees the final position and rotation.
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  WakeTree(*root);
  return root;
}

// Builds the prefab as Instantiate would, then discards the tree without waking it.
void Scene::Preload(const Prefab& prefab) {
  ObjectBuilder builder(*this);
  GameObject* root = builder.BuildPrefab(prefab, nullptr);
  if (!root) return;
  std::vector<GameObject*> tree;
  CollectSubtree(*root, tree);
  DiscardUnborn(tree);
}

void Scene::Destroy(GameObject* object, float delay) {
  if (!object || object->destroyPending_) return;
  if (delay > 0.0f) {
    // The lifetime token shows later whether the object was freed before its delay ran out, when
    // the raw pointer can no longer be used.
    delayedDestroys_.push_back({object, object->lifetime(), Time::timeAsDouble() + delay});
    return;
  }
  std::vector<GameObject*> tree;
  CollectSubtree(*object, tree);
  // The whole subtree is marked but only its root is queued, so a later Destroy on a child returns
  // early.
  for (GameObject* o : tree) o->destroyPending_ = true;
  pendingDestroys_.push_back(object);
}

void Scene::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform_.children()) CollectSubtree(child->gameObject(), out);
}

const std::vector<GameObject*>& Scene::Tagged(const std::string& tag) const {
  // The scan runs only when the tag has no entry yet, and an empty result is cached as well.
  // Inactive and dying objects are included, so callers filter on the current flags.
  auto [it, added] = tagged_.try_emplace(tag);
  if (added) {
    for (const auto& o : objects_) {
      if (o->tag() == tag) it->second.push_back(o.get());
    }
  }
  return it->second;
}

GameObject* Scene::FindGameObjectWithTag(const std::string& tag) const {
  for (GameObject* o : Tagged(tag)) {
    if (!o->destroyPending_ && o->activeInHierarchy()) return o;
  }
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (GameObject* o : Tagged(tag)) {
    if (!o->destroyPending_ && o->activeInHierarchy()) out.push_back(o);
  }
  return out;
}

GameObject* Scene::Find(const std::string& path) const {
  const size_t slash = path.find('/');
  // For "A/B/C" the root name is "A" and "B/C" is searched below it. Without a slash, substr takes
  // the whole path.
  const std::string rootName = path.substr(0, slash);
  for (const auto& o : objects_) {
    if (o->transform().parent() || o->destroyPending_ || o->name() != rootName) continue;
    if (slash == std::string::npos) return o.get();
    // A miss moves on to the next root, as several roots may share a name.
    if (Transform* t = o->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (!o->transform().parent() && !o->destroyPending_) out.push_back(o.get());
  }
  return out;
}

// Calls fn on each started, enabled component that has the given phase bit. Objects with no phase
// bits at all are left out of a cached list, which is rebuilt only when marked dirty.
template <typename Fn>
void Scene::ForEachLiveComponent(std::uint8_t phase, Fn&& fn) {
  // Objects created during the pass wait for the next frame; none are freed until FlushDestroys.
  if (hookedObjectsDirty_) {
    hookedObjects_.clear();
    for (const auto& o : objects_) {
      if (o->phases_) hookedObjects_.push_back(o.get());
    }
    hookedObjectsDirty_ = false;
  }
  const size_t count = hookedObjects_.size();
  for (size_t i = 0; i < count; ++i) {
    GameObject& o = *hookedObjects_[i];
    if (!(o.phases_ & phase) || !o.live_ || o.destroyPending_) continue;
    // The size is read on each turn, because a callback may add components to its own object.
    for (size_t j = 0; j < o.components_.size(); ++j) {
      // Checked again for each component, because an earlier callback may have deactivated the
      // object.
      if (!o.activeInHierarchy_) break;
      if (!(o.componentPhases_[j] & phase)) continue;
      Component& c = *o.components_[j];
      if (c.enabled_ && c.started_) fn(c);
    }
  }
}

void Scene::RunStarts() {
  // Start may create objects whose Start must also run before their first Update.
  for (int round = 0; !pendingStarts_.empty(); ++round) {
    if (round == kMaxStartRounds) {
      WarnOnce(startCapLogged_, "Scene '" + name_ + "': Start created objects " + std::to_string(kMaxStartRounds) +
                                    " rounds deep in one frame; the rest start next frame");
      return;
    }
    std::vector<Component*> batch;
    // Swapping empties the queue, so components queued by a Start go to the next round and cannot
    // disturb the loop over this batch.
    batch.swap(pendingStarts_);
    std::vector<Component*> waiting;
    for (Component* c : batch) {
      // A component can be queued more than once, and its Start must run only once.
      if (c->started_) continue;
      if (c->isActiveAndEnabled()) {
        // Set before the call, so a nested queueing of this component is skipped as well.
        c->started_ = true;
        c->Start();
      } else if (c->enabledCalled_ && !c->gameObject_->destroyPending_) {
        // One disabled or deactivated since it was queued is queued again by its next OnEnable;
        // a pool's sleeping objects would otherwise be looked at every frame.
        waiting.push_back(c);
      }
    }
    pendingStarts_.insert(pendingStarts_.end(), waiting.begin(), waiting.end());
    // Only components that are still waiting remain, and another round would find them unchanged.
    if (pendingStarts_.size() == waiting.size()) break;
  }
}

void Scene::RunFixedUpdate() {
  ForEachLiveComponent(Component::kFixedUpdate, [](Component& c) { c.FixedUpdate(); });
}

void Scene::RunFixedSystems(float dt) {
  // Indexed, so a step that adds a system does not invalidate the loop.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(dt);
}

void Scene::RunUpdate() {
  ForEachLiveComponent(Component::kUpdate, [](Component& c) { c.Update(); });
}

void Scene::RunFrameSystems(float dt) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FrameStep(dt);
}

void Scene::RunOnAnimatorMove() {
  ForEachLiveComponent(Component::kOnAnimatorMove, [](Component& c) { c.OnAnimatorMove(); });
}

void Scene::RunLateUpdate() {
  ForEachLiveComponent(Component::kLateUpdate, [](Component& c) { c.LateUpdate(); });
}

void Scene::BroadcastApplicationQuit() {
  ForEachLiveComponent(Component::kOnApplicationQuit, [](Component& c) { c.OnApplicationQuit(); });
}

void Scene::FlushDestroys() {
  const double now = Time::timeAsDouble();
  for (auto& d : delayedDestroys_) {
    // An expired token means the object is already gone, so its pointer is not touched.
    if (now >= d.due && !d.token.expired()) Destroy(d.object);
  }
  std::erase_if(delayedDestroys_, [now](const DelayedDestroy& d) { return now >= d.due || d.token.expired(); });

  // Most frames destroy nothing: the scan over every object below is for frames that do.
  if (pendingDestroys_.empty()) return;
  // OnDestroy may destroy more objects; keep going until nothing is pending.
  for (int round = 0; !pendingDestroys_.empty(); ++round) {
    if (round == kMaxDestroyRounds) {
      WarnOnce(destroyCapLogged_, "Scene '" + name_ + "': OnDestroy destroyed objects " +
                                      std::to_string(kMaxDestroyRounds) +
                                      " rounds deep in one frame; the rest are destroyed next frame");
      break;
    }
    std::vector<GameObject*> roots;
    // Taking the queue over lets OnDestroy queue more roots for the next round without changing
    // the list being walked.
    roots.swap(pendingDestroys_);
    for (GameObject* root : roots) {
      std::vector<GameObject*> tree;
      CollectSubtree(*root, tree);
      // The whole tree is disabled before the first OnDestroy, so OnDisable handlers still find
      // their parents and children undestroyed.
      for (GameObject* o : tree) {
        for (const auto& c : o->components_) o->DisableComponent(*c, true);
      }
      for (GameObject* o : tree) {
        for (const auto& c : o->components_) {
          if (c->awoken_) c->OnDestroy();
          // Done for components that never woke too, so no sequence or delayed call is left
          // pointing at freed memory.
          coroutines_.StopAll(c.get());
          invokes_.Cancel(c.get());
        }
        // Systems hear of the object after its components' OnDestroy but before it is freed.
        for (auto& s : systems_) s->OnObjectDestroyed(*o);
      }
      // If a child was queued before its parent, this takes it out of the parent's tree, so its
      // callbacks do not run again when the parent's turn comes.
      root->transform_.DetachFromParent();
    }
  }
  FreeMarked();
}

void Scene::FreeMarked() {
  // Objects still queued past the cap keep their memory until their OnDestroy has run.
  std::unordered_set<const GameObject*> queued;
  for (GameObject* root : pendingDestroys_) {
    std::vector<GameObject*> tree;
    CollectSubtree(*root, tree);
    queued.insert(tree.begin(), tree.end());
  }
  // Freed means marked for destruction and no longer queued, directly or under a queued root.
  const auto freed = [&queued](const GameObject* o) { return o->destroyPending_ && !queued.count(o); };
  // Must come before the objects are erased, since the test reads each component's object.
  std::erase_if(pendingStarts_, [&freed](Component* c) { return freed(c->gameObject_); });
  std::erase_if(objects_, [&freed](const std::unique_ptr<GameObject>& o) { return freed(o.get()); });
  ObjectsChanged();
}

// The caller's flag limits each warning to one line, so a cap that is hit every frame does not
// flood the log.
void Scene::WarnOnce(bool& logged, const std::string& message) {
  if (logged) return;
  logged = true;
  Log::Warning(message);
}

}  // namespace platform
