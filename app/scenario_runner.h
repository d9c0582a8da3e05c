#pragma once
#include <string>

namespace ws {

class Engine;

struct ScenarioOptions {
  std::string file;       // the scenario
  std::string outFile;    // --out: the result file, none when empty
  std::string saveDir;    // the store's folder: --save-dir, or a fresh temporary one
  std::string assetsDir;  // where scenes/, prefabs/ and the scenes' files live
  bool quiet = false;     // no summary line (the demo prints its own)
};

// Runs a scenario headless in `engine` and returns the exit status: 0 when every expect
// held, 1 when one failed, 2 when the scenario or a scene could not be loaded.
int runScenario(Engine& engine, const ScenarioOptions& options);

}  // namespace ws
