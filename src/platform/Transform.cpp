/*
 * Turns parent-relative position, rotation and scale into world values by walking up the parent
 * chain, and keeps both ends of each parent link in step. A change stamps just its own transform
 * from a counter shared by all transforms. Descendants are not told; they notice the newer stamp
 * above them when their matrix is next read.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.h"

namespace platform {

glm::mat4 Transform::localToWorldMatrix() const {
  // A matrix cached at stamp 7 is rebuilt once a parent moves at stamp 8. The zero test is needed
  // because a chain never touched would otherwise pass as unchanged with no matrix worked out.
  if (worldAt_ != 0 && UnchangedSince(worldAt_)) return world_;
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
  worldAt_ = epoch_;
  return world_;
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quaternion& world) {
  // Solves parent * local = world for local; quaternion products do not commute, so the inverse
  // must stand on the left.
  localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * world : world;
  Touch();
}

Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  Touch();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Refusing a descendant as parent prevents a loop, in which the walks to the root would never
  // end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // Read while the old parent is still linked. Scale is not carried over: localScale_ stays, so
  // lossyScale may change.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const bool wasActive = owner_->activeInHierarchy();
  DetachFromParent();
  parent_ = parent;
  Touch();
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
  }
  owner_->OnParentChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* current = this;
  size_t start = 0;
  while (current && start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Empty and "." parts stay on the current transform, so "Arm//Hand" equals "Arm/Hand" and an
    // empty path finds this transform itself.
    if (!part.empty() && part != ".") {
      const Transform* next = nullptr;
      for (const Transform* c : current->children_) {
        if (c->owner_->name() == part) {
          next = c;
          break;
        }
      }
      current = next;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(current);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // Starts at this transform, so it counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

}  // namespace platform
