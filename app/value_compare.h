#pragma once
#include "engine/core/json.h"

namespace ws {

// Whether a value found matches the value a scenario expects: numbers within `tolerance`,
// arrays and objects element by element, everything else exactly.
bool valuesMatch(const Json& found, const Json& wanted, double tolerance);

}  // namespace ws
