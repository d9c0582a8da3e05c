#pragma once
#include <string>

namespace ws {

// Writes `bytes` as the whole file at `path`, making its folder first; false with the
// system's reason.
bool writeWholeFile(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace ws
