#pragma once
#include <optional>
#include <string>

namespace ws {

struct AppOptions {
  bool headless = false;
  bool demo = false;
  bool help = false;
  std::string scenario;
  std::string outFile;
  std::string saveDir;
  std::string recordFile;
};

extern const char* const kUsage;

// The options, or nullopt with the reason.
std::optional<AppOptions> parseOptions(int argc, char** argv, std::string& error);

}  // namespace ws
