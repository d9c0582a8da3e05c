// Value paths read and written on a small scene: the input is a path, and after a "\n---\n"
// line a JSON value to write to it.
#include "app/value_paths.h"

#include "engine/core/engine.h"
#include "engine/scene/json_file.h"
#include "engine/scene/scene_files.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Root", "tag": "Player", "components": [
     {"type": "RigidBody", "mass": 2}, {"type": "BoxCollider"}, {"type": "Text", "text": "a"}],
   "children": [{"name": "Child", "components": [{"type": "Slider", "value": 0.5}]}]},
  {"name": "Cam", "components": [{"type": "Camera"}, {"type": "ParticleSystem"}]}]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string file = ws::fuzz::writeScratch("paths.json", kScene);
  const auto [path, value] = ws::fuzz::split(ws::fuzz::text(data, size));
  ws::Engine engine;
  engine.headless = true;
  engine.log().setEcho(false);
  ws::SceneFiles::install(engine, ws::fuzz::scratch().string());
  std::string error;
  if (!engine.loadSceneNow(file, error)) __builtin_trap();  // the fixed scene always loads
  ws::ValuePaths paths(engine);
  paths.read(path, error);
  if (const auto v = ws::parseJsonText(value, "value", error)) paths.write(path, *v, error);
  paths.read(path, error);
  return 0;
}
