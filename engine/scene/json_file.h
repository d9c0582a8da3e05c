#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/json.h"

namespace ws {

// Bounds of every JSON file the game reads (scenes, prefabs, scenarios): a hostile file is
// refused before it can exhaust the stack or memory.
constexpr std::size_t kMaxJsonFileBytes = 64u << 20;
constexpr int kMaxJsonDepth = 128;

// Reads a JSON file (comments allowed). On failure `error` names the file and, for a syntax
// error, a nesting too deep or a number too large, the line and column.
std::optional<Json> readJsonFile(const std::string& path, std::string& error);
// The same checks on text already in memory; `file` names it in messages.
std::optional<Json> parseJsonText(const std::string& text, const std::string& file,
                                  std::string& error);

// "FILE at POINTER: REASON", the one shape of every scene and scenario error.
std::string locatedError(const std::string& file, const std::string& pointer,
                         const std::string& reason);

// `pointer` extended by one object key or array index, escaped as JSON pointers want.
std::string childPointer(const std::string& pointer, const std::string& key);
std::string childPointer(const std::string& pointer, std::size_t index);

}  // namespace ws
