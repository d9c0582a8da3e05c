#pragma once
#include <optional>
#include <string>

#include "engine/core/json.h"

namespace ws {

// `text` rewritten so that it parses to `edited`: every value equal to what the text already
// says is copied as it was written, with its spacing, comments and key order; changed members
// are patched in place, removed ones dropped and new ones appended after their siblings.
// Nullopt when `text` is not JSON.
std::optional<std::string> patchJsonText(const std::string& text, const Json& edited);

// A value as the editor writes it: on one line, keys in the scene format's usual order,
// floats in their shortest form ("0.1", not "0.10000000149").
std::string formatJsonValue(const Json& value);

}  // namespace ws
