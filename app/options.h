#pragma once
#include <optional>
#include <string>

namespace ws {

struct AppOptions {
  bool headless = false;
  bool demo = false;
  bool help = false;
  bool verbose = false;
  bool gles = false;
  std::string scenario;
  std::string outFile;
  std::string saveDir;
  std::string recordFile;
};

// The option list, with where the saved store lives on this machine.
std::string usage();

// The options, or nullopt with the reason.
std::optional<AppOptions> parseOptions(int argc, char** argv, std::string& error);

}  // namespace ws
