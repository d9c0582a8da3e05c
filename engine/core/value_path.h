#pragma once
// The one reader of value paths, shared by scene overrides, scenarios and the inspector:
//   PATH.PROPERTY                   a property of the object at PATH (the last dot splits)
//   PATH#TYPE.FIELD[i][j].SUB       a field of the object's first TYPE component, through
//   PATH#TYPE[n].FIELD              list elements (of lists of lists too), references, structs
//                                   and maps; [n] picks
//                                   the n-th component of that type (from 0)
//   PATH#TYPE                       the component itself (a reference), when allowed
// Anything else is refused with the reason; nothing is guessed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

struct PathStep {
  std::string name;
  std::vector<int> indices;  // [i][j]...: a list element, and an element of that, in order

  bool indexed() const { return !indices.empty(); }
};

struct ValuePath {
  std::string object;  // the object's path
  std::string type;    // the component type; empty for PATH.PROPERTY
  int typeIndex = 0;
  std::vector<PathStep> steps;  // the property, or the field and what follows it

  bool onComponent() const { return !type.empty(); }
};

enum class PathShape {
  Value,      // PATH.PROPERTY or PATH#TYPE.FIELD...
  Component,  // PATH#TYPE, nothing after it
};

// The parsed path, or nullopt with what is wrong (the path quoted).
std::optional<ValuePath> parseValuePath(std::string_view text, std::string& error,
                                        PathShape shape = PathShape::Value);

// "FIELD[i][j]": the name and the indexes, strictly (no sign, digits only, within an int).
std::optional<PathStep> parsePathStep(std::string_view text, std::string& error);

}  // namespace ws
