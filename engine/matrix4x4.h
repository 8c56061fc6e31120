#pragma once

// 4 x 4 float matrix for object poses and the GUI drawing matrix. m[row][col]; points are
// column vectors, so A * B applies B first.

#include "engine/quaternion.h"
#include "engine/vector3.h"

namespace engine {

struct Matrix4x4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4x4 Identity() { return {}; }
  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Rotate(const Quaternion& q);
  static Matrix4x4 Scale(Vector3 s);
  // Translation * rotation * scale.
  static Matrix4x4 TRS(Vector3 t, const Quaternion& q, Vector3 s);

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;   // affine: ignores the projective row
  Vector3 MultiplyVector(Vector3 v) const;  // no translation
  // General inverse; a singular matrix yields the identity (a zero scale has no inverse).
  Matrix4x4 Inverse() const;
  Vector3 GetTranslation() const { return {m[0][3], m[1][3], m[2][3]}; }
  friend bool operator==(const Matrix4x4&, const Matrix4x4&) = default;
};

}  // namespace engine
