#include "app/value_paths.h"

#include <cstdlib>

#include "engine/core/asset.h"
#include "engine/core/engine.h"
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

class SceneRefs final : public RefResolver {
 public:
  explicit SceneRefs(Engine& engine) : engine_(engine) {}
  GameObject* resolveObject(std::string_view path) override { return engine_.findPath(path); }
  std::shared_ptr<Asset> resolveAsset(std::string_view name) override {
    auto& assets = engine_.scene().assets;
    auto it = assets.find(std::string(name));
    return it == assets.end() ? nullptr : it->second;
  }

 private:
  Engine& engine_;
};

const FieldInfo* findField(const TypeInfo& type, std::string_view name) {
  for (const TypeInfo* t = &type; t; t = t->base)
    if (const FieldInfo* f = t->findField(name)) return f;
  return nullptr;
}

// "name[3]" -> name and 3; -1 without an index.
std::pair<std::string, int> splitIndex(const std::string& token) {
  const auto open = token.find('[');
  if (open == std::string::npos || token.back() != ']') return {token, -1};
  return {token.substr(0, open), std::atoi(token.c_str() + open + 1)};
}

std::vector<std::string> splitDots(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const auto dot = text.find('.', start);
    out.push_back(text.substr(start, dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return out;
}

Json objectProperty(GameObject& o, const std::string& name) {
  Transform& t = o.transform();
  auto vec = [](const Vec3& v) { return Codec<Vec3>::save(v); };
  if (name == "exists") return true;
  if (name == "activeSelf") return o.activeSelf();
  if (name == "activeInHierarchy") return o.activeInHierarchy();
  if (name == "position") return vec(t.position());
  if (name == "localPosition") return vec(t.localPosition());
  if (name == "eulerAngles") return vec(t.eulerAngles());
  if (name == "localEulerAngles") return vec(t.localEulerAngles());
  if (name == "rotation") return Codec<Quat>::save(t.rotation());
  if (name == "localRotation") return Codec<Quat>::save(t.localRotation());
  if (name == "localScale") return vec(t.localScale());
  if (name == "name") return o.name;
  if (name == "tag") return o.tag;
  if (name == "layer") return o.layer;
  if (name == "parent") return o.parent() ? Json(o.parent()->path()) : Json();
  if (name == "childCount") return o.childCount();
  throw NotFound("unknown object property '" + name + "'");
}

void setObjectProperty(Engine& engine, GameObject& o, const std::string& name, const Json& v) {
  Transform& t = o.transform();
  auto vec = [&] {
    Vec3 out;
    Codec<Vec3>::load(out, v, nullptr);
    return out;
  };
  auto quat = [&] {
    Quat out;
    Codec<Quat>::load(out, v, nullptr);
    return out;
  };
  if (name == "activeSelf") {
    o.setActive(codec::boolean(v));
  } else if (name == "position") {
    t.setPosition(vec());
  } else if (name == "localPosition") {
    t.setLocalPosition(vec());
  } else if (name == "eulerAngles") {
    t.setEulerAngles(vec());
  } else if (name == "localEulerAngles") {
    t.setLocalEulerAngles(vec());
  } else if (name == "rotation") {
    t.setRotation(quat());
  } else if (name == "localRotation") {
    t.setLocalRotation(quat());
  } else if (name == "localScale") {
    t.setLocalScale(vec());
  } else if (name == "name") {
    o.name = codec::text(v);
  } else if (name == "tag") {
    o.tag = codec::text(v);
  } else if (name == "layer") {
    const int layer = codec::integer(v);
    if (layer < 0 || layer > 31) throw ReflectError("a layer is 0..31");
    o.layer = layer;
  } else if (name == "parent") {
    GameObject* parent = nullptr;
    if (!v.is_null()) {
      parent = engine.findPath(codec::text(v));
      if (!parent) throw NotFound("no object '" + v.get<std::string>() + "'");
    }
    o.setParent(parent);
  } else if (name == "exists" || name == "activeInHierarchy" || name == "childCount") {
    throw ReflectError("'" + name + "' is read-only");
  } else {
    throw NotFound("unknown object property '" + name + "'");
  }
}

// Walks FIELD[i].SUB... from a reflected object. With `value` it writes, else it reads.
Json walkFields(Engine& engine, Object& self, const std::vector<std::string>& tokens,
                std::size_t at, const Json* value) {
  const TypeInfo* type = self.reflectedType();
  if (!type) throw NotFound("the value has no fields");
  const auto [name, index] = splitIndex(tokens[at]);
  const FieldInfo* field = findField(*type, name);
  if (!field) throw NotFound(type->name + " has no field '" + name + "'");
  const bool last = at + 1 == tokens.size();
  Json whole = field->get(&self);
  if (index >= 0) {
    if (!whole.is_array() || index >= static_cast<int>(whole.size()))
      throw NotFound("'" + name + "' has no element " + std::to_string(index));
  }
  if (last) {
    if (!value) return index >= 0 ? whole[index] : whole;
    SceneRefs refs(engine);
    if (index >= 0) {
      whole[index] = *value;
      field->set(&self, whole, &refs);
    } else {
      field->set(&self, loadForm(field->kind, *value), &refs);
    }
    return Json();
  }
  // Through a reference: go on in the object it points at.
  if (Object* target = field->referent(&self, index)) {
    if (auto* object = dynamic_cast<GameObject*>(target)) {
      if (at + 2 != tokens.size()) throw NotFound("an object has no sub-values");
      if (!value) return objectProperty(*object, tokens[at + 1]);
      setObjectProperty(engine, *object, tokens[at + 1], *value);
      return Json();
    }
    return walkFields(engine, *target, tokens, at + 1, value);
  }
  if (field->kind == FieldKind::ObjectRef || field->kind == FieldKind::ComponentRef ||
      field->kind == FieldKind::AssetRef)
    throw NotFound("'" + name + "' refers to nothing");
  // Structs, maps and list elements: by key, inside the JSON value.
  Json* node = index >= 0 ? &whole[index] : &whole;
  for (std::size_t i = at + 1; i < tokens.size(); ++i) {
    const auto [key, keyIndex] = splitIndex(tokens[i]);
    if (!node->is_object() || !node->contains(key))
      throw NotFound("'" + tokens[i - 1] + "' has no '" + key + "'");
    node = &(*node)[key];
    if (keyIndex >= 0) {
      if (!node->is_array() || keyIndex >= static_cast<int>(node->size()))
        throw NotFound("'" + key + "' has no element " + std::to_string(keyIndex));
      node = &(*node)[keyIndex];
    }
  }
  if (!value) return *node;
  *node = *value;
  SceneRefs refs(engine);
  field->set(&self, whole, &refs);
  return Json();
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
    const auto hash = path.find('#');
    if (hash == std::string::npos) {
      const auto dot = path.rfind('.');
      if (dot == std::string::npos)
        throw NotFound("not a value path (PATH.PROPERTY or PATH#TYPE.FIELD)");
      const std::string objectPath = path.substr(0, dot), property = path.substr(dot + 1);
      GameObject* o = engine.findPath(objectPath);
      if (!o) {
        if (property == "exists") return false;
        throw NotFound("no object '" + objectPath + "'");
      }
      return objectProperty(*o, property);
    }
    const std::string objectPath = path.substr(0, hash);
    const std::string rest = path.substr(hash + 1);
    const auto dot = rest.find('.');
    if (dot == std::string::npos) throw NotFound("a component value is PATH#TYPE.FIELD");
    const auto [typeName, typeIndex] = splitIndex(rest.substr(0, dot));
    const auto tokens = splitDots(rest.substr(dot + 1));
    GameObject* o = engine.findPath(objectPath);
    const TypeInfo* type = TypeRegistry::instance().find(typeName);
    if (!type) throw NotFound("unknown type '" + typeName + "'");
    Component* c = o ? o->getComponent(*type, std::max(typeIndex, 0)) : nullptr;
    if (tokens.size() == 1 && tokens[0] == "exists") return c != nullptr;
    if (!o) throw NotFound("no object '" + objectPath + "'");
    if (!c) throw NotFound("'" + objectPath + "' has no " + rest.substr(0, dot));
    if (tokens.size() == 1 && tokens[0] == "enabled") return c->enabled();
    return walkFields(engine, *c, tokens, 0, nullptr);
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
    const auto hash = path.find('#');
    if (hash == std::string::npos) {
      const auto dot = path.rfind('.');
      if (dot == std::string::npos)
        throw NotFound("not a value path (PATH.PROPERTY or PATH#TYPE.FIELD)");
      const std::string objectPath = path.substr(0, dot);
      GameObject* o = engine.findPath(objectPath);
      if (!o) throw NotFound("no object '" + objectPath + "'");
      setObjectProperty(engine, *o, path.substr(dot + 1), value);
      return true;
    }
    const std::string objectPath = path.substr(0, hash);
    const std::string rest = path.substr(hash + 1);
    const auto dot = rest.find('.');
    if (dot == std::string::npos) throw NotFound("a component value is PATH#TYPE.FIELD");
    const auto [typeName, typeIndex] = splitIndex(rest.substr(0, dot));
    const auto tokens = splitDots(rest.substr(dot + 1));
    GameObject* o = engine.findPath(objectPath);
    if (!o) throw NotFound("no object '" + objectPath + "'");
    const TypeInfo* type = TypeRegistry::instance().find(typeName);
    if (!type) throw NotFound("unknown type '" + typeName + "'");
    Component* c = o->getComponent(*type, std::max(typeIndex, 0));
    if (!c) throw NotFound("'" + objectPath + "' has no " + rest.substr(0, dot));
    if (tokens.size() == 1 && tokens[0] == "exists") throw ReflectError("'exists' is read-only");
    if (tokens.size() == 1 && tokens[0] == "enabled") {
      c->setEnabled(codec::boolean(value));
      return true;
    }
    walkFields(engine, *c, tokens, 0, &value);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace ws
