/*
 * Describes keyframe clips to the reflection system, checks them on load and poses a hierarchy
 * from them. The load check rejects what sampling relies on not meeting: curves without keys,
 * values of the wrong size and keys out of time order. Sampling then interpolates each curve at
 * one time and writes the result to the object its path names; it does not fire the events, which
 * are left to the caller.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace ws {

WS_STRUCT(AnimationKey, s) {
  s.field("time", &AnimationKey::time).field("value", &AnimationKey::value);
}

WS_STRUCT(AnimationCurve, s) {
  s.field("path", &AnimationCurve::path)
      .field("property", &AnimationCurve::property)
      .field("interpolation", &AnimationCurve::interpolation)
      .field("keys", &AnimationCurve::keys);
}

WS_STRUCT(AnimationEvent, s) {
  s.field("time", &AnimationEvent::time)
      .field("function", &AnimationEvent::function)
      .field("argument", &AnimationEvent::argument);
}

WS_REFLECT(AnimationClip, t) {
  t.field("length", &AnimationClip::length)
      .field("loop", &AnimationClip::loop)
      .field("curves", &AnimationClip::curves)
      .field("events", &AnimationClip::events);
}

namespace {

std::size_t valueCount(CurveProperty p) { return p == CurveProperty::activeSelf ? 1 : 3; }

// Indexes three entries without a check of its own; loadFiles has enforced that count for the
// properties that come through here.
Vec3 vec(const AnimationKey& k) { return Vec3(k.value[0], k.value[1], k.value[2]); }

}  // namespace

// Stops at the first problem and returns false with a path to it in the error, such as
// /curves/2/keys/0/value, followed by the reason.
bool AnimationClip::loadFiles(const FileResolver&, std::string& error) {
  // The negated test makes a NaN length fail too.
  if (!(length > 0)) {
    error = "/length: a clip's length must be above 0";
    return false;
  }
  for (std::size_t c = 0; c < curves.size(); ++c) {
    const AnimationCurve& curve = curves[c];
    const std::string at = "/curves/" + std::to_string(c);
    if (curve.keys.empty()) {
      error = at + "/keys: a curve needs at least one key";
      return false;
    }
    for (std::size_t k = 0; k < curve.keys.size(); ++k) {
      const AnimationKey& key = curve.keys[k];
      const std::string keyAt = at + "/keys/" + std::to_string(k);
      if (key.value.size() != valueCount(curve.property)) {
        error = keyAt + "/value: expected " + std::to_string(valueCount(curve.property)) +
                " number(s), got " + std::to_string(key.value.size());
        return false;
      }
      // Equal times pass: two keys at one moment make a jump, and sample guards against the zero
      // span between them.
      if (k > 0 && key.time < curve.keys[k - 1].time) {
        error = keyAt + "/time: keys must be in ascending time";
        return false;
      }
    }
  }
  for (std::size_t e = 0; e < events.size(); ++e) {
    const AnimationEvent& ev = events[e];
    const std::string at = "/events/" + std::to_string(e);
    if (ev.function.empty()) {
      error = at + "/function: an event needs a function name";
      return false;
    }
    if (!ev.argument.is_null() && !ev.argument.is_number() && !ev.argument.is_string()) {
      error = at + "/argument: expected an int, float or string, got " + describeJson(ev.argument);
      return false;
    }
    // Both ends are allowed, so an event can sit exactly at 0 or at the clip's length, as an end
    // stop does.
    if (ev.time < 0 || ev.time > length) {
      error = at + "/time: an event's time must lie within the clip (0.." + floatText(length) + ")";
      return false;
    }
  }
  return true;
}

void AnimationClip::sample(GameObject& root, float time, Log& log) const {
  for (const AnimationCurve& curve : curves) {
    GameObject* target = curve.path.empty() ? &root : root.findChild(curve.path);
    if (!target) {
      // The key joins object, clip and path, so a missing child is logged once rather than on each
      // frame.
      log.once(
          "anim-path:" + root.path() + ":" + name + ":" + curve.path,
          "AnimationClip '" + name + "' on '" + root.path() + "': no child '" + curve.path + "'");
      continue;
    }
    const auto& keys = curve.keys;
    // The pair of keys around `time`; past either end the end key holds.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimationKey& k) { return t < k.time; });
    // With keys at 0, 1 and 2, a time of 1.25 gives a the key at 1, b the key at 2 and f = 0.25.
    // Before the first key, and from the last one on, a and b are the same key, the span is 0 and
    // f stays 0.
    const AnimationKey& b = next == keys.end() ? keys.back() : *next;
    const AnimationKey& a = next == keys.begin() ? keys.front() : *(next - 1);
    const float span = b.time - a.time;
    const float f = span > 0 ? clamp01((time - a.time) / span) : 0.0f;
    // Only changes are written, so bodies and renderers below a resting joint see no move.
    Transform& tr = target->transform();
    switch (curve.property) {
      case CurveProperty::localPosition:
        if (const Vec3 v = lerp(vec(a), vec(b), f); v != tr.localPosition()) tr.setLocalPosition(v);
        break;
      case CurveProperty::localScale:
        if (const Vec3 v = lerp(vec(a), vec(b), f); v != tr.localScale()) tr.setLocalScale(v);
        break;
      case CurveProperty::localEulerAngles: {
        // Halfway from 350 to 10 on one axis, Euler lerps the angle to 180, while Slerp arrives at
        // 0.
        const Quat q = glm::normalize(curve.interpolation == RotationInterpolation::Slerp
                                          ? slerp(fromEuler(vec(a)), fromEuler(vec(b)), f)
                                          : fromEuler(lerp(vec(a), vec(b), f)));
        if (q != tr.localRotation()) tr.setLocalRotation(q);
        break;
      }
      case CurveProperty::activeSelf:
        // Stepped: the earlier key holds until the next one is reached.
        if (const bool on = (f >= 1.0f ? b : a).value[0] >= 0.5f; on != target->activeSelf())
          target->setActive(on);
        break;
    }
  }
}

}  // namespace ws
