#pragma once
// Reflection: every component and asset type registers its name, fields, methods and named
// routines. The scene loader, the scenario runner and the inspector reach the game only
// through this table.
//
//   class Lamp : public Component {
//     WS_TYPE(Lamp, Component)
//     float speed = 1;
//     void Toggle();
//   };
//   WS_REFLECT(Lamp, t) { t.field("speed", &Lamp::speed).method("Toggle", &Lamp::Toggle); }
//
// The class lives in a header that includes only reflected.h (WS_TYPE, WS_ENUM); the table
// lives in its .cpp, which includes this file and with it JSON.
#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/object.h"
#include "engine/core/reflected.h"
#include "engine/core/routine.h"

namespace ws {

class Component;
class GameObject;
class Asset;
class Collider;
struct Collision;

enum class FieldKind {
  Number,
  Integer,
  Bool,
  Text,
  Vector2,
  Vector3,
  Vector4,
  Quaternion,
  Color,
  Key,
  Enum,
  ObjectRef,
  ComponentRef,
  AssetRef,
  Struct,
  List,
  Event,
  Map
};

// A field value that could not be read; `pointer` is a JSON pointer relative to the value.
struct ReflectError : std::runtime_error {
  ReflectError(const std::string& reason, std::string where = "")
      : std::runtime_error(reason), pointer(std::move(where)) {}
  std::string pointer;
};

// How references inside a JSON value are found while it is read.
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  virtual GameObject* resolveObject(std::string_view path) = 0;
  virtual std::shared_ptr<Asset> resolveAsset(std::string_view name) = 0;
  // A field the engine reads but does not act on was given a value of its own.
  virtual void unsupported(const std::string& /*field*/, const char* /*why*/,
                           const Json& /*value*/) {}
};

// Maps originals to their copies while a template object is cloned.
struct CloneMap {
  std::unordered_map<const Object*, Object*> map;
  template <class T>
  T* remap(T* original) const {
    if (!original) return nullptr;
    auto it = map.find(original);
    return it == map.end() ? original : static_cast<T*>(it->second);
  }
};

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Number;
  // "float", "GameObject", a component, asset or struct type name. A function, because a
  // type may refer to itself and is not registered yet while its fields are declared.
  std::string (*typeNameOf)() = nullptr;
  std::string typeName() const { return typeNameOf ? typeNameOf() : std::string(); }
  // Enumerations: the member names, in order (the inspector offers them as a list).
  const std::vector<std::string>& (*enumNamesOf)() = nullptr;
  bool readOnly = false;
  // Read but not acted on: why. Setting it to a value of its own is said once.
  const char* unsupported = nullptr;
  // Numbers outside these are refused wherever the field is set from outside.
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  // `self` is the address of the containing object (a component's Object base, or a struct).
  std::function<Json(const void* self)> get;
  std::function<void(void* self, const Json& value, RefResolver* refs)> set;
  std::function<void(const void* src, void* dst, const CloneMap& map)> copy;
  // The object a reference field points at; for lists, element `index`.
  std::function<Object*(const void* self, int index)> referent;
  std::function<int(const void* self)> size;  // list length
};

struct MethodInfo {
  std::string name;
  int arity = 0;
  std::vector<FieldKind> argKinds;
  std::function<Json(void* self, const Json& args, RefResolver* refs)> invoke;
};

struct RoutineInfo {
  std::string name;
  std::function<Routine(void* self)> start;
};

struct TypeInfo {
  std::string name;
  // Where it was registered, so that a name taken twice can name both places.
  const char* file = "";
  int line = 0;
  const TypeInfo* base = nullptr;
  bool isComponent = false;
  bool isAsset = false;
  // The type itself, to tell it from an unreflected subclass that borrows its table.
  const std::type_info* exact = nullptr;
  // A component type that overrides a trigger or collision call: physics gathers contacts
  // only for objects with such a component.
  bool hearsContacts = false;
  // The per-frame calls a component type overrides; the engine leaves it out of the others'
  // passes.
  bool overridesFixedUpdate = true;
  bool overridesUpdate = true;
  bool overridesLateUpdate = true;
  std::function<std::unique_ptr<Object>()> create;  // null for abstract types
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<RoutineInfo> routines;

  const FieldInfo* findField(std::string_view field) const;
  // arity -1 takes the first of that name.
  const MethodInfo* findMethod(std::string_view method, int arity = -1) const;
  const RoutineInfo* findRoutine(std::string_view routine) const;
  bool isA(const TypeInfo& other) const;
  // Fields of the base types first.
  std::vector<const FieldInfo*> allFields() const;
};

