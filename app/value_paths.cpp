/*
 * Resolves the value paths of scenarios against a running engine. Reading and writing both try the
 * engine's own values and its registered properties before falling back to scene objects, which go
 * through a ValueEvaluator. Helpers report a bad path by throwing; read and write catch that and
 * return the message in error. wellFormedValuePath looks at the spelling alone and needs no
 * engine.
 */
#include "app/value_paths.h"

#include <optional>

#include "engine/core/engine.h"
#include "engine/core/engine_refs.h"
#include "engine/core/value_evaluator.h"
#include "engine/core/value_path.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"

namespace ws {

namespace {

struct NotFound : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Turns the parser's failure into an exception, so callers can use the result without checking it.
ValuePath parsed(const std::string& path) {
  std::string error;
  auto result = parseValuePath(path, error);
  if (!result) throw NotFound(error);
  return std::move(*result);
}

// Objects by their scene path, written references as the scene's.
struct SceneValues {
  // The evaluator is given the address of refs, so refs has to stay declared before values to be
  // constructed first. The lambda holds a reference to the engine, which must outlive this object.
  explicit SceneValues(Engine& engine)
      : refs(engine),
        values([&engine](std::string_view path) { return engine.findPath(path); }, &refs) {}
  EngineRefs refs;
  ValueEvaluator values;
};

// What the game reads from the input this frame: key.NAME (held), axis.NAME, touchCount,
// acceleration.
Json inputValue(Engine& engine, const std::string& what) {
  const Input& input = engine.require<Input>();
  if (what.starts_with("key.")) {
    // An unknown name throws rather than reading false, so a misspelt key cannot pass for one that
    // is not held.
    const auto key = keyFromName(what.substr(4));
    if (!key) throw NotFound("unknown key '" + what.substr(4) + "'");
    return input.getKey(*key);
  }
  if (what.starts_with("axis.")) return input.getAxis(what.substr(5));
  if (what == "touchCount") return input.touchCount();
  if (what == "acceleration") return Codec<Vec3>::save(input.acceleration());
  throw NotFound("unknown input value '" + what +
                 "' (key.NAME, axis.NAME, touchCount, acceleration)");
}

}  // namespace

bool wellFormedValuePath(const std::string& path, std::string& error) {
  // This engine value contains a dot, so it is accepted here before it can be taken for an object
  // path.
  if (path == "log.count") return true;
  for (const char* prefix : {"prefs.", "input."})
    if (path.starts_with(prefix)) {
      // The bare prefix "prefs." has 6 characters and is refused; "prefs.x" has 7 and passes.
      if (path.size() > std::string_view(prefix).size()) return true;
      error = "'" + path + "': nothing after '" + prefix + "'";
      return false;
    }
  // A bare name is an engine value ("scene", "quality"), known only once the game runs.
  if (path.find_first_of(".#") == std::string::npos && !path.empty()) return true;
  return parseValuePath(path, error).has_value();
}

std::optional<Json> ValuePaths::read(const std::string& path, std::string& error) const {
  Engine& engine = engine_;
  try {
    if (path == "scene") return engine.scene().name;
    if (path == "time") return engine.time().time;
    if (path == "frame") return engine.time().frameCount;
    if (path == "log.count") return engine.log().count();
    if (path.starts_with("prefs.")) {
      const std::string key = path.substr(6);
      const Prefs& prefs = engine.require<Prefs>();
      switch (prefs.kind(key)) {
        case PrefKind::Int:
          return prefs.getInt(key);
        case PrefKind::Float:
          return prefs.getFloat(key);
        case PrefKind::None:
          // A key of no kind reads as the integer 0 instead of failing.
          return 0;
      }
    }
    if (path.starts_with("input.")) return inputValue(engine, path.substr(6));
    if (const Engine::Property* p = engine.property(path)) return p->get();
    // Has to follow the property lookup, since registered names may be bare too. A path still
    // without a dot or # names no property or field, so it stops here.
    if (path.find_first_of(".#") == std::string::npos)
      throw NotFound("no engine value '" + path + "' (nothing has registered it)");
    // The temporary SceneValues lives until the end of this statement, which covers the whole
    // read.
    return SceneValues(engine).values.read(parsed(path), error);
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

bool ValuePaths::write(const std::string& path, const Json& value, std::string& error) {
  Engine& engine = engine_;
  try {
    if (path.starts_with("prefs.")) {
      const std::string key = path.substr(6);
      Prefs& prefs = engine.require<Prefs>();
      // The literal decides the kind: 7 stores an integer, 7.0 a float.
      if (value.is_number_integer() || value.is_number_unsigned())
        prefs.setInt(key, codec::integer(value));
      else if (value.is_number_float())
        prefs.setFloat(key, codec::real(value));
      else
        throw ReflectError("a stored value is a number, got " + describeJson(value));
      return true;
    }
    if (const Engine::Property* p = engine.property(path)) {
      // A property registered without a setter can only be read.
      if (!p->set) throw ReflectError("'" + path + "' is read-only");
      return p->set(value, error);
    }
    // Without this check these names would go on to the object path parser, and the reason given
    // would not be that they are read-only.
    if (path == "scene" || path == "time" || path == "frame" || path == "log.count" ||
        path.starts_with("input."))
      throw ReflectError("'" + path + "' is read-only");
    return SceneValues(engine).values.write(parsed(path), value, error);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace ws
