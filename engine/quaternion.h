#pragma once

// Unit quaternion rotations.
//
// Convention (the one every Euler angle of the engine uses): left-handed coordinates, X right,
// Y up, Z forward; angles in degrees; Euler(x, y, z) rotates about Z first, then about X, then
// about Y, all about the fixed parent axes (q = qY * qX * qZ). A positive angle turns clockwise
// when looking along the axis from its positive end towards the origin, so Euler(0, 90, 0)
// turns forward (0, 0, 1) into right (1, 0, 0) and Euler(90, 0, 0) turns up into forward.

#include "engine/vector3.h"

namespace engine {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Euler angles of this rotation in the convention above, each in [0, 360).
  Vector3 EulerAngles() const;

  Quaternion operator*(const Quaternion& o) const;
  Vector3 operator*(Vector3 v) const;  // rotates v
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion Normalized() const;

  static float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Angle in degrees between two rotations.
  static float Angle(const Quaternion& a, const Quaternion& b);
  // Spherical interpolation along the shorter arc; t is clamped to [0, 1].
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  friend constexpr bool operator==(const Quaternion&, const Quaternion&) = default;
};

}  // namespace engine
