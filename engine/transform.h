#pragma once

// The pose of a scene object and its place in the hierarchy.
//
// Rotations follow the convention of engine/quaternion.h (left-handed, Y up, Euler angles in
// degrees applied Z, then X, then Y). The local Euler angles the caller last set are kept and
// read back unchanged by localEulerAngles(); when the rotation was set another way (quaternion,
// world rotation, re-parenting) they are derived from the quaternion, each in [0, 360).

#include <string_view>
#include <vector>

#include "engine/matrix4x4.h"
#include "engine/quaternion.h"
#include "engine/vector3.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Hierarchy. Children keep the order in which they were attached.
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // Direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  Transform& root();
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  // Re-parents (nullptr: to the scene root). By default the world pose stays; with
  // worldPositionStays = false the local values stay. A parent that is this object or one of its
  // descendants, or one in another scene, is refused with an error in the log.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  void DetachChildren();

  // Local pose.
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { localPosition_ = p; }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(Vector3 degrees);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }

  // World pose.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  // World scale as far as a scale can describe it (exact without rotated non-uniform parents).
  Vector3 lossyScale() const;

  Matrix4x4 localMatrix() const { return Matrix4x4::TRS(localPosition_, localRotation_, localScale_); }
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
  // Directions turn with the rotation only; vectors are also scaled.
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }
  Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }

  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }

  // Moves by a world-space offset.
  void Translate(Vector3 worldOffset) { SetPosition(position() + worldOffset); }
  // Turns about the object's own axes by Euler angles (local space).
  void Rotate(Vector3 degrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(degrees)); }

 private:
  friend class GameObject;
  friend class Scene;
  void RemoveChild(Transform* child);

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
  Vector3 localEuler_;
  bool eulerSetByCaller_ = true;  // localEuler_ holds the caller's angles
};

}  // namespace engine
