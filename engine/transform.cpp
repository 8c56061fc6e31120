/*
 * Stores local poses only and derives world values by walking up the parents on each call, so
 * moving a parent needs no update of its descendants. World setters convert back through the
 * parent. A link lives in both parent_ and the parent's children_, and the two must change
 * together. Euler angles given by a caller are kept beside the quaternion until another rotation
 * replaces them.
 */
#include "engine/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

// Takes one path part per level: "Arm/Hand" finds child "Arm", then "Hand" beneath it. The first
// live child of that name wins with no backtracking to a later namesake. An empty path gives
// nullptr.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* child : at->children_)
      if (child->owner_->IsAlive() && child->owner_->name() == part) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

// Leaves the child's parent_ untouched; callers reset it themselves.
void Transform::RemoveChild(Transform* child) { std::erase(children_, child); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf also counts the transform itself. A cycle would make root() and the world-pose walks
  // endless.
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("Cannot make an object a child of itself or of one of its descendants", owner_);
    return;
  }
  if (parent && parent->owner_->scene() != owner_->scene()) {
    Log::Error("Cannot make an object a child of an object in another scene", owner_);
    return;
  }
  // Read before relinking, since these are computed through parent_.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  const Quaternion oldLocal = localRotation_;

  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // The local values now apply under the new parent, so the world pose may change.
  if (!worldPositionStays) return;

  SetPosition(worldPosition);
  const Quaternion newLocal =
      parent_ ? (parent_->rotation().Inverse() * worldRotation).Normalized() : worldRotation;
  // The absolute value is needed because q and -q are the same rotation. SetLocalRotation would
  // drop the caller's angles even for an unchanged rotation.
  if (std::fabs(Quaternion::Dot(newLocal, oldLocal)) > 0.9999999f) {
    // The local rotation did not change: keep the caller's Euler angles readable.
    localRotation_ = oldLocal;
  } else {
    SetLocalRotation(newLocal);
  }
  const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::One();
  auto divide = [](float world, float parentPart, float fallback) {
    // World scale 2 under a parent scale of 4 gives local 0.5. With a parent scale near zero no
    // local value can restore the world scale, so the old one stays.
    return std::fabs(parentPart) > 1e-12f ? world / parentPart : fallback;
  };
  localScale_ = {divide(worldScale.x, parentScale.x, localScale_.x),
                 divide(worldScale.y, parentScale.y, localScale_.y),
                 divide(worldScale.z, parentScale.z, localScale_.z)};
}

void Transform::DetachChildren() {
  // SetParent removes each child from children_, which would upset a loop over the original.
  const std::vector<Transform*> copy = children_;
  for (Transform* child : copy) child->SetParent(nullptr, true);
}

void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = q.Normalized();
  eulerSetByCaller_ = false;
}

Vector3 Transform::localEulerAngles() const {
  // A quaternion can't tell 370 degrees from 10, so the caller's own angles are returned while
  // they are current.
  return eulerSetByCaller_ ? localEuler_ : localRotation_.EulerAngles();
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
  localEuler_ = degrees;
  localRotation_ = Quaternion::Euler(degrees);
  eulerSetByCaller_ = true;
}

Vector3 Transform::position() const {
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(p) : p;
}

Quaternion Transform::rotation() const {
  // Normalising at each level keeps rounding errors from building up in deep hierarchies.
  return parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

Vector3 Transform::lossyScale() const {
  // Multiplies axis by axis and ignores rotation, so under a rotated, unevenly scaled parent the
  // result is only approximate.
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  // The local matrix stands on the right, so a point passes through this transform first and its
  // ancestors afterwards.
  return parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
}

}  // namespace engine
