#pragma once
#include <string_view>

#include "engine/core/json.h"

namespace ws {

// Whether a value found matches the value a scenario expects: numbers within `tolerance`,
// arrays and objects element by element, everything else exactly. Angles in degrees are
// compared the short way round, so that 359.99 is 0.01 from 0.
bool valuesMatch(const Json& found, const Json& wanted, double tolerance, bool angles = false);

// Whether the value at `path` is Euler angles in degrees (eulerAngles, localEulerAngles).
bool isAnglePath(std::string_view path);

// Numbers that came from floats written with the float's shortest text (35.2, not
// 35.20000076293945), so results and messages read as the game shows them.
Json shortFloats(Json value);

}  // namespace ws
