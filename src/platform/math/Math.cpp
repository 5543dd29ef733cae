/*
 * Scalar, vector, rotation and matrix helpers on top of glm, with angles in degrees. They keep no
 * state; SmoothDamp's velocity belongs to the caller, who passes it back in on each call.
 * Normalized turns very short vectors into zero, and the rotation builders test for that to fall
 * back to the identity. Euler fixes the rotation order that EulerAngles takes apart again.
 */
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace fs::Math {

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works for a falling range: from 10 to 0, the value 7.5 gives 0.25.
float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

// The floor makes negative input wrap upwards: -30 with length 360 gives 330.
float Repeat(float t, float length) {
  if (length <= 0.f) return 0.f;
  float r = t - std::floor(t / length) * length;
  // For a tiny negative t the sum can round up to length itself, which must read as 0 to keep the
  // result below length.
  return r >= length ? 0.f : r;
}

// Gives the short way round, above -180 and up to 180: from 350 to 10 is 20, from 10 to 350 is
// -20.
float DeltaAngle(float from, float to) {
  float d = Repeat(to - from, 360.f);
  return d > 180.f ? d - 360.f : d;
}

float NormalizeAngle(float degrees) { return Repeat(degrees, 360.f); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  // Critically damped spring (Game Programming Gems 4, 1.10).
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * deltaTime;
  // Approximates exp(-x), so a long frame still gives a factor between 0 and 1.
  float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original = target;
  float maxChange = maxSpeed * smoothTime;
  // Limits the speed by shortening the distance to cover; target is then moved to match, which is
  // why original is kept for the overshoot test.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float result = target + (change + temp) * e;
  // True when the result has reached or passed the target from the side it started on. It then
  // stops on the target with velocity 0.
  if ((original - current > 0.f) == (result > original)) {
    result = original;
    velocity = deltaTime > 0.f ? (result - original) / deltaTime : 0.f;
  }
  return result;
}

bool Approximately(float a, float b) {
  // The tolerance is 1e-6 up to magnitude 1 and grows with the values beyond that: at 1000 it is
  // 0.001.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

Quaternion Identity() { return Quaternion(1.f, 0.f, 0.f, 0.f); }
float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }
float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
Vector3 Normalized(const Vector3& v) {
  float m = Magnitude(v);
  return m > 1e-5f ? v / m : Vector3(0.f);
}
float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  Vector3 d = target - current;
  float m = Magnitude(d);
  // The zero test matters for a negative maxDistance, where d / m would otherwise divide by zero.
  if (m <= maxDistance || m == 0.f) return target;
  return current + d / m * maxDistance;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  float m = Magnitude(v);
  return m > maxLength && m > 0.f ? v * (maxLength / m) : v;
}

// Dividing by the squared length means n need not be a unit vector. A normal close to zero defines
// no plane, so v comes back unchanged.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& n) {
  float sq = SqrMagnitude(n);
  if (sq < 1e-12f) return v;
  return v - n * (Dot(v, n) / sq);
}

float Angle(const Vector3& from, const Vector3& to) {
  float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denom < 1e-15f) return 0.f;
  // Rounding can push the quotient just past 1, where acos would return NaN.
  return std::acos(Clamp(Dot(from, to) / denom, -1.f, 1.f)) * Rad2Deg;
}

// Positive when the cross product points along axis: from +x to +y about +z is +90. Parallel or
// opposite vectors have no cross product and keep the plus sign.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float a = Angle(from, to);
  return Dot(axis, Cross(from, to)) < 0.f ? -a : a;
}

Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }
float Magnitude(const Vector2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
Vector2 Normalized(const Vector2& v) {
  float m = Magnitude(v);
  return m > 1e-5f ? v / m : Vector2(0.f);
}

Quaternion AngleAxis(float degrees, const Vector3& axis) { return glm::angleAxis(degrees * Deg2Rad, Normalized(axis)); }

Quaternion Euler(float x, float y, float z) {
  // Z first, then X, then Y: q = qy * qx * qz.
  return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}
Quaternion Euler(const Vector3& d) { return Euler(d.x, d.y, d.z); }

Vector3 EulerAngles(const Quaternion& q) {
  // R = Ry * Rx * Rz; with m[col][row]: R(1,2) = -sin x, R(0,2)/R(2,2) gives y, R(1,0)/R(1,1) gives z.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float r12 = m[2][1], r02 = m[2][0], r22 = m[2][2], r10 = m[0][1], r11 = m[1][1];
  float x = std::asin(Clamp(-r12, -1.f, 1.f));
  float y, z;
  // Near x = 90 or -90 degrees the arguments of both atan2 calls shrink towards 0, and y and z can
  // no longer be told apart.
  if (std::fabs(r12) < 0.9999f) {
    y = std::atan2(r02, r22);
    z = std::atan2(r10, r11);
  } else {  // gimbal lock: put all the roll into y
    // With z held at 0, the first column is (cos y, 0, -sin y), from which y is read.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  // Angles come back in 0 to 360, so a pitch of -30 reads 330.
  return {NormalizeAngle(x * Rad2Deg), NormalizeAngle(y * Rad2Deg), NormalizeAngle(z * Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Normalized(forward);
  if (SqrMagnitude(f) < 1e-12f) return Identity();
  Vector3 r = Cross(up, f);
  if (SqrMagnitude(r) < 1e-12f) {
    // forward parallel to up: pick any right axis perpendicular to forward
    r = Cross(std::fabs(f.y) < 0.99f ? Vec3::up : Vec3::forward, f);
  }
  r = Normalized(r);
  // Worked out again from f and r, so the up passed in need not be perpendicular to forward. The
  // order of both cross products matters: swapping one would give a mirrored matrix, which is no
  // rotation.
  Vector3 u = Cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = Normalized(from), b = Normalized(to);
  if (SqrMagnitude(a) < 1e-12f || SqrMagnitude(b) < 1e-12f) return Identity();
  // glm::rotation expects unit vectors, hence the normalising and the zero check above.
  return glm::rotation(a, b);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Clamp01(t);
  // q and -q are the same rotation; flipping the sign makes the blend take the shorter way.
  Quaternion bb = glm::dot(a, b) < 0.f ? -b : b;
  return glm::normalize(
      Quaternion(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  // The dot product is the cosine of half the angle, hence the factor 2. The cutoff makes angles
  // below about 0.16 degrees read as 0.
  return d > 1.f - 1e-6f ? 0.f : std::acos(std::min(d, 1.f)) * 2.f * Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  // Avoids dividing by zero below and lands exactly on the target. Otherwise, 90 degrees apart
  // with a step of 30 gives t = 1/3.
  if (angle == 0.f) return to;
  return Slerp(from, to, std::min(1.f, maxDegrees / angle));
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }
Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }

Matrix4 TRS(const Vector3& p, const Quaternion& r, const Vector3& s) {
  // Scaling the columns of the rotation equals rotation times scale, so a point is scaled first,
  // then rotated, then moved.
  Matrix4 m = glm::mat4_cast(r);
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vector4(p, 1.f);
  return m;
}

// The w of 1 lets the translation apply. There is no divide by the resulting w, so projection
// matrices do not fit here.
Vector3 MultiplyPoint(const Matrix4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1.f)); }
// The w of 0 leaves the translation out, as directions need.
Vector3 MultiplyVector(const Matrix4& m, const Vector3& v) { return Vector3(m * Vector4(v, 0.f)); }

}  // namespace fs::Math
