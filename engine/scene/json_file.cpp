#include "engine/scene/json_file.h"

#include <fstream>
#include <sstream>

namespace ws {

namespace {

// nlohmann's message carries its own prefix; keep only the reason after the position.
std::string parseReason(const std::string& what) {
  const auto column = what.find("column ");
  if (column != std::string::npos) {
    const auto colon = what.find(": ", column);
    if (colon != std::string::npos) return what.substr(colon + 2);
  }
  const auto bracket = what.find("] ");
  return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

}  // namespace

std::optional<Json> readJsonFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  try {
    return Json::parse(text, nullptr, true, true);
  } catch (const Json::parse_error& e) {
    // Count lines up to the failing byte ourselves, so the position is the same on every
    // library version.
    const std::size_t end = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
    int line = 1, column = 1;
    for (std::size_t i = 0; i < end; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    error = path + " at line " + std::to_string(line) + ", column " + std::to_string(column) +
            ": bad JSON: " + parseReason(e.what());
    return std::nullopt;
  }
}

std::string locatedError(const std::string& file, const std::string& pointer,
                         const std::string& reason) {
  return file + " at " + (pointer.empty() ? std::string("/") : pointer) + ": " + reason;
}

std::string childPointer(const std::string& pointer, const std::string& key) {
  std::string escaped;
  for (char c : key) {
    if (c == '~')
      escaped += "~0";
    else if (c == '/')
      escaped += "~1";
    else
      escaped += c;
  }
  return pointer + "/" + escaped;
}

std::string childPointer(const std::string& pointer, std::size_t index) {
  return pointer + "/" + std::to_string(index);
}

}  // namespace ws
