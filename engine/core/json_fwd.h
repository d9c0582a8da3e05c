#pragma once
// Names Json for a header that only passes it by reference or holds it behind a pointer, so
// that the header's readers need not parse the whole of JSON; the .cpp includes json.h.
#include <nlohmann/json_fwd.hpp>

namespace ws {
using Json = nlohmann::json;
}
