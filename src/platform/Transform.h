#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace platform {

class GameObject;

// Position, rotation and scale of a GameObject relative to its parent.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
  }
  void SetLocalRotation(const Quaternion& q) {
    localRotation_ = q;
    Touch();
  }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
  }

  // Inline with UnchangedSince: the physics step and the probes read and set positions a few
  // million times a second.
  Vector3 position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
  void SetPosition(const Vector3& world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Touch();
  }
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
  Vector3 lossyScale() const;
  void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }

  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

  // Kept until this transform or one above it changes: colliders and queries read it many
  // times between two moves.
  glm::mat4 localToWorldMatrix() const;
  // A stamp of now, and whether neither this transform nor one above it has changed since one.
  static std::uint64_t Now() { return epoch_; }
  bool UnchangedSince(std::uint64_t stamp) const {
    for (const Transform* t = this; t; t = t->parent_) {
      if (t->changed_ > stamp) return false;
    }
    return true;
  }
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }

  Transform* parent() const { return parent_; }
  // Keeps the world position unless worldPositionStays is false.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // A child by name, or a path of names separated by '/'.
  Transform* Find(const std::string& path) const;
  Transform* root();
  bool IsChildOf(const Transform& ancestor) const;

 private:
  friend class GameObject;
  friend class Scene;
  void DetachFromParent();
  void Touch() { changed_ = ++epoch_; }

  static inline std::uint64_t epoch_ = 1;  // counts changes to any transform
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0.0f};
  Quaternion localRotation_ = math::Identity();
  Vector3 localScale_{1.0f};
  std::uint64_t changed_ = 0;          // epoch_ at this transform's last change
  mutable std::uint64_t worldAt_ = 0;  // epoch_ when world_ was worked out; 0: never
  mutable glm::mat4 world_{1.0f};
};

}  // namespace platform
