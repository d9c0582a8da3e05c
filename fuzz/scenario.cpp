// Scenario files: parsed and checked; a bad one is a ScenarioError with its pointer.
#include "app/scenario_steps.h"
#include "engine/scene/json_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto doc = ws::parseJsonText(ws::fuzz::text(data, size), "fuzz.scenario.json", error);
  if (!doc) return 0;
  try {
    ws::parseScenario(*doc, "fuzz.scenario.json");
  } catch (const ws::ScenarioError&) {
  }
  return 0;
}
