/*
 * Gives the reflection code one way to handle a field of each supported type. The field's C++ type
 * picks a Codec at compile time, which names the type and its kind, saves it to JSON, loads it
 * back and copies it into a clone. Lists pass the work on to their element's codec, so nested
 * types need no code of their own. Loading takes a RefResolver to find the objects and assets
 * named in the JSON, and copying takes a CloneMap so that references can be redirected. The
 * primary Codec template and types such as FieldKind must be declared before this is included.
 */
#pragma once
// JSON codecs of every field kind. Included by reflection.h; not used on its own.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/keycode.h"
#include "engine/core/math.h"

namespace ws {

class GameObject;
class Component;
class Asset;
struct TypeInfo;
struct StructInfo;

namespace codec {
double number(const Json& v);
// A number that fits a float: beyond its range, or too small to be told from 0, is refused.
float real(const Json& v);
int integer(const Json& v);
// Refuses a number outside min..max; other values are left to the field's own codec.
void checkRange(const Json& v, double min, double max, const char* what = "");
bool boolean(const Json& v);
std::string text(const Json& v);
// The vector, quaternion and colour codecs index the result up to minCount without a check of
// their own, so it must never hold fewer numbers.
std::vector<float> floats(const Json& v, std::size_t minCount, std::size_t maxCount);
Json saveFloats(const float* values, int count);
KeyCode key(const Json& v);
int enumIndex(const Json& v, const std::vector<std::string>& names);
Json saveObject(const GameObject* object);
GameObject* loadObject(const Json& v, RefResolver* refs);
Json saveComponent(const Component* component);
// The reference codec casts the result to its own type with static_cast, so a component that is
// not a wanted must never be returned.
Component* loadComponent(const Json& v, RefResolver* refs, const TypeInfo& wanted);
Json saveAsset(const Asset* asset);
std::shared_ptr<Asset> loadAsset(const Json& v, RefResolver* refs);
// StructInfo is incomplete here; its name is read where it is complete.
const std::string& structName(const StructInfo& info);
// The struct functions work on untyped memory: self, src and dst must point at the very type that
// info describes. Codec<S> keeps to this by taking both from S.
Json saveStruct(const StructInfo& info, const void* self);
void loadStruct(const StructInfo& info, void* self, const Json& v, RefResolver* refs);
void copyStruct(const StructInfo& info, const void* src, void* dst, const CloneMap& map);
}  // namespace codec

// Plain values: copied as they are, refer to nothing.
template <class T>
struct PlainCodec {
  static void copy(const T& src, T& dst, const CloneMap&) { dst = src; }
  // The object a value points at, or null. The index picks an element of a list and means nothing
  // to other kinds.
  static Object* referent(const T&, int) { return nullptr; }
  // The number of elements in a list; 0 for everything that is not one.
  static int size(const T&) { return 0; }
};

template <>
struct Codec<float> : PlainCodec<float> {
  static constexpr FieldKind kind = FieldKind::Number;
  static std::string typeName() { return "float"; }
  static Json save(float v) { return v; }
  static void load(float& out, const Json& v, RefResolver*) { out = codec::real(v); }
};
// Has the same kind and type name as a float field. The difference is in loading, which goes
// through codec::number and not codec::real.
template <>
struct Codec<double> : PlainCodec<double> {
  static constexpr FieldKind kind = FieldKind::Number;
  static std::string typeName() { return "float"; }
  static Json save(double v) { return v; }
  static void load(double& out, const Json& v, RefResolver*) { out = codec::number(v); }
};
template <>
struct Codec<int> : PlainCodec<int> {
  static constexpr FieldKind kind = FieldKind::Integer;
  static std::string typeName() { return "int"; }
  static Json save(int v) { return v; }
  static void load(int& out, const Json& v, RefResolver*) { out = codec::integer(v); }
};
template <>
struct Codec<bool> : PlainCodec<bool> {
  static constexpr FieldKind kind = FieldKind::Bool;
  static std::string typeName() { return "bool"; }
  static Json save(bool v) { return v; }
  static void load(bool& out, const Json& v, RefResolver*) { out = codec::boolean(v); }
};
template <>
struct Codec<std::string> : PlainCodec<std::string> {
  static constexpr FieldKind kind = FieldKind::Text;
  static std::string typeName() { return "string"; }
  static Json save(const std::string& v) { return v; }
  static void load(std::string& out, const Json& v, RefResolver*) { out = codec::text(v); }
};
template <>
struct Codec<KeyCode> : PlainCodec<KeyCode> {
  static constexpr FieldKind kind = FieldKind::Key;
  static std::string typeName() { return "key"; }
  // Written by name, so a saved scene does not depend on the numbers behind the enum.
  static Json save(KeyCode v) { return std::string(keyName(v)); }
  static void load(KeyCode& out, const Json& v, RefResolver*) { out = codec::key(v); }
};
// Takes JSON of whatever shape as it is and checks nothing. A reference written inside it stays
// plain data and is not resolved.
template <>
struct Codec<Json> : PlainCodec<Json> {
  static constexpr FieldKind kind = FieldKind::Map;
  static std::string typeName() { return "json"; }
  static Json save(const Json& v) { return v; }
  static void load(Json& out, const Json& v, RefResolver*) { out = v; }
};

template <int N, class V, FieldKind K>
struct VectorCodec : PlainCodec<V> {
  static constexpr FieldKind kind = K;
  static std::string typeName() { return "vector" + std::to_string(N); }
  // Passes the address of the first component, so V must hold its N floats one after another.
  static Json save(const V& v) { return codec::saveFloats(&v[0], N); }
  static void load(V& out, const Json& v, RefResolver*) {
    // N is both the least and the most, so a Vec3 takes exactly three numbers.
    const auto f = codec::floats(v, N, N);
    for (int i = 0; i < N; ++i) out[i] = f[i];
  }
};
template <>
struct Codec<Vec2> : VectorCodec<2, Vec2, FieldKind::Vector2> {};
template <>
struct Codec<Vec3> : VectorCodec<3, Vec3, FieldKind::Vector3> {};
template <>
struct Codec<Vec4> : VectorCodec<4, Vec4, FieldKind::Vector4> {};

// Quaternions are written [x, y, z, w]; three numbers read as Euler angles.
template <>
struct Codec<Quat> : PlainCodec<Quat> {
  static constexpr FieldKind kind = FieldKind::Quaternion;
  static std::string typeName() { return "quaternion"; }
  // Written member by member, so the order in the file does not depend on how Quat is laid out in
  // memory.
  static Json save(const Quat& q) { return Json::array({q.x, q.y, q.z, q.w}); }
  static void load(Quat& out, const Json& v, RefResolver*) {
    const auto f = codec::floats(v, 3, 4);
    // [0, 90, 0] goes through fromEuler, while four numbers are taken as the quaternion itself.
    // Saving writes four, so angles typed by hand do not survive a load and save.
    out = f.size() == 3 ? fromEuler(Vec3(f[0], f[1], f[2])) : makeQuat(f[0], f[1], f[2], f[3]);
  }
};

// Colours are [r, g, b] or [r, g, b, a], each 0..1.
template <>
struct Codec<Color> : PlainCodec<Color> {
  static constexpr FieldKind kind = FieldKind::Color;
  static std::string typeName() { return "color"; }
  static Json save(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
  static void load(Color& out, const Json& v, RefResolver*) {
    const auto f = codec::floats(v, 3, 4);
    // A missing alpha means opaque: [1, 0.5, 0] loads as {1, 0.5, 0, 1} and is saved with all four
    // numbers.
    out = Color{f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
  }
};

// An enum qualifies when some wsEnumNames takes a pointer to it. The pointer only selects the
// overload and is null in the calls below, so that function must not read through it.
template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires(const E* e) {
  wsEnumNames(e);
};

template <ReflectedEnum E>
struct Codec<E> : PlainCodec<E> {
  static constexpr FieldKind kind = FieldKind::Enum;
  static std::string typeName() { return "enum"; }
  static const std::vector<std::string>& names() {
    return wsEnumNames(static_cast<const E*>(nullptr));
  }
  static Json save(E v) {
    const auto& names = wsEnumNames(static_cast<const E*>(nullptr));
    const int i = static_cast<int>(v);
    // The value is used as an index, so the names must be listed in the order of the values, from
    // 0 without gaps. With two names, 1 saves the second name, while 5 has none and is saved as
    // the number 5.
    return i >= 0 && i < static_cast<int>(names.size()) ? Json(names[i]) : Json(i);
  }
  static void load(E& out, const Json& v, RefResolver*) {
    out = static_cast<E>(codec::enumIndex(v, wsEnumNames(static_cast<const E*>(nullptr))));
  }
};

// Works like ReflectedEnum: the class needs a wsStructInfo overload, which is called with a null
// pointer.
template <class S>
concept ReflectedStruct = std::is_class_v<S> && requires(const S* s) {
  wsStructInfo(s);
};

template <ReflectedStruct S>
struct Codec<S> {
  static constexpr FieldKind kind = FieldKind::Struct;
  static const StructInfo& info() { return wsStructInfo(static_cast<const S*>(nullptr)); }
  static std::string typeName() { return codec::structName(info()); }
  static Json save(const S& v) { return codec::saveStruct(info(), &v); }
  static void load(S& out, const Json& v, RefResolver* refs) {
    codec::loadStruct(info(), &out, v, refs);
  }
  // Hides the plain assignment of PlainCodec. The clone map has to reach the struct's fields, or
  // references among them would keep pointing at the originals.
  static void copy(const S& src, S& dst, const CloneMap& map) {
    codec::copyStruct(info(), &src, &dst, map);
  }
  // A struct reports no referent even if some of its fields are references.
  static Object* referent(const S&, int) { return nullptr; }
  static int size(const S&) { return 0; }
};

// An object or component reference: {"ref": PATH} or {"ref": PATH, "component": TYPE}.
template <class T>
struct Codec<Ref<T>> {
  static constexpr bool isObject = std::is_same_v<T, GameObject>;
  static constexpr FieldKind kind = isObject ? FieldKind::ObjectRef : FieldKind::ComponentRef;
  static std::string typeName() {
    if constexpr (isObject)
      return "GameObject";
    else
      return T::staticType().name;
  }
  static Json save(const Ref<T>& r) {
    if constexpr (isObject)
      return codec::saveObject(r.get());
    else
      return codec::saveComponent(r.get());
  }
  static void load(Ref<T>& out, const Json& v, RefResolver* refs) {
    if constexpr (isObject)
      out.reset(codec::loadObject(v, refs));
    else
      out.reset(static_cast<T*>(codec::loadComponent(v, refs, T::staticType())));
  }
  static void copy(const Ref<T>& src, Ref<T>& dst, const CloneMap& map) {
    // The map may exchange the target, so a cloned object can refer to its own copies and not to
    // the originals.
    dst.reset(map.remap(src.get()));
  }
  static Object* referent(const Ref<T>& r, int) { return r.get(); }
  static int size(const Ref<T>&) { return 0; }
};

// An asset: {"asset": NAME}.
template <class T>
struct Codec<std::shared_ptr<T>> {
  static constexpr FieldKind kind = FieldKind::AssetRef;
  static std::string typeName() { return T::staticType().name; }
  static Json save(const std::shared_ptr<T>& a) { return codec::saveAsset(a.get()); }
  static void load(std::shared_ptr<T>& out, const Json& v, RefResolver* refs) {
    if (v.is_null()) {
      out.reset();
      return;
    }
    auto asset = codec::loadAsset(v, refs);
    auto typed = std::dynamic_pointer_cast<T>(asset);
    // A null asset passes through as null; only one that exists and has another type is refused.
    // The throw comes before the assignment, so the field keeps its old value.
    if (asset && !typed) throw ReflectError("asset is not a " + T::staticType().name);
    out = std::move(typed);
  }
  // Assets are shared and not cloned: the copy points at the same one, so a change to it shows in
  // both.
  static void copy(const std::shared_ptr<T>& src, std::shared_ptr<T>& dst, const CloneMap&) {
    dst = src;
  }
  static Object* referent(const std::shared_ptr<T>& a, int) { return a.get(); }
  static int size(const std::shared_ptr<T>&) { return 0; }
};

template <class T>
struct Codec<std::vector<T>> {
  static constexpr FieldKind kind = FieldKind::List;
  // Built from the element's name, so a list of Vec3 is called list<vector3>.
  static std::string typeName() { return "list<" + Codec<T>::typeName() + ">"; }
  static Json save(const std::vector<T>& list) {
    Json out = Json::array();
    for (const auto& e : list) out.push_back(Codec<T>::save(e));
    return out;
  }
  static void load(std::vector<T>& out, const Json& v, RefResolver* refs) {
    if (!v.is_array()) throw ReflectError("expected an array, got " + describeJson(v));
    // Filled on the side and moved in at the end, so an element that fails leaves the field's old
    // list untouched.
    std::vector<T> result(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      try {
        Codec<T>::load(result[i], v[i], refs);
      } catch (ReflectError& e) {
        // Each level puts its index in front as the error travels outwards. A failure at element 2
        // of an inner list, itself element 1 of the outer one, becomes "/2" and then "/1/2". The
        // error is caught by reference, so the rethrow carries the longer path.
        e.pointer = "/" + std::to_string(i) + e.pointer;
        throw;
      }
    }
    out = std::move(result);
  }
  static void copy(const std::vector<T>& src, std::vector<T>& dst, const CloneMap& map) {
    // Brings dst to the same length first, so surplus elements are dropped and the rest are
    // overwritten in place.
    dst.resize(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) Codec<T>::copy(src[i], dst[i], map);
  }
  static Object* referent(const std::vector<T>& list, int index) {
    // An index outside the list gives null, so callers need not check it against size().
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    // The element gets -1 because no index is left for it; a list within a list therefore answers
    // null.
    return Codec<T>::referent(list[index], -1);
  }
  static int size(const std::vector<T>& list) { return static_cast<int>(list.size()); }
};

}  // namespace ws
