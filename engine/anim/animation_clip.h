#pragma once
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/json.h"
#include "engine/core/math.h"

namespace ws {

class GameObject;
class Log;

WS_ENUM(CurveProperty, localPosition, localEulerAngles, localScale, activeSelf)
// Euler lerps each angle (so a key of 350 after 10 turns the long way on purpose); Slerp
// takes the shortest turn between the keys' rotations.
WS_ENUM(RotationInterpolation, Euler, Slerp)

struct AnimationKey {
  float time = 0;
  std::vector<float> value;  // three numbers; one for activeSelf (>= 0.5 is active)
};
WS_STRUCT_DECL(AnimationKey)

struct AnimationCurve {
  std::string path;  // a child below the animated object; "" is the object itself
  CurveProperty property = CurveProperty::localPosition;
  RotationInterpolation interpolation = RotationInterpolation::Euler;
  std::vector<AnimationKey> keys;  // ascending time
};
WS_STRUCT_DECL(AnimationCurve)

// Calls `function` on every component of the animated object that has it; `argument` is
// null (no argument) or one int, float or string literal.
struct AnimationEvent {
  float time = 0;
  std::string function;
  Json argument;
};
WS_STRUCT_DECL(AnimationEvent)

// Keyframed local poses of an object and its children, with timed calls.
class AnimationClip : public Asset {
  WS_TYPE(AnimationClip, Asset)
  float length = 1;
  bool loop = false;
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEvent> events;

  // Checks keys and events once the loader has set the fields.
  bool loadFiles(const FileResolver& resolve, std::string& error) override;

  // Poses `root`'s targets at `time` seconds (already wrapped or clamped to the clip).
  void sample(GameObject& root, float time, Log& log) const;
};

}  // namespace ws
