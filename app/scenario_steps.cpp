/*
 * Turns a scenario's JSON into a Scenario, refusing the first thing that is wrong with the file
 * and the JSON pointer to it. Parser::parse reads the top-level keys and passes each entry of
 * "steps" to step(), which finds the step's kind in the kinds() table, checks the other keys
 * against it and fills the fields that kind uses. Small readers such as number() and integer()
 * turn codec errors into ScenarioError. All steps are checked before one runs, so a typo at the
 * end does not surface halfway through a run.
 */
#include "app/scenario_steps.h"

#include <array>
#include <cstdint>
#include <utility>

#include "app/value_paths.h"
#include "engine/core/reflection.h"
#include "engine/core/value_path.h"
#include "engine/scene/json_file.h"

namespace ws {

namespace {

// Ties a step kind to the JSON key that announces it. A new kind needs a row here as well as a
// case in Parser::step and in the runner.
struct KindInfo {
  StepKind kind;
  const char* key;
  std::vector<std::string> extras;  // keys the step may give besides its kind
};

// The dt row must stay last. Parser::step passes over "dt" only once it has found another kind, so
// with dt first {"frames": 3, "dt": 0.02} would be refused as having two kinds. The table is
// static, so pointers into it stay valid.
const std::vector<KindInfo>& kinds() {
  static const std::vector<KindInfo> table = {
      {StepKind::Frames, "frames", {"dt"}},
      {StepKind::Seconds, "seconds", {"dt"}},
      {StepKind::KeyDown, "keyDown", {}},
      {StepKind::KeyUp, "keyUp", {}},
      {StepKind::Axis, "axis", {}},
      {StepKind::Joystick, "joystick", {}},
      {StepKind::Touches, "touches", {}},
      {StepKind::Screen, "screen", {}},
      {StepKind::TouchDown, "touchDown", {"finger", "offset"}},
      {StepKind::TouchMove, "touchMove", {"finger", "offset"}},
      {StepKind::TouchUp, "touchUp", {}},
      {StepKind::Acceleration, "acceleration", {}},
      {StepKind::Click, "click", {}},
      {StepKind::PointerDown, "pointerDown", {}},
      {StepKind::PointerUp, "pointerUp", {}},
      {StepKind::Toggle, "toggle", {"value"}},
      {StepKind::Dropdown, "dropdown", {"value"}},
      {StepKind::Slider, "slider", {"value"}},
      {StepKind::Call, "call", {"args"}},
      {StepKind::Set, "set", {"value"}},
      {StepKind::Record, "record", {"values"}},
      {StepKind::Expect, "expect", {"tolerance"}},
      {StepKind::ExpectLog, "expectLog", {}},
      {StepKind::Screenshot, "screenshot", {"width", "height"}},
      {StepKind::Say, "say", {"values"}},  // a line of narration, with the values it names
      {StepKind::Dt, "dt", {}},            // alone: the frame time from here on
  };
  return table;
}

// Each reader takes the value and "at", the JSON pointer to it, so that an error can name the
// exact place.
class Parser {
 public:
  explicit Parser(std::string file) : file_(std::move(file)) {}

  // Marked noreturn because readers such as number() end in it without returning a value.
  [[noreturn]] void fail(const std::string& pointer, const std::string& reason) const {
    throw ScenarioError(locatedError(file_, pointer, reason));
  }

