/*
 * Supplies rotation, interpolation, angle and rounding arithmetic on floats and GLM types.
 * Rotations are built from degrees by angleAxis and fromEuler, and toEuler reads them back. The
 * angle helpers rest on wrapAngle360: wrapAngle180 shifts its result, deltaAngle wraps a
 * difference, and moveTowardsAngle steps along that difference. smoothDamp carries state between
 * calls, in the caller's velocity.
 */
#include "engine/core/math.h"

#include <charconv>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

namespace ws {

// The axis may have any length but zero, which normalize cannot turn into a direction.
Quat angleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

Quat fromEuler(const Vec3& degrees) {
  const Quat qx = angleAxis(degrees.x, Vec3(1, 0, 0));
  const Quat qy = angleAxis(degrees.y, Vec3(0, 1, 0));
  const Quat qz = angleAxis(degrees.z, Vec3(0, 0, 1));
  // The rightmost factor acts on a vector first, which gives the order Z, X, Y.
  return glm::normalize(qy * qx * qz);
}

Vec3 toEuler(const Quat& rotation) {
  const Quat q = glm::normalize(rotation);
  // Rotation matrix of q = Ry * Rx * Rz; read X from its (1,2) element, then Y and Z.
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  // Rounding can push the value just past 1, where asin would give NaN.
  const float sinX = clamp(-m12, -1.0f, 1.0f);
  float x, y, z;
  if (std::fabs(sinX) < 0.9999995f) {
    x = std::asin(sinX);
    y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  } else {
    // Gimbal lock: X is +-90, fold Z into Y.
    x = sinX > 0 ? 1.5707963f : -1.5707963f;
    // With Z taken as 0, the first matrix column is (cos Y, 0, -sin Y), so it alone yields Y.
    y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    z = 0.0f;
  }
  auto tidy = [](float radians) {
    float d = wrapAngle360(radians * kRadToDeg);
    // Removes rounding noise on both sides of the wrap: -0.00005 wraps to about 359.99995 and then
    // reads 0.
    if (std::fabs(d) < 1e-4f || std::fabs(d - 360.0f) < 1e-4f) d = 0.0f;
    return d;
  };
  return Vec3(tidy(x), tidy(y), tidy(z));
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
  if (glm::length(forward) < 1e-6f) return identityQuat();
  const Vec3 f = glm::normalize(forward);
  Vec3 right = glm::cross(up, f);
  if (glm::length(right) < 1e-6f) {
    // Forward is parallel to up: pick any right that is perpendicular.
    right = glm::cross(std::fabs(f.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 0, 1), f);
    right = glm::cross(f, right);
  }
  right = glm::normalize(right);
  const Vec3 realUp = glm::cross(f, right);
  // With right, up and forward in this order the determinant is +1, as quat_cast needs for a pure
  // rotation.
  glm::mat3 basis(right, realUp, f);  // columns: where x, y and z go
  return glm::normalize(glm::quat_cast(basis));
}

float angleBetween(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped. The dot is the
  // cosine of half the angle: 0.7071 gives 45, doubled to 90.
  const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return d >= 1.0f ? 0.0f : 2.0f * std::acos(d) * kRadToDeg;
}

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = angleBetween(from, to);
  // Also keeps the division below from dividing by zero. A 90 degree gap with maxDegrees 30 gives
  // a fraction of 1/3.
  if (angle <= 0.0f) return to;
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quat nlerp(const Quat& a, const Quat& b, float t) {
  t = clamp01(t);
  const Quat to = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(Quat(a.w + (to.w - a.w) * t, a.x + (to.x - a.x) * t, a.y + (to.y - a.y) * t,
                             a.z + (to.z - a.z) * t));
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + sign(target - current) * maxDelta;
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
  const Vec3 delta = target - current;
  const float distance = glm::length(delta);
  if (distance <= maxDistance || distance == 0.0f) return target;
  return current + delta / distance * maxDistance;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = deltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // Aims at current + delta to take the short way round: from 350 to 10 with maxDelta 5, delta is
  // 20, the aim is 370 and the result 355. The result is not wrapped.
  return moveTowards(current, current + delta, maxDelta);
}

float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float inverseLerp(float a, float b, float value) {
  return a == b ? 0.0f : clamp01((value - a) / (b - a));
}
float clamp(float value, float lo, float hi) { return value < lo ? lo : (value > hi ? hi : value); }
int clamp(int value, int lo, int hi) { return value < lo ? lo : (value > hi ? hi : value); }
float clamp01(float value) { return clamp(value, 0.0f, 1.0f); }

float wrapAngle360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which must become 0 to stay in range.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

float wrapAngle180(float degrees) {
  float d = wrapAngle360(degrees);
  return d > 180.0f ? d - 360.0f : d;
}

float clampAngle(float degrees, float lo, float hi) { return clamp(wrapAngle180(degrees), lo, hi); }

float clampOrbitAngle(float degrees, float lo, float hi) {
  if (degrees < -360) degrees += 360;
  if (degrees > 360) degrees -= 360;
  return clamp(degrees, lo, hi);
}

float deltaAngle(float current, float target) { return wrapAngle180(target - current); }

float repeat(float t, float length) {
  // floor rounds down, so negative input wraps upward: t = -1 with length 3 gives 2. The clamp
  // catches rounding at the ends.
  return clamp(t - std::floor(t / length) * length, 0.0f, length);
}
float pingPong(float t, float length) {
  t = repeat(t, length * 2.0f);
  // Folds the second half back: length 3 and t = 4 give 3 - 1 = 2.
  return length - std::fabs(t - length);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) with a polynomial, staying between 0 and 1 for any x from 0 up.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  const float change = clamp(current - target, -maxChange, maxChange);
  // Limits speed by pulling the aim closer: current 10, target 0 and maxChange 4 give an aim of 6.
  const float clampedTarget = current - change;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = clampedTarget + (change + temp) * decay;
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = (result - target) / dt;
  }
  return result;
}

bool approximately(float a, float b) {
  // The tolerance grows with the larger value, about 0.001 at 1000; the fixed floor lets values
  // near zero match.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-7f);
}

float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

float roundHalfEvenF(float value) { return std::nearbyint(value); }  // default mode: to even
int roundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

std::string floatText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no closing zero byte, so the end pointer sets the length.
  std::string text(buffer, result.ptr);
  if (text == "-0") text = "0";
  return text;
}

Vec3 rotate(const Quat& q, const Vec3& v) { return q * v; }
Vec3 inverseRotate(const Quat& q, const Vec3& v) { return glm::inverse(q) * v; }

}  // namespace ws
