#include "engine/anim/animator_parameter.h"

#include <cmath>

#include "engine/core/reflection.h"

namespace ws {

bool AnimatorParameter::declare(const Json& literal, AnimatorParameter& out, std::string& error) {
  AnimatorParameter p;
  if (literal.is_boolean()) {
    p.kind = Kind::Bool;
  } else if (literal.is_number_integer()) {
    p.kind = Kind::Int;
  } else if (literal.is_number()) {
    p.kind = Kind::Float;
  } else if (literal.is_object() && literal.size() == 1 && literal.contains("trigger") &&
             literal["trigger"].is_boolean()) {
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
      if (!value.is_number()) break;
      f = value.get<float>();
      return true;
    case Kind::Int:
      if (value.is_number_integer()) {
        i = value.get<int>();
        return true;
      }
      // 2.0 is still a whole number; 2.5 is not.
      if (value.is_number_float() && std::trunc(value.get<double>()) == value.get<double>() &&
          std::abs(value.get<double>()) < 2e9) {
        i = int(value.get<double>());
        return true;
      }
      break;
    case Kind::Bool:
    case Kind::Trigger:
      if (!value.is_boolean()) break;
      b = value.get<bool>();
      return true;
  }
  error = std::string("the ") + kindName(kind) + " parameter cannot take " + describeJson(value);
  return false;
}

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