  float number(const Json& v, const std::string& at) const {
    try {
      return codec::real(v);
    } catch (const ReflectError& e) {
      fail(at, e.what());
    }
  }
  // Both bounds are included: with 0 and 9, a 10 is refused as "expected 0..9, got 10".
  int integer(const Json& v, const std::string& at, int min, int max) const {
    int i = 0;
    try {
      i = codec::integer(v);
    } catch (const ReflectError& e) {
      fail(at, e.what());
    }
    if (i < min || i > max)
      fail(at, "expected " + std::to_string(min) + ".." + std::to_string(max) + ", got " +
                   std::to_string(i));
    return i;
  }
  std::string text(const Json& v, const std::string& at) const {
    if (!v.is_string()) fail(at, "expected a string, got " + describeJson(v));
    return v.get<std::string>();
  }
  // Asks for exactly n numbers, because the callers index the result without checking its size.
  // The codec's own pointer is added to ours, so the error can name the element within the array.
  std::vector<float> numbers(const Json& v, std::size_t n, const std::string& at) const {
    try {
      return codec::floats(v, n, n);
    } catch (const ReflectError& e) {
      fail(at + e.pointer, e.what());
    }
  }
  // A value path, refused here when it is malformed so that no step runs on a typo.
  std::string valuePath(const Json& v, const std::string& at) const {
    const std::string path = text(v, at);
    std::string error;
    if (!wellFormedValuePath(path, error)) fail(at, "a malformed value path: " + error);
    return path;
  }
  KeyCode key(const Json& v, const std::string& at) const {
    const auto k = keyFromName(text(v, at));
    if (!k) fail(at, "unknown key '" + v.get<std::string>() + "'");
    return *k;
  }

  // Unknown keys are refused, so that a misspelt one is not silently ignored; description and
  // comment are accepted and dropped. None of the keys is required: without a scene the runner
  // loads none, and without steps it plays none.
  Scenario parse(const Json& doc) {
    if (!doc.is_object()) fail("", "a scenario is a JSON object, got " + describeJson(doc));
    Scenario s;
    for (const auto& [key, value] : doc.items()) {
      const std::string at = childPointer("", key);
      if (key == "scene") {
        s.scene = text(value, at);
      } else if (key == "prefs") {
        if (!value.is_object()) fail(at, "expected an object of stored values");
        for (const auto& [pref, v] : value.items()) {
          const std::string prefAt = childPointer(at, pref);
          if (!v.is_number()) fail(prefAt, "a stored value is a number, got " + describeJson(v));
          // How the number is written decides its kind: 1 is an integer and must fit 32 bits, 1.0
          // is a float. Both calls are made for their checks, and the JSON itself is kept, so the
          // distinction reaches the runner.
          if (v.is_number_float())
            number(v, prefAt);
          else
            integer(v, prefAt, INT32_MIN, INT32_MAX);
        }
        s.prefs = value;
      } else if (key == "dt") {
        s.dt = frameTime(value, at);
      } else if (key == "steps") {
        if (!value.is_array()) fail(at, "expected an array of steps");
        for (std::size_t i = 0; i < value.size(); ++i)
          s.steps.push_back(step(value[i], childPointer(at, i)));
      } else if (key != "description" && key != "comment") {
        fail(at, "unknown key '" + key + "' (a scenario has scene, prefs, dt, steps)");
      }
    }
    return s;
  }

 private:
  // A frame time: tiny ones make a step take hours, long ones make physics meaningless.
  float frameTime(const Json& v, const std::string& at) const {
    const float f = number(v, at);
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // too.
    if (!(f >= kMinFrameTime && f <= kMaxFrameTime))
      fail(at, "expected a frame time of 0.0001..1 seconds, got " + v.dump());
    return f;
  }

