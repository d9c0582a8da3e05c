#pragma once
// Shared by the harnesses: a scratch folder of this process for files an input becomes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace ws::fuzz {

inline const std::filesystem::path& scratch() {
  static const std::filesystem::path dir = [] {
    const auto d =
        std::filesystem::temp_directory_path() / ("ws-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d / "prefabs");
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(scratch(), ec);
    });
    return d;
  }();
  return dir;
}

inline std::string writeScratch(const std::string& name, const std::string& bytes) {
  const auto path = scratch() / name;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path.string();
}

inline std::string text(const uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Splits an input at its first "\n---\n": the part before and the part after (maybe empty).
inline std::pair<std::string, std::string> split(const std::string& input) {
  const auto at = input.find("\n---\n");
  if (at == std::string::npos) return {input, {}};
  return {input.substr(0, at), input.substr(at + 5)};
}

}  // namespace ws::fuzz
