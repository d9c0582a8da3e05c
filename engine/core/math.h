#pragma once
// Maths conventions of the whole game: Y up, left-handed (a positive turn about +Y is
// clockwise seen from above), angles in degrees, Euler angles applied Z, then X, then Y.
// The numbers of a quaternion rotation are the same in either handedness; only the reading
// of the axes differs, so GLM's quaternion algebra is used as it is.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace ws {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  bool operator==(const Color&) const = default;
};

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

inline Quat identityQuat() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }  // GLM order: w, x, y, z
inline Quat makeQuat(float x, float y, float z, float w) { return Quat(w, x, y, z); }

// Rotation from Euler angles in degrees: Z first, then X, then Y (all about world axes).
Quat fromEuler(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360), that fromEuler turns back into q.
Vec3 toEuler(const Quat& q);
Quat angleAxis(float degrees, const Vec3& axis);
// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as it can be.
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
// Angle between two rotations in degrees, 0..180.
float angleBetween(const Quat& a, const Quat& b);
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
Quat slerp(const Quat& a, const Quat& b, float t);
// Normalised linear interpolation along the shorter way; t clamped to 0..1.
Quat nlerp(const Quat& a, const Quat& b, float t);

float moveTowards(float current, float target, float maxDelta);
// Moves along the straight line by at most maxDistance; lands exactly on target when closer.
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance);
float moveTowardsAngle(float current, float target, float maxDelta);
float lerp(float a, float b, float t);  // t clamped to 0..1
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float value);
float clamp(float value, float lo, float hi);
int clamp(int value, int lo, int hi);
float clamp01(float value);
// Clamps an angle in degrees to [lo, hi], reading the angle in -180..180 first, so that a
// reported local angle of 350 counts as -10.
float clampAngle(float degrees, float lo, float hi);
// The orbit cameras' limit: an angle beyond one full turn either way is brought back by one
// turn, then clamped to [lo, hi] (so -370 becomes -10 before the clamp).
float clampOrbitAngle(float degrees, float lo, float hi);
// Signed shortest difference target - current, in -180..180.
float deltaAngle(float current, float target);
// Angle in degrees wrapped to [0, 360).
float wrapAngle360(float degrees);
// Angle in degrees wrapped to (-180, 180].
float wrapAngle180(float degrees);
float repeat(float t, float length);
float pingPong(float t, float length);
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = 1e30f);
bool approximately(float a, float b);
float sign(float v);  // 1 for zero and positive, -1 for negative

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int roundHalfEven(float value);
float roundHalfEvenF(float value);
// The shortest decimal text that reads back as the same float: 5 -> "5", 5.5 -> "5.5".
std::string floatText(float value);

Vec3 rotate(const Quat& q, const Vec3& v);
Vec3 inverseRotate(const Quat& q, const Vec3& v);

}  // namespace ws
