/*
 * Carries components through their hooks as they are attached and as activation changes in the
 * scene tree. SetActive, a change of parent and MakeLive lead to EnableComponent or
 * DisableComponent, whose flags on the component keep a hook from running twice for the same
 * state. Whether an object is active in the hierarchy is cached: its own flag combined with its
 * parent's cached value, so a change is pushed from parent to children. No hook runs from here
 * until the object is live, which lets a tree be built first.
 */
#include "platform/GameObject.h"

#include "platform/Component.h"
#include "platform/MissingOperations.h"
#include "platform/Scene.h"

namespace platform {

namespace {

const SharedText& Untagged() {
  static const SharedText untagged("Untagged");
  return untagged;
}

}  // namespace

const std::type_info& ExactTypeOf(const Component& component) { return typeid(component); }

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), tag_(Untagged()), transform_(*this) {}

GameObject::~GameObject() = default;

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  // Only a phase bit that no earlier component brought marks the scene dirty: with phases_ at
  // 0b01, another 0b01 changes nothing, while 0b10 does.
  if ((phases_ | component->phases_) != phases_) scene_->hookedObjectsDirty_ = true;
  phases_ |= component->phases_;
  componentPhases_.push_back(component->phases_);
  // Taken before the move, which leaves `component` null.
  Component& ref = *component;
  components_.push_back(std::move(component));
  // Otherwise enabling waits for MakeLive or for the activation that comes later.
  if (live_ && activeInHierarchy_) EnableComponent(ref);
  return ref;
}

void GameObject::ReserveComponents(size_t count) {
  components_.reserve(components_.size() + count);
  componentPhases_.reserve(componentPhases_.size() + count);
}

void GameObject::SetLayer(int layer) {
  if (layer_ == layer) return;
  layer_ = layer;
  for (const auto& system : scene_->systems_) system->OnLayerChanged(*this);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged(bool wasActive) {
  for (const auto& system : scene_->systems_) system->OnParentChanged(*this);
  if (wasActive != (activeSelf_ && (!transform_.parent() || transform_.parent()->gameObject().activeInHierarchy_))) {
    RefreshActiveInHierarchy();
  }
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.parent();
  const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  // Stored before the hooks and the children run, because both read it: a hook may call SetActive,
  // and each child combines its own flag with this value.
  activeInHierarchy_ = now;
  if (live_) {
    // Components may add components or change activation from their hooks: walk by index.
    for (size_t i = 0; i < components_.size(); ++i) {
      if (activeInHierarchy_ != now) return;  // a hook flipped us back; that call finished the job
      if (now) {
        EnableComponent(*components_[i]);
      } else {
        DisableComponent(*components_[i], true);
      }
    }
  }
  const auto children = transform_.children();
  for (Transform* child : children) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::MakeLive() {
  if (live_) return;
  live_ = true;
  if (activeInHierarchy_) {
    // A component attached by a hook is enabled in Attach and met again here; the flags in
    // EnableComponent keep its hooks from running twice.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) EnableComponent(*components_[i]);
  }
  const auto children = transform_.children();
  for (Transform* child : children) child->gameObject().MakeLive();
}

void GameObject::SetTag(std::string tag) {
  if (tag_ == tag) return;
  tag_ = tag;
  scene_->ObjectsChanged();
}

void GameObject::EnableComponent(Component& c) {
  // Awake runs once, even for a component that is not enabled.
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Tested after Awake, which may itself have disabled the component or deactivated the object.
  if (c.enabled_ && !c.enabledCalled_ && activeInHierarchy_ && !destroyPending_) {
    c.enabledCalled_ = true;
    c.OnEnable();
    if (!c.started_) scene_->QueueStart(c);
  }
}

void GameObject::DisableComponent(Component& c, bool deactivating) {
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
  // Switching off a single component leaves its coroutines and invokes running; only deactivating
  // the object ends them.
  if (deactivating) {
    scene_->coroutines().StopAll(&c);
    scene_->invokes().Cancel(&c);
  }
}

void GameObject::SendMessage(const std::string& operation, const std::any& argument) {
  if (!TrySendMessage(operation, argument)) MissingOperations::Report("SendMessage", operation, name());
}

bool GameObject::TrySendMessage(const std::string& operation, const std::any& argument) {
  // Targets are gathered before any handler runs, so a handler that attaches components cannot
  // invalidate the loop over components_.
  std::vector<Component*> targets;
  for (const auto& c : components_) {
    if (c->HasHandler(operation)) targets.push_back(c.get());
  }
  for (Component* c : targets) c->CallHandler(operation, argument);
  return !targets.empty();
}

}  // namespace platform