struct StructInfo {
  std::string name;
  std::vector<FieldInfo> fields;
  const FieldInfo* findField(std::string_view field) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& instance();
  // A name registered twice is a build fault: it stops the program, naming both places.
  void add(TypeInfo* info);
  const TypeInfo* find(std::string_view name) const;
  const std::vector<TypeInfo*>& all() const { return types_; }
  std::unique_ptr<Object> create(std::string_view name) const;

 private:
  std::vector<TypeInfo*> types_;
};

// ---- value codecs ------------------------------------------------------------------------

std::string describeJson(const Json& value);  // "a string", "an array of 2" for messages

template <class T>
struct Codec;

template <class T>
concept HasCodec = requires {
  Codec<T>::kind;
};

}  // namespace ws

#include "engine/core/codecs.h"
#include "engine/core/setting_codec.h"

namespace ws {

// ---- builders ----------------------------------------------------------------------------

namespace detail {

template <class T>
using Bare = std::remove_cvref_t<T>;

// `owner` and the field's name are how the notice names it ("AnimatorTransition.duration").
inline void markUnsupported(FieldInfo& f, const std::string& owner, const char* why) {
  f.unsupported = why;
  f.set = [inner = std::move(f.set), get = f.get, field = owner + "." + f.name, why](
              void* self, const Json& v, RefResolver* refs) {
    const Json before = get(self);
    inner(self, v, refs);
    if (refs && get(self) != before) refs->unsupported(field, why, v);
  };
}

template <class Owner, class Cast, class M>
FieldInfo makeField(std::string name, M Owner::*member, Cast cast) {
  FieldInfo f;
  f.name = std::move(name);
  f.kind = Codec<M>::kind;
  f.typeNameOf = &Codec<M>::typeName;
  if constexpr (Codec<M>::kind == FieldKind::Enum) f.enumNamesOf = &Codec<M>::names;
  f.get = [member, cast](const void* self) {
    return Codec<M>::save(cast(const_cast<void*>(self))->*member);
  };
  f.set = [member, cast](void* self, const Json& v, RefResolver* refs) {
    Codec<M>::load(cast(self)->*member, v, refs);
  };
  f.copy = [member, cast](const void* src, void* dst, const CloneMap& map) {
    Codec<M>::copy(cast(const_cast<void*>(src))->*member, cast(dst)->*member, map);
  };
  f.referent = [member, cast](const void* self, int index) -> Object* {
    return Codec<M>::referent(cast(const_cast<void*>(self))->*member, index);
  };
  f.size = [member, cast](const void* self) {
    return Codec<M>::size(cast(const_cast<void*>(self))->*member);
  };
  return f;
}

// Getter and setter are member functions, or callables taking the owner first.
template <class Owner, class Cast, class Get, class Set>
FieldInfo makeProperty(std::string name, Get getter, Set setter, Cast cast) {
  using V = Bare<std::invoke_result_t<Get, Owner&>>;
  FieldInfo f;
  f.name = std::move(name);
  f.kind = Codec<V>::kind;
  f.typeNameOf = &Codec<V>::typeName;
  if constexpr (Codec<V>::kind == FieldKind::Enum) f.enumNamesOf = &Codec<V>::names;
  f.get = [getter, cast](const void* self) {
    return Codec<V>::save(std::invoke(getter, *cast(const_cast<void*>(self))));
  };
  if constexpr (std::is_same_v<Set, std::nullptr_t>) {
    f.readOnly = true;
    f.set = [n = f.name](void*, const Json&, RefResolver*) {
      throw ReflectError("field '" + n + "' is read-only");
    };
    f.copy = [](const void*, void*, const CloneMap&) {};
  } else {
    f.set = [getter, setter, cast](void* self, const Json& v, RefResolver* refs) {
      V value = std::invoke(getter, *cast(self));
      Codec<V>::load(value, v, refs);
      std::invoke(setter, *cast(self), value);
    };
    f.copy = [getter, setter, cast](const void* src, void* dst, const CloneMap& map) {
      V value = std::invoke(getter, *cast(dst));
      Codec<V>::copy(std::invoke(getter, *cast(const_cast<void*>(src))), value, map);
      std::invoke(setter, *cast(dst), value);
    };
  }
  f.referent = [getter, cast](const void* self, int index) -> Object* {
    return Codec<V>::referent(std::invoke(getter, *cast(const_cast<void*>(self))), index);
  };
  f.size = [getter, cast](const void* self) {
    return Codec<V>::size(std::invoke(getter, *cast(const_cast<void*>(self))));
  };
  return f;
}

template <class C, class R, class... A, std::size_t... I>
Json invokeWith(C* self, R (C::*fn)(A...), const Json& args, RefResolver* refs,
                std::index_sequence<I...>) {
  (void)args;
  (void)refs;
  std::tuple<Bare<A>...> values;
  (Codec<Bare<A>>::load(std::get<I>(values), args.at(I), refs), ...);
  if constexpr (std::is_void_v<R>) {
    (self->*fn)(std::get<I>(values)...);
    return Json();
  } else {
    return Codec<Bare<R>>::save((self->*fn)(std::get<I>(values)...));
  }
}

}  // namespace detail

template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M>
  TypeBuilder& field(std::string name, M C::*member) {
    info_.fields.push_back(detail::makeField<C>(std::move(name), member, &cast));
    return *this;
  }
  // A field read and written through the component's own accessors (clamps, notifications).
  template <class Get, class Set>
  TypeBuilder& property(std::string name, Get getter, Set setter) {
    info_.fields.push_back(detail::makeProperty<C>(std::move(name), getter, setter, &cast));
    return *this;
  }
  template <class Get>
  TypeBuilder& readOnly(std::string name, Get getter) {
    return property(std::move(name), getter, nullptr);
  }
  // A field of one element of a member array, under a name of its own: a group of fields
  // that repeats (four supports, four boom sections) is one struct in the code while each
  // member keeps its documented names ("supportFL", "supportFR").
  template <class S, std::size_t N, class M>
  TypeBuilder& field(std::string name, std::array<S, N> C::*parts, std::size_t index,
                     M S::*member) {
    if (index >= N) throw std::logic_error("field '" + name + "': element out of range");
    auto element = [parts, index](void* self) -> S* { return &(cast(self)->*parts)[index]; };
    info_.fields.push_back(detail::makeField<S>(std::move(name), member, element));
    return *this;
  }