  // Works in three stages: find the one kind, refuse keys that do not belong to it, then read its
  // values. The later stages rely on the earlier ones, as in j[found->key], which is known to
  // exist by then.
  Step step(const Json& j, const std::string& at) const {
    if (!j.is_object()) fail(at, "a step is a JSON object, got " + describeJson(j));
    const KindInfo* found = nullptr;
    for (const KindInfo& k : kinds()) {
      if (!j.contains(k.key)) continue;
      // "dt" beside a timed step is that step's frame time, not a step of its own.
      if (k.kind == StepKind::Dt && found) continue;
      if (found)
        fail(at, std::string("a step has one kind; this one has both '") + found->key + "' and '" +
                     k.key + "'");
      found = &k;
    }
    // A misspelt kind lands here: {"clik": "A"} gives "unknown step kind 'clik'". An empty step
    // has no key to name.
    if (!found)
      fail(at, "unknown step kind" + (j.empty() ? std::string() : " '" + j.begin().key() + "'"));
    // This is also what refuses a frame time on an untimed step: {"click": "A", "dt": 0.02} gets
    // past the search above as a click, but click does not list dt among its extras.
    for (const auto& [key, value] : j.items()) {
      if (key == found->key || key == "comment") continue;
      bool allowed = false;
      for (const auto& e : found->extras) allowed = allowed || e == key;
      if (!allowed)
        fail(childPointer(at, key),
             std::string("unknown key '") + key + "' in a '" + found->key + "' step");
    }
    Step s;
    s.kind = found->kind;
    const std::string kindAt = childPointer(at, found->key);
    const Json& v = j[found->key];
    // Only frames, seconds and dt steps can still have this key here. It is all that a dt step
    // holds, so its case below has nothing left to read.
    if (j.contains("dt")) s.dt = frameTime(j["dt"], childPointer(at, "dt"));
    switch (s.kind) {
      case StepKind::Dt:
        break;
      case StepKind::Frames:
        // The JSON library reads 2.0 as a float, so it is refused here although it is a whole
        // number.
        if (!v.is_number_integer())
          fail(kindAt, "expected a whole number of frames, got " + describeJson(v));
        s.count = integer(v, kindAt, 0, kMaxStepFrames);
        break;
      case StepKind::Seconds:
        s.seconds = number(v, kindAt);
        // Limits the time alone. How many frames it makes depends on the frame time in force when
        // the step runs, so the runner checks that.
        if (!(s.seconds >= 0 && s.seconds <= kMaxStepSeconds))
          fail(kindAt,
               "expected 0.." + std::to_string(int(kMaxStepSeconds)) + " seconds, got " + v.dump());
        break;
      case StepKind::KeyDown:
      case StepKind::KeyUp:
        // One key name or an array of them; the array presses or releases them all in the same
        // step.
        if (v.is_array())
          for (std::size_t i = 0; i < v.size(); ++i)
            s.keys.push_back(key(v[i], childPointer(kindAt, i)));
        else
          s.keys.push_back(key(v, kindAt));
        break;
      case StepKind::Axis:
        if (!v.is_object()) fail(kindAt, "expected an object of axis values");
        for (const auto& [name, value] : v.items())
          s.axes[name] = number(value, childPointer(kindAt, name));
        break;
      case StepKind::Joystick:
        if (!v.is_object()) fail(kindAt, "expected an object of joystick values");
        for (const auto& [name, value] : v.items()) {
          const auto f = numbers(value, 2, childPointer(kindAt, name));
          s.joysticks[name] = Vec2(f[0], f[1]);
        }
        break;
      case StepKind::Touches:
        if (!v.is_array()) fail(kindAt, "expected an array of touches");
        // The position in the array serves as the finger id of a touch that gives none.
        for (std::size_t i = 0; i < v.size(); ++i)
          s.touches.push_back(touch(v[i], childPointer(kindAt, i), int(i)));
        break;
      case StepKind::Screen: {
        // The sizes share the screenshot's limits, through dimension().
        if (!v.is_array() || v.size() != 2) fail(kindAt, "expected [width, height] in pixels");
        s.width = dimension(v[0], childPointer(kindAt, 0));
        s.height = dimension(v[1], childPointer(kindAt, 1));
        break;
      }
      case StepKind::TouchDown:
      case StepKind::TouchMove: {
        // A string names a widget, anything else must be [x, y]. The runner tells the two apart by
        // whether the path is empty.
        if (v.is_string()) {
          s.path = text(v, kindAt);
        } else {
          const auto f = numbers(v, 2, kindAt);
          s.point = Vec2(f[0], f[1]);
        }
        if (j.contains("finger")) s.finger = integer(j["finger"], childPointer(at, "finger"), 0, 9);
        if (j.contains("offset")) {
          // An offset is measured in halves of the widget's size, so it has no meaning for a plain
          // point.
          if (s.path.empty())
            fail(childPointer(at, "offset"), "an offset is within a widget; this touch has none");
          const auto f = numbers(j["offset"], 2, childPointer(at, "offset"));
          s.offset = Vec2(f[0], f[1]);
        }
        break;
      }
      case StepKind::TouchUp:
        // Here the key's value is the finger itself, as in {"touchUp": 0}; the place is where the
        // runner last had it.
        s.finger = integer(v, kindAt, 0, 9);
        break;
      case StepKind::Acceleration: {
        const auto f = numbers(v, 3, kindAt);
        s.vector = Vec3(f[0], f[1], f[2]);
        break;
      }
      case StepKind::Click:
      case StepKind::PointerDown:
      case StepKind::PointerUp:
        s.path = text(v, kindAt);
        break;
      case StepKind::Toggle:
      case StepKind::Dropdown:
      case StepKind::Slider: {
        s.path = text(v, kindAt);
        // The runner reads this value with get<bool>, get<int> or get<float>, so its type is
        // checked here, where the error can still point into the file.
        if (!j.contains("value"))
          fail(at, std::string("a '") + found->key + "' step needs a \"value\"");
        const Json& value = j["value"];
        const std::string valueAt = childPointer(at, "value");
        if (s.kind == StepKind::Toggle && !value.is_boolean()) fail(valueAt, "expected a boolean");
        if (s.kind == StepKind::Dropdown && !value.is_number_integer())
          fail(valueAt, "expected a whole number");
        // Called for its range check: a negative choice, or one too large for an int, is refused.
        if (s.kind == StepKind::Dropdown) integer(value, valueAt, 0, INT32_MAX);
        if (s.kind == StepKind::Slider) number(value, valueAt);
        s.value = value;
        break;
      }
      case StepKind::Call: {
        s.path = text(v, kindAt);
        std::string error;
        const auto path = parseValuePath(s.path, error);
        // Exactly one name may follow the type and it may not be indexed: "A#T.M" passes, while
        // "A#T.x.M" has two steps and is refused.
        if (!path || !path->onComponent() || path->steps.size() != 1 || path->steps[0].indexed())
          fail(kindAt,
               "a call is PATH#TYPE.METHOD" + (path ? ", got '" + s.path + "'" : ": " + error));
        if (j.contains("args")) {
          if (!j["args"].is_array()) fail(childPointer(at, "args"), "expected an array");
          s.args = j["args"];
        }
        break;
      }
      case StepKind::Set:
        s.path = valuePath(v, kindAt);
        if (!j.contains("value")) fail(at, "a 'set' step needs a \"value\"");
        // Kept as raw JSON, because whether it suits the target is known only when the runner
        // writes it.
        s.value = j["value"];
        break;
      case StepKind::Record: {
        s.name = text(v, kindAt);
        const std::string valuesAt = childPointer(at, "values");
        // Required here, unlike in a say step, since a record without values would hold nothing.
        if (!j.contains("values") || !j["values"].is_array())
          fail(valuesAt, "expected an array of value paths");
        for (std::size_t i = 0; i < j["values"].size(); ++i)
          s.paths.push_back(valuePath(j["values"][i], childPointer(valuesAt, i)));
        break;
      }
      case StepKind::Say: {
        s.name = text(v, kindAt);
        if (j.contains("values")) {
          const std::string valuesAt = childPointer(at, "values");
          if (!j["values"].is_array()) fail(valuesAt, "expected an array of value paths");
          for (std::size_t i = 0; i < j["values"].size(); ++i)
            s.paths.push_back(valuePath(j["values"][i], childPointer(valuesAt, i)));
        }
        break;
      }
      case StepKind::Expect:
        // An empty object is refused: it would check nothing and still pass.
        if (!v.is_object() || v.empty())
          fail(kindAt, "expected an object of value paths and values");
        // Called for the check alone; the object is kept whole and the runner reads each path from
        // it.
        for (const auto& [path, wanted] : v.items()) valuePath(path, childPointer(kindAt, path));
        s.expected = v;
        if (j.contains("tolerance")) {
          const Json& tolerance = j["tolerance"];
          if (!tolerance.is_number())
            fail(childPointer(at, "tolerance"),
                 "expected a number, got " + describeJson(tolerance));
          s.tolerance = tolerance.get<double>();
          if (s.tolerance < 0) fail(childPointer(at, "tolerance"), "expected a tolerance >= 0");
        }
        break;
      case StepKind::ExpectLog:
        // A single string is short for an array of one. An empty array is accepted and makes the
        // runner do no more than move its log mark past the lines written so far.
        if (v.is_string()) {
          s.lines.push_back(v.get<std::string>());
        } else {
          if (!v.is_array()) fail(kindAt, "expected a log line or an array of them");
          for (std::size_t i = 0; i < v.size(); ++i)
            s.lines.push_back(text(v[i], childPointer(kindAt, i)));
        }
        break;
      case StepKind::Screenshot:
        s.path = text(v, kindAt);
        // A size that is left out keeps the default of Step.
        if (j.contains("width")) s.width = dimension(j["width"], childPointer(at, "width"));
        if (j.contains("height")) s.height = dimension(j["height"], childPointer(at, "height"));
        break;
    }
    return s;
  }

