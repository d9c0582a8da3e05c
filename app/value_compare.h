#pragma once
#include "engine/core/json.h"

namespace ws {

// Whether a value found matches the value a scenario expects: numbers within `tolerance`,
// arrays and objects element by element, everything else exactly.
bool valuesMatch(const Json& found, const Json& wanted, double tolerance);

// Numbers that came from floats written with the float's shortest text (35.2, not
// 35.20000076293945), so results and messages read as the game shows them.
Json shortFloats(Json value);

}  // namespace ws
