#pragma once
// What a reflected type's header needs: the markers that make a class, a struct or an
// enumeration reflected, without the tables behind them (reflection.h, which brings JSON, is
// for the .cpp that writes the table with WS_REFLECT or WS_STRUCT).
#include <string>
#include <vector>

namespace ws {

struct TypeInfo;
struct StructInfo;
struct CloneMap;

// "a, b, c" -> {"a", "b", "c"}: the member names of a WS_ENUM.
std::vector<std::string> splitEnumNames(const char* list);

}  // namespace ws

// Inside a class body: makes the type reflected, with BASE as its reflected base.
#define WS_TYPE(T, BASE)                                                         \
 public:                                                                         \
  using ReflectBase = BASE;                                                      \
  static ::ws::TypeInfo& staticType();                                           \
  const ::ws::TypeInfo* reflectedType() const override { return &staticType(); } \
                                                                                 \
 public:

// After a struct, in its header: declares its field table.
#define WS_STRUCT_DECL(S) const ::ws::StructInfo& wsStructInfo(const S*);

// Declares an enumeration whose members scenes name as text; members count from 0.
#define WS_ENUM(E, ...)                                                               \
  enum class E { __VA_ARGS__ };                                                       \
  inline const std::vector<std::string>& wsEnumNames(const E*) {                      \
    static const std::vector<std::string> names = ::ws::splitEnumNames(#__VA_ARGS__); \
    return names;                                                                     \
  }