  // The field declared last is read but not acted on, for the reason given.
  TypeBuilder& unsupported(const char* why) {
    detail::markUnsupported(info_.fields.back(), info_.name, why);
    return *this;
  }

  // Bounds the field declared last: sizes that allocate, counts that loop. `what` names the
  // value in the refusal ("a layer").
  TypeBuilder& range(double min, double max, const char* what = "") {
    FieldInfo& f = info_.fields.back();
    f.min = min;
    f.max = max;
    f.set = [inner = std::move(f.set), min, max, what](void* self, const Json& v,
                                                       RefResolver* refs) {
      codec::checkRange(v, min, max, what);
      inner(self, v, refs);
    };
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& method(std::string name, R (C::*fn)(A...)) {
    MethodInfo m;
    m.name = std::move(name);
    m.arity = sizeof...(A);
    m.argKinds = {Codec<detail::Bare<A>>::kind...};
    m.invoke = [fn, n = m.name](void* self, const Json& args, RefResolver* refs) -> Json {
      if (!args.is_array() || args.size() != sizeof...(A))
        throw ReflectError("method '" + n + "' takes " + std::to_string(sizeof...(A)) +
                           " argument(s), got " + describeJson(args));
      return detail::invokeWith(cast(self), fn, args, refs, std::index_sequence_for<A...>{});
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }

  TypeBuilder& routine(std::string name, Routine (C::*fn)()) {
    info_.routines.push_back({std::move(name), [fn](void* self) { return (cast(self)->*fn)(); }});
    return *this;
  }

  // A held control: `press` sets the flag, `release` clears it.
  TypeBuilder& hold(const std::string& press, const std::string& release, bool C::*flag) {
    addFlagMethod(press, flag, true);
    addFlagMethod(release, flag, false);
    return *this;
  }
  // The press half alone, for a control whose release does more than clear the flag.
  TypeBuilder& press(const std::string& press, bool C::*flag) {
    addFlagMethod(press, flag, true);
    return *this;
  }

 private:
  // `self` is the Object base of reflected objects; other types (Transform) are themselves.
  static C* cast(void* self) {
    if constexpr (std::is_base_of_v<Object, C>)
      return static_cast<C*>(static_cast<Object*>(self));
    else
      return static_cast<C*>(self);
  }
  void addFlagMethod(const std::string& name, bool C::*flag, bool value) {
    MethodInfo m;
    m.name = name;
    m.invoke = [flag, value](void* self, const Json&, RefResolver*) -> Json {
      cast(self)->*flag = value;
      return Json();
    };
    info_.methods.push_back(std::move(m));
  }
  TypeInfo& info_;
};

template <class S>
class StructBuilder {
 public:
  explicit StructBuilder(StructInfo& info) : info_(info) {}
  template <class M>
  StructBuilder& field(std::string name, M S::*member) {
    info_.fields.push_back(detail::makeField<S>(std::move(name), member, &cast));
    return *this;
  }
  // The field declared last is read but not acted on, for the reason given.
  StructBuilder& unsupported(const char* why) {
    detail::markUnsupported(info_.fields.back(), info_.name, why);
    return *this;
  }

 private:
  static S* cast(void* self) { return static_cast<S*>(self); }
  StructInfo& info_;
};

// True when T inherits Component's own empty call; a name declared anywhere between them,
// or an overload set, counts as T's own.
template <class T>
constexpr bool inheritsFixedUpdate = requires {
  requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
};
template <class T>
constexpr bool inheritsUpdate = requires {
  requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
};
template <class T>
constexpr bool inheritsLateUpdate = requires {
  requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
};

template <class T, class Base>
TypeInfo& registerType(const char* name, void (*reflect)(TypeBuilder<T>&), const char* file,
                       int line) {
  auto* info = new TypeInfo;  // lives for the whole process, like the registry
  info->name = name;
  info->file = file;
  info->line = line;
  if constexpr (requires { Base::staticType(); }) {
    // Type tests walk the tables instead of the classes: they must agree.
    static_assert(std::is_base_of_v<Base, T>, "a reflected base must be a base class");
    info->base = &Base::staticType();
  }
  info->isComponent = std::is_base_of_v<Component, T>;
  info->isAsset = std::is_base_of_v<Asset, T>;
  info->exact = &typeid(T);
  if constexpr (std::is_base_of_v<Component, T>)
    info->hearsContacts =
        !std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)> ||
        !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)> ||
        !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)> ||
        !std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)> ||
        !std::is_same_v<decltype(&T::OnCollisionExit), void (Component::*)(const Collision&)>;
  if constexpr (std::is_base_of_v<Component, T>) {
    info->overridesFixedUpdate = !inheritsFixedUpdate<T>;
    info->overridesUpdate = !inheritsUpdate<T>;
    info->overridesLateUpdate = !inheritsLateUpdate<T>;
  }
  if constexpr (std::is_base_of_v<Object, T> && !std::is_abstract_v<T> &&
                std::is_default_constructible_v<T>)
    info->create = [] { return std::unique_ptr<Object>(new T()); };
  TypeBuilder<T> builder(*info);
  if (reflect) reflect(builder);
  TypeRegistry::instance().add(info);
  return *info;
}

