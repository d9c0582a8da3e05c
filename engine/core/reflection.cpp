/*
 * Finds reflected types and their members by name, and holds the checks that turn JSON into C++
 * values and back. WS_REFLECT fills the one registry while static objects are initialised; lookups
 * then follow the base links from a type upwards. On reading, a codec function either returns a
 * checked value or throws ReflectError, and the containers around it extend the error's pointer so
 * that it names the exact spot in the JSON. Object and asset references are resolved through the
 * caller's RefResolver, and a null reference loads without one.
 */
#include "engine/core/reflection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace ws {

WS_REFLECT(Asset, t) { t.field("name", &Asset::name); }

// ---- type info ----------------------------------------------------------------------------

const FieldInfo* TypeInfo::findField(std::string_view field) const {
  // The search runs from the derived type to its bases, so a field redeclared under the same name
  // hides the inherited one. The result points into the fields vector and would dangle if a field
  // were added afterwards.
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& f : t->fields)
      if (f.name == field) return &f;
  return nullptr;
}

// A negative arity matches any overload. Otherwise a derived method with the wrong argument count
// is passed over and the search goes on into the bases.
const MethodInfo* TypeInfo::findMethod(std::string_view method, int arity) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& m : t->methods)
      if (m.name == method && (arity < 0 || m.arity == arity)) return &m;
  return nullptr;
}

const RoutineInfo* TypeInfo::findRoutine(std::string_view routine) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& r : t->routines)
      if (r.name == routine) return &r;
  return nullptr;
}

// Compares addresses, not names, which works because staticType keeps one TypeInfo per type. A
// type counts as being itself.
bool TypeInfo::isA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

std::vector<const FieldInfo*> TypeInfo::allFields() const {
  std::vector<const TypeInfo*> chain;
  // The chain is collected derived first and then read backwards: for C over B over A it holds C,
  // B, A, and the fields come out as A, B, C. A name declared at two levels appears twice here,
  // while findField returns only the derived one.
  for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const auto& f : (*it)->fields) out.push_back(&f);
  return out;
}