  // At least 1, so a screen or a picture has no empty side.
  int dimension(const Json& v, const std::string& at) const {
    return integer(v, at, 1, kMaxScreenshotSize);
  }

  // Reads one entry of a touches step, which sets the game's touches directly and does not go
  // through the UI as touchDown does.
  TouchPoint touch(const Json& v, const std::string& at, int index) const {
    if (!v.is_object()) fail(at, "a touch is an object with \"position\"");
    TouchPoint t;
    t.fingerId = index;
    for (const auto& [key, value] : v.items()) {
      const std::string keyAt = childPointer(at, key);
      if (key == "position") {
        const auto f = numbers(value, 2, keyAt);
        t.position = Vec2(f[0], f[1]);
      } else if (key == "delta") {
        const auto f = numbers(value, 2, keyAt);
        t.delta = Vec2(f[0], f[1]);
      } else if (key == "fingerId") {
        t.fingerId = integer(value, keyAt, 0, INT32_MAX);
      } else if (key == "phase") {
        static const std::array<std::pair<const char*, TouchPhase>, 5> phases{{
            {"Began", TouchPhase::Began},
            {"Moved", TouchPhase::Moved},
            {"Stationary", TouchPhase::Stationary},
            {"Ended", TouchPhase::Ended},
            {"Canceled", TouchPhase::Canceled},
        }};
        const std::string name = text(value, keyAt);
        bool known = false;
        // The comma puts both assignments under the one match. Names are compared exactly, so
        // "began" is unknown.
        for (const auto& [n, p] : phases)
          if (name == n) t.phase = p, known = true;
        if (!known)
          fail(keyAt, "unknown phase '" + name + "' (Began, Moved, Stationary, Ended, Canceled)");
      } else {
        fail(keyAt, "unknown key '" + key + "' of a touch");
      }
    }
    // Position is the one required key; the others keep the defaults of TouchPoint, apart from the
    // id set above.
    if (!v.contains("position")) fail(at, "a touch needs a \"position\"");
    return t;
  }

  std::string file_;
};

}  // namespace

// Looks the kind up in the same table the parser uses, so the runner's messages name a step as the
// scenario file spells it.
const char* Step::kindName() const {
  for (const KindInfo& k : kinds())
    if (k.kind == kind) return k.key;
  return "step";
}

// Throws ScenarioError at the first problem, so a Scenario that is returned has passed all the
// checks above.
Scenario parseScenario(const Json& document, const std::string& file) {
  return Parser(file).parse(document);
}

}  // namespace ws
