/*
 * Builds, combines, converts and interpolates rotations stored as quaternions. Euler() and
 * EulerAngles() rely on the same order of axes and must change together. Products are not
 * renormalized, and rotating a vector or interpolating expects unit length, so Normalized() is the
 * remedy for drift after long chains.
 */
#include "engine/quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
float WrapDegrees(float d) {
  float r = std::fmod(d, 360.0f);
  if (r < 0) r += 360.0f;
  // fmod of a tiny negative value may round to exactly 360.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

}  // namespace

// The half angle is needed because rotating a vector applies the quaternion twice: 90 degrees
// about Y gives about (0, 0.707, 0, 0.707).
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.Normalized();
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  return AngleAxis(yDegrees, Vector3::Up()) * AngleAxis(xDegrees, Vector3::Right()) *
         AngleAxis(zDegrees, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
  const Quaternion q = Normalized();
  // Rotation matrix entries needed for R = Ry * Rx * Rz.
  const float r00 = 1 - 2 * (q.y * q.y + q.z * q.z);
  const float r02 = 2 * (q.x * q.z + q.w * q.y);
  const float r10 = 2 * (q.x * q.y + q.w * q.z);
  const float r11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  const float r12 = 2 * (q.y * q.z - q.w * q.x);
  const float r20 = 2 * (q.x * q.z - q.w * q.y);
  const float r22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  // Rounding can push the sine of the X angle just past 1, where asin would return NaN.
  const float sx = std::clamp(-r12, -1.0f, 1.0f);
  float ex, ey, ez;
  // The limit is reached at about 89.74 degrees of X. Euler(90, 50, 20) comes back as about (90,
  // 30, 0), the same rotation.
  if (std::fabs(sx) > 0.99999f) {
    // Gimbal lock: Y and Z turn about the same axis; put it all into Y.
    ex = std::asin(sx);
    ey = std::atan2(-r20, r00);
    ez = 0;
  } else {
    ex = std::asin(sx);
    // Both arguments carry the cosine of X as a factor; it is positive here, so it cancels, as it
    // does for Z below.
    ey = std::atan2(r02, r22);
    ez = std::atan2(r10, r11);
  }
  return {WrapDegrees(ex * kRadToDeg), WrapDegrees(ey * kRadToDeg), WrapDegrees(ez * kRadToDeg)};
}

// The order matters: the right-hand rotation is applied first.
Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// A shorter form of q * v * inverse(q), valid only for unit length. For 90 degrees about Y and v =
// (0, 0, 1), t is (1.414, 0, 0), and the sum is (0, 0, 1) + (1, 0, 0) + (0, 0, -1) = (1, 0, 0).
Vector3 Quaternion::operator*(Vector3 v) const {
  const Vector3 u{x, y, z};
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Normalized() const {
  const float m = std::sqrt(x * x + y * y + z * z + w * w);
  // A length near zero has no direction to keep, so identity replaces a division that would give
  // infinities or NaN.
  if (m < 1e-12f) return Identity();
  return {x / m, y / m, z / m, w / m};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence the absolute value; the upper bound keeps acos in its
  // domain.
  const float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  return 2.0f * std::acos(d) * kRadToDeg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion end = b;
  float cosine = Dot(a, b);
  if (cosine < 0) {  // take the shorter arc
    end = {-b.x, -b.y, -b.z, -b.w};
    cosine = -cosine;
  }
  float wa, wb;
  // Near-equal inputs make the sine below approach 0, and equal ones would give 0 / 0. Linear
  // weights are close enough there, and the final normalization restores unit length.
  if (cosine > 0.9995f) {
    wa = 1 - t;
    wb = t;
  } else {
    const float angle = std::acos(cosine);
    const float s = std::sin(angle);
    wa = std::sin((1 - t) * angle) / s;
    wb = std::sin(t * angle) / s;
  }
  return Quaternion{a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb,
                    a.w * wa + end.w * wb}
      .Normalized();
}

}  // namespace engine
