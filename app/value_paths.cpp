#include "app/value_paths.h"

#include <optional>

#include "engine/core/asset.h"
#include "engine/core/engine.h"
#include "engine/core/engine_refs.h"
#include "engine/core/value_path.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"

namespace ws {

namespace {

struct NotFound : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// References given the way scenarios write values (a PATH, PATH#TYPE or an asset's NAME)
// become the form the field codecs read.
Json loadForm(FieldKind kind, const Json& v) {
  if (!v.is_string()) return v;
  const std::string s = v.get<std::string>();
  switch (kind) {
    case FieldKind::ObjectRef:
      return {{"ref", s}};
    case FieldKind::ComponentRef: {
      const auto hash = s.find('#');
      if (hash == std::string::npos) return {{"ref", s}};
      return {{"ref", s.substr(0, hash)}, {"component", s.substr(hash + 1)}};
    }
    case FieldKind::AssetRef:
      return {{"asset", s}};
    default:
      return v;
  }
}

const FieldInfo* findField(const TypeInfo& type, std::string_view name) {
  for (const TypeInfo* t = &type; t; t = t->base)
    if (const FieldInfo* f = t->findField(name)) return f;
  return nullptr;
}

// A reflected value holder: a component, a GameObject, a Transform.
struct Fields {
  const TypeInfo* type;
  void* self;
};

// An object property lives in the Transform's table or the GameObject's.
std::pair<const FieldInfo*, void*> objectField(GameObject& o, const PathStep& step) {
  if (step.indexed()) throw NotFound("an object property has no elements");
  if (const FieldInfo* f = Transform::staticType().findField(step.name)) return {f, &o.transform()};
  if (const FieldInfo* f = GameObject::staticType().findField(step.name))
    return {f, static_cast<Object*>(&o)};
  throw NotFound("unknown object property '" + step.name + "'");
}

void setField(Engine& engine, const FieldInfo& field, void* self, const Json& value) {
  if (field.readOnly) throw ReflectError("'" + field.name + "' is read-only");
  EngineRefs refs(engine);
  field.set(self, loadForm(field.kind, value), &refs);
}

Json objectProperty(GameObject& o, const PathStep& step) {
  if (step.name == "exists" && !step.indexed()) return true;
  const auto [field, self] = objectField(o, step);
  return field->get(self);
}

void setObjectProperty(Engine& engine, GameObject& o, const PathStep& step, const Json& v) {
  if (step.name == "exists") throw ReflectError("'exists' is read-only");
  const auto [field, self] = objectField(o, step);
  setField(engine, *field, self, v);
}

// The element [i][j]... of `node`, or `node` itself without indexes.
Json* element(Json* node, const PathStep& step) {
  for (const int index : step.indices) {
    if (!node->is_array() || index >= static_cast<int>(node->size()))
      throw NotFound("'" + step.name + "' has no element " + std::to_string(index));
    node = &(*node)[index];
  }
  return node;
}

// Walks FIELD[i][j].SUB... from reflected fields. With `value` it writes, else it reads.
Json walkFields(Engine& engine, Fields at, const std::vector<PathStep>& steps, std::size_t i,
                const Json* value) {
  const PathStep& step = steps[i];
  const FieldInfo* field = findField(*at.type, step.name);
  if (!field) throw NotFound(at.type->name + " has no field '" + step.name + "'");
  const bool last = i + 1 == steps.size();
  Json whole = field->get(at.self);
  Json* node = element(&whole, step);
  if (last) {
    if (!value) return *node;
    *node = *value;
    setField(engine, *field, at.self, whole);
    return Json();
  }
  // Through a reference: go on in the object it points at (a list of references takes one
  // index).
  const int first = step.indexed() ? step.indices[0] : -1;
  if (Object* target = step.indices.size() > 1 ? nullptr : field->referent(at.self, first)) {
    if (auto* object = dynamic_cast<GameObject*>(target)) {
      if (i + 2 != steps.size()) throw NotFound("an object has no sub-values");
      if (!value) return objectProperty(*object, steps[i + 1]);
      setObjectProperty(engine, *object, steps[i + 1], *value);
      return Json();
    }
    const TypeInfo* type = target->reflectedType();
    if (!type) throw NotFound("'" + step.name + "' refers to a value without fields");
    return walkFields(engine, {type, target}, steps, i + 1, value);
  }
  if (field->kind == FieldKind::ObjectRef || field->kind == FieldKind::ComponentRef ||
      field->kind == FieldKind::AssetRef)
    throw NotFound("'" + step.name + "' refers to nothing");
  // Structs, maps and list elements: by key, inside the JSON value.
  for (std::size_t k = i + 1; k < steps.size(); ++k) {
    const std::string& key = steps[k].name;
    if (!node->is_object() || !node->contains(key))
      throw NotFound("'" + steps[k - 1].name + "' has no '" + key + "'");
    node = element(&(*node)[key], steps[k]);
  }
  if (!value) return *node;
  *node = *value;
  setField(engine, *field, at.self, whole);
  return Json();
}

ValuePath parsed(const std::string& path) {
  std::string error;
  auto result = parseValuePath(path, error);
  if (!result) throw NotFound(error);
  return std::move(*result);
}

bool ownTable(const std::string& type) { return type == "GameObject" || type == "Transform"; }

// The fields a PATH#TYPE[n] path starts from: a component (also put in `component`), or the
// object's own tables. Nullopt when the object has no such component.
std::optional<Fields> startFields(GameObject& o, const ValuePath& p, Component** component) {
  if (ownTable(p.type)) {
    if (p.typeIndex != 0) throw NotFound("an object has one " + p.type);
    if (p.type == "Transform") return Fields{&Transform::staticType(), &o.transform()};
    return Fields{&GameObject::staticType(), static_cast<Object*>(&o)};
  }
  const TypeInfo* type = TypeRegistry::instance().find(p.type);
  if (!type) throw NotFound("unknown type '" + p.type + "'");
  Component* c = o.getComponent(*type, p.typeIndex);
  *component = c;
  if (!c) return std::nullopt;
  return Fields{c->reflectedType(), static_cast<Object*>(c)};
}

std::string componentName(const ValuePath& p) {
  return p.typeIndex > 0 ? p.type + "[" + std::to_string(p.typeIndex) + "]" : p.type;
}

// What the game reads from the input this frame: key.NAME (held), axis.NAME, touchCount,
// acceleration.
Json inputValue(Engine& engine, const std::string& what) {
  const Input& input = engine.require<Input>();
  if (what.starts_with("key.")) {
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
  if (path == "log.count") return true;
  for (const char* prefix : {"prefs.", "input."})
    if (path.starts_with(prefix)) {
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
          return 0;
      }
    }
    if (path.starts_with("input.")) return inputValue(engine, path.substr(6));
    if (const Engine::Property* p = engine.property(path)) return p->get();
    if (path.find_first_of(".#") == std::string::npos)
      throw NotFound("no engine value '" + path + "' (nothing has registered it)");
    const ValuePath p = parsed(path);
    GameObject* o = engine.findPath(p.object);
    const bool asksExists = p.steps.size() == 1 && p.steps[0].name == "exists";
    if (!p.onComponent()) {
      if (!o) {
        if (asksExists) return false;
        throw NotFound("no object '" + p.object + "'");
      }
      return objectProperty(*o, p.steps[0]);
    }
    if (!ownTable(p.type) && !TypeRegistry::instance().find(p.type))
      throw NotFound("unknown type '" + p.type + "'");
    Component* c = nullptr;
    const std::optional<Fields> fields = o ? startFields(*o, p, &c) : std::nullopt;
    if (asksExists) return fields.has_value();
    if (!o) throw NotFound("no object '" + p.object + "'");
    if (!fields) throw NotFound("'" + p.object + "' has no " + componentName(p));
    if (c && p.steps.size() == 1 && p.steps[0].name == "enabled") return c->enabled();
    return walkFields(engine, *fields, p.steps, 0, nullptr);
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
      if (!p->set) throw ReflectError("'" + path + "' is read-only");
      return p->set(value, error);
    }
    if (path == "scene" || path == "time" || path == "frame" || path == "log.count" ||
        path.starts_with("input."))
      throw ReflectError("'" + path + "' is read-only");
    const ValuePath p = parsed(path);
    GameObject* o = engine.findPath(p.object);
    if (!o) throw NotFound("no object '" + p.object + "'");
    if (!p.onComponent()) {
      setObjectProperty(engine, *o, p.steps[0], value);
      return true;
    }
    Component* c = nullptr;
    const std::optional<Fields> fields = startFields(*o, p, &c);
    if (!fields) throw NotFound("'" + p.object + "' has no " + componentName(p));
    if (p.steps.size() == 1 && p.steps[0].name == "exists")
      throw ReflectError("'exists' is read-only");
    if (c && p.steps.size() == 1 && p.steps[0].name == "enabled") {
      c->setEnabled(codec::boolean(value));
      return true;
    }
    walkFields(engine, *fields, p.steps, 0, &value);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace ws
