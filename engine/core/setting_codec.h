#pragma once
// How reflection reads and writes a Setting: kept out of setting.h, so a header that holds
// settings needs no JSON. reflection.h brings it to every reflection table.
#include "engine/core/setting.h"

namespace ws {

// Scenes, scenarios and the inspector see the plain value; a write goes through the setting.
template <class T, class Owner>
struct Codec<Setting<T, Owner>> {
  using S = Setting<T, Owner>;
  static constexpr FieldKind kind = Codec<T>::kind;
  static std::string typeName() { return Codec<T>::typeName(); }
  static const std::vector<std::string>& names() requires(Codec<T>::kind == FieldKind::Enum) {
    return Codec<T>::names();
  }
  static Json save(const S& s) { return Codec<T>::save(s.get()); }
  static void load(S& out, const Json& v, RefResolver* refs) {
    T value = out.get();
    Codec<T>::load(value, v, refs);
    out = value;
  }
  static void copy(const S& src, S& dst, const CloneMap& map) {
    T value = dst.get();
    Codec<T>::copy(src.get(), value, map);
    dst = value;
  }
  static Object* referent(const S& s, int index) { return Codec<T>::referent(s.get(), index); }
  static int size(const S& s) { return Codec<T>::size(s.get()); }
};

}  // namespace ws
