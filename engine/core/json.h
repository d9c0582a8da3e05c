#pragma once
#include <nlohmann/json.hpp>

namespace ws {
using Json = nlohmann::json;
}
