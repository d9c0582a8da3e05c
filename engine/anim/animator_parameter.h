#pragma once
#include <string>

#include "engine/core/json_fwd.h"

namespace ws {

// One named controller value. Its kind comes from the JSON literal that declares it:
// 0.5 is a float, 2 an int, true a bool, {"trigger": false} a trigger (a bool that a
// transition using it clears).
struct AnimatorParameter {
  enum class Kind { Float, Int, Bool, Trigger };
  Kind kind = Kind::Float;
  float f = 0;
  int i = 0;
  bool b = false;

  // False with the reason when `literal` is none of the four forms.
  static bool declare(const Json& literal, AnimatorParameter& out, std::string& error);
  // Takes a new value of this kind: any number for a float, a whole number for an int, a
  // boolean for a bool or a trigger. False with the reason, leaving the value as it was.
  bool assign(const Json& value, std::string& error);
  Json save() const;
  float number() const { return kind == Kind::Float ? f : kind == Kind::Int ? float(i) : b; }
  static const char* kindName(Kind kind);
};

}  // namespace ws