template <class T>
const TypeInfo& typeOf() {
  return T::staticType();
}

}  // namespace ws

// In the type's .cpp, inside its namespace: the reflection table of T.
#define WS_REFLECT(T, builder)                                                         \
  static void wsReflect_##T(::ws::TypeBuilder<T>& builder);                            \
  ::ws::TypeInfo& T::staticType() {                                                    \
    static ::ws::TypeInfo& info =                                                      \
        ::ws::registerType<T, T::ReflectBase>(#T, &wsReflect_##T, __FILE__, __LINE__); \
    return info;                                                                       \
  }                                                                                    \
  [[maybe_unused]] static const bool wsRegistered_##T = (T::staticType(), true);       \
  static void wsReflect_##T([[maybe_unused]] ::ws::TypeBuilder<T>& builder)

// In the struct's .cpp, inside its namespace: the field table of S.
#define WS_STRUCT(S, builder)                                \
  static void wsStruct_##S(::ws::StructBuilder<S>& builder); \
  const ::ws::StructInfo& wsStructInfo(const S*) {           \
    static const ::ws::StructInfo info = [] {                \
      ::ws::StructInfo i;                                    \
      i.name = #S;                                           \
      ::ws::StructBuilder<S> b(i);                           \
      wsStruct_##S(b);                                       \
      return i;                                              \
    }();                                                     \
    return info;                                             \
  }                                                          \
  static void wsStruct_##S(::ws::StructBuilder<S>& builder)
