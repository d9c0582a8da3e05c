/*
 * Turns JSON literals into typed parameter values and back. The literal's form fixes the kind in
 * declare, which hands plain values to assign; later writes go through assign too, and it never
 * changes the kind.
 */
#include "engine/anim/animator_parameter.h"

#include <cmath>

#include "engine/core/reflection.h"

namespace ws {

// Fills a local value and copies it to out only on success, so a refused literal leaves out
// untouched.
bool AnimatorParameter::declare(const Json& literal, AnimatorParameter& out, std::string& error) {
  AnimatorParameter p;
  if (literal.is_boolean()) {
    // Integers are tested before numbers in general, since an integer also counts as a number: 2
    // becomes an Int, 0.5 a Float.
    p.kind = Kind::Bool;
  } else if (literal.is_number_integer()) {
    p.kind = Kind::Int;
  } else if (literal.is_number()) {
    p.kind = Kind::Float;
  } else if (literal.is_object() && literal.size() == 1 && literal.contains("trigger") &&
             literal["trigger"].is_boolean()) {
    // The flag is unpacked here because assign takes a bare boolean for a trigger and would refuse
    // the wrapping object.
    p.kind = Kind::Trigger;
    p.b = literal["trigger"].get<bool>();
    out = p;
    return true;
  } else {
    error = "expected a float, an int, a bool or {\"trigger\": BOOL}, got " + describeJson(literal);
    return false;
  }
  if (!p.assign(literal, error)) return false;
  out = p;
  return true;
}

bool AnimatorParameter::assign(const Json& value, std::string& error) {
  switch (kind) {
    case Kind::Float:
    case Kind::Int:
      // 2.0 is still a whole number for an integer; 2.5 is not.
      try {
        if (kind == Kind::Float)
          f = codec::real(value);
        else
          i = codec::integer(value);
        return true;
      } catch (const ReflectError& e) {
        // A number that does not fit, such as 2.5 for an int, keeps the codec's own reason; a
        // non-number leaves the switch for the shared message below.
        if (!value.is_number()) break;
        error = e.what();
        return false;
      }
    case Kind::Bool:
    case Kind::Trigger:
      if (!value.is_boolean()) break;
      b = value.get<bool>();
      return true;
  }
  error = std::string("the ") + kindName(kind) + " parameter cannot take " + describeJson(value);
  return false;
}

// A trigger is saved as a bare boolean, the form assign accepts, not the object form that declares
// one.
Json AnimatorParameter::save() const {
  switch (kind) {
    case Kind::Float:
      return f;
    case Kind::Int:
      return i;
    case Kind::Bool:
    case Kind::Trigger:
      return b;
  }
  return Json();
}

const char* AnimatorParameter::kindName(Kind kind) {
  switch (kind) {
    case Kind::Float:
      return "float";
    case Kind::Int:
      return "int";
    case Kind::Bool:
      return "bool";
    case Kind::Trigger:
      return "trigger";
  }
  return "";
}

}  // namespace ws