const FieldInfo* StructInfo::findField(std::string_view field) const {
  for (const auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

TypeRegistry& TypeRegistry::instance() {
  // Built on first use, because types register from static initialisers in several .cpp files,
  // whose relative order is not fixed.
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::add(TypeInfo* info) {
  // The check comes before the insertion, so names stay unique and find can stop at its first
  // match.
  if (const TypeInfo* earlier = find(info->name)) {
    std::fprintf(stderr, "fatal: the type name '%s' is registered twice: at %s:%d and at %s:%d\n",
                 info->name.c_str(), earlier->file, earlier->line, info->file, info->line);
    std::abort();
  }
  types_.push_back(info);
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  for (const TypeInfo* t : types_)
    if (t->name == name) return t;
  return nullptr;
}

std::unique_ptr<Object> TypeRegistry::create(std::string_view name) const {
  const TypeInfo* t = find(name);
  // Null both for an unknown name and for a type without a factory, such as an abstract one.
  return t && t->create ? t->create() : nullptr;
}

// ---- codecs -------------------------------------------------------------------------------

std::string describeJson(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::array:
      return "an array of " + std::to_string(v.size());
    case Json::value_t::object:
      return "an object";
    default:
      return "a value";
  }
}

std::vector<std::string> splitEnumNames(const char* list) {
  std::vector<std::string> names;
  std::string current;
  for (const char* p = list;; ++p) {
    // The terminator closes a name just as a comma does, so the last one is not lost: "a, b" gives
    // "a" at the comma and " b", trimmed to "b", at the end. An empty list yields one empty name.
    if (*p == ',' || *p == '\0') {
      const auto b = current.find_first_not_of(" \t\n");
      const auto e = current.find_last_not_of(" \t\n");
      names.push_back(b == std::string::npos ? "" : current.substr(b, e - b + 1));
      current.clear();
      if (*p == '\0') break;
    } else {
      current += *p;
    }
  }
  return names;
}

namespace codec {

double number(const Json& v) {
  if (!v.is_number()) throw ReflectError("expected a number, got " + describeJson(v));
  return v.get<double>();
}

float real(const Json& v) {
  const double d = number(v);
  // Tested as a double, before narrowing, because converting an out-of-range double to float is
  // undefined.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    throw ReflectError("the number " + v.dump() + " is beyond a float's range");
  // The limit is the smallest normal float, about 1.18e-38, so 1e-40 is refused instead of losing
  // precision; zero itself passes.
  if (d != 0 && std::fabs(d) < std::numeric_limits<float>::min())
    throw ReflectError("the number " + v.dump() + " is too small for a float (write 0)");
  return static_cast<float>(d);
}

int integer(const Json& v) {
  // Must come before the signed read: 18446744073709551615 read as long long would become -1 and
  // pass the range test below.
  if (v.is_number_unsigned() && v.get<std::uint64_t>() > INT32_MAX)
    throw ReflectError("the integer " + v.dump() + " is beyond the 32-bit range");
  if (v.is_number_integer()) {
    const auto i = v.get<long long>();
    if (i < INT32_MIN || i > INT32_MAX)
      throw ReflectError("the integer " + v.dump() + " is beyond the 32-bit range");
    return static_cast<int>(i);
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // Accepts whole numbers written as floats: 3.0 gives 3, 3.5 is refused. The magnitude test
    // keeps the cast defined and also stops infinity, which equals its own floor.
    if (std::floor(d) == d && std::fabs(d) < 2147483647.0) return static_cast<int>(d);
    throw ReflectError("expected an integer, got " + v.dump());
  }
  throw ReflectError("expected an integer, got " + describeJson(v));
}

void checkRange(const Json& v, double min, double max, const char* what) {
  // Other kinds of value pass, so that the field's own codec, which runs next, reports the wrong
  // type.
  if (!v.is_number()) return;
  const double d = v.get<double>();
  if (d >= min && d <= max) return;
  auto text = [](double x) {
    // Whole limits print without a decimal part: limits 0 and 31 with "a layer" and the value 40
    // give "expected a layer 0..31, got 40".
    return Json(x == std::floor(x) ? Json(static_cast<long long>(x)) : Json(x)).dump();
  };
  const std::string noun = *what ? std::string(what) + " " : "";
  throw ReflectError("expected " + noun + text(min) + ".." + text(max) + ", got " + v.dump());
}

bool boolean(const Json& v) {
  if (!v.is_boolean()) throw ReflectError("expected a boolean, got " + describeJson(v));
  return v.get<bool>();
}

std::string text(const Json& v) {
  if (!v.is_string()) throw ReflectError("expected a string, got " + describeJson(v));
  return v.get<std::string>();
}

std::vector<float> floats(const Json& v, std::size_t minCount, std::size_t maxCount) {
  const std::string want = minCount == maxCount
                               ? "an array of " + std::to_string(minCount) + " numbers"
                               : "an array of " + std::to_string(minCount) + " to " +
                                     std::to_string(maxCount) + " numbers";
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount)
    throw ReflectError("expected " + want + ", got " + describeJson(v));
  std::vector<float> out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    try {
      out.push_back(real(v[i]));
    } catch (ReflectError& e) {
      // Assigned, not prepended, since real throws with an empty pointer. The bare throw passes on
      // the same object, so a bad third element arrives with "/2".
      e.pointer = "/" + std::to_string(i);
      throw;
    }
  }
  return out;
}

Json saveFloats(const float* values, int count) {
  Json out = Json::array();
  for (int i = 0; i < count; ++i) out.push_back(values[i]);
  return out;
}

KeyCode key(const Json& v) {
  if (!v.is_string()) throw ReflectError("expected a key name, got " + describeJson(v));
  auto k = keyFromName(v.get<std::string>());
  if (!k) throw ReflectError("unknown key '" + v.get<std::string>() + "'");
  return *k;
}

int enumIndex(const Json& v, const std::vector<std::string>& names) {
  if (v.is_string()) {
    const auto name = v.get<std::string>();
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return static_cast<int>(i);
    std::string all;
    for (const auto& n : names) all += (all.empty() ? "" : ", ") + n;
    throw ReflectError("unknown member '" + name + "' (one of: " + all + ")");
  }
  if (v.is_number_integer()) {
    const auto i = v.get<long long>();
    // An integer outside the list falls through to the error below, so the result is a valid index
    // into names.
    if (i >= 0 && i < static_cast<long long>(names.size())) return static_cast<int>(i);
  }
  throw ReflectError("expected a member name, got " + describeJson(v));
}

Json saveObject(const GameObject* object) { return object ? Json(object->path()) : Json(); }

static std::string refPath(const Json& v) {
  if (v.is_object() && v.contains("ref") && v["ref"].is_string())
    return v["ref"].get<std::string>();
  throw ReflectError("expected a reference {\"ref\": PATH}, got " + describeJson(v));
}

GameObject* loadObject(const Json& v, RefResolver* refs) {
  // Null is accepted before refs is looked at, so an empty reference loads even where nothing can
  // be resolved.
  if (v.is_null()) return nullptr;
  const std::string path = refPath(v);
  if (!refs) throw ReflectError("references cannot be resolved here");
  GameObject* o = refs->resolveObject(path);
  if (!o) throw ReflectError("unresolved path '" + path + "'", "/ref");
  return o;
}

Json saveComponent(const Component* component) {
  if (!component) return Json();
  const TypeInfo* t = component->reflectedType();
  return component->gameObject().path() + "#" + (t ? t->name : "Component");
}

Component* loadComponent(const Json& v, RefResolver* refs, const TypeInfo& wanted) {
  if (v.is_null()) return nullptr;
  // Cannot be null here: v is not null, and loadObject throws when the path does not resolve.
  GameObject* o = loadObject(v, refs);
  const TypeInfo* type = &wanted;
  if (v.contains("component")) {
    if (!v["component"].is_string())
      throw ReflectError("expected a component type name", "/component");
    const auto name = v["component"].get<std::string>();
    type = TypeRegistry::instance().find(name);
    if (!type) throw ReflectError("unknown component type '" + name + "'", "/component");
    // The named type may only narrow the field's type. It then replaces wanted in the lookup, so
    // the object must hold that particular type.
    if (!type->isA(wanted))
      throw ReflectError("'" + name + "' is not a " + wanted.name, "/component");
  }
  Component* c = o->getComponent(*type);
  if (!c)
    throw ReflectError("'" + o->path() + "' has no " + type->name,
                       v.contains("component") ? "/component" : "/ref");
  return c;
}

Json saveAsset(const Asset* asset) { return asset ? Json(asset->name) : Json(); }

std::shared_ptr<Asset> loadAsset(const Json& v, RefResolver* refs) {
  if (v.is_null()) return nullptr;
  if (!v.is_object() || !v.contains("asset") || !v["asset"].is_string())
    throw ReflectError("expected an asset {\"asset\": NAME}, got " + describeJson(v));
  const auto name = v["asset"].get<std::string>();
  if (!refs) throw ReflectError("assets cannot be resolved here");
  auto asset = refs->resolveAsset(name);
  if (!asset) throw ReflectError("unknown asset '" + name + "'", "/asset");
  return asset;
}

const std::string& structName(const StructInfo& info) { return info.name; }

Json saveStruct(const StructInfo& info, const void* self) {
  Json out = Json::object();
  for (const auto& f : info.fields) out[f.name] = f.get(self);
  return out;
}

// Sets just the keys present, so absent fields keep their current values. Fields set before a
// failure stay changed; nothing is rolled back.
void loadStruct(const StructInfo& info, void* self, const Json& v, RefResolver* refs) {
  if (!v.is_object())
    throw ReflectError("expected an object of " + info.name + " fields, got " + describeJson(v));
  for (auto it = v.begin(); it != v.end(); ++it) {
    const FieldInfo* f = info.findField(it.key());
    if (!f) throw ReflectError("unknown field '" + it.key() + "' of " + info.name, "/" + it.key());
    try {
      f->set(self, it.value(), refs);
    } catch (ReflectError& e) {
      // Each level puts its own key in front: an error at "/1" inside "size" becomes "/size/1",
      // and a struct around it held in "box" makes it "/box/size/1".
      e.pointer = "/" + it.key() + e.pointer;
      throw;
    }
  }
}

// Both addresses must be of the struct that info describes, since the accessors cast them
// unchecked. The map lets references to cloned objects be redirected to their copies.
void copyStruct(const StructInfo& info, const void* src, void* dst, const CloneMap& map) {
  for (const auto& f : info.fields) f.copy(src, dst, map);
}

}  // namespace codec
}  // namespace ws
