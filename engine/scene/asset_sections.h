#pragma once
#include <string>
#include <string_view>

namespace ws {

// The reflected asset type a scene's "assets" section holds ("materials" -> "Material"), or
// an empty text for a section the format does not know.
std::string_view assetTypeOfSection(std::string_view section);

}  // namespace ws
