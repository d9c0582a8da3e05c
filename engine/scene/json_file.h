#pragma once
#include <optional>
#include <string>

#include "engine/core/json.h"

namespace ws {

// Reads a JSON file (comments allowed). On failure `error` names the file and, for a syntax
// error, the line and column.
std::optional<Json> readJsonFile(const std::string& path, std::string& error);

// "FILE at POINTER: REASON", the one shape of every scene and scenario error.
std::string locatedError(const std::string& file, const std::string& pointer,
                         const std::string& reason);

// `pointer` extended by one object key or array index, escaped as JSON pointers want.
std::string childPointer(const std::string& pointer, const std::string& key);
std::string childPointer(const std::string& pointer, std::size_t index);

}  // namespace ws
