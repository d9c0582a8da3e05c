// Scene and prefab loading: the input is a scene file, and after a "\n---\n" line the
// prefab "p" it may place ({"prefab": "p"}). Every outcome is a load or a located error.
#include "engine/core/engine.h"
#include "engine/scene/scene_files.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto [scene, prefab] = ws::fuzz::split(ws::fuzz::text(data, size));
  const std::string file = ws::fuzz::writeScratch("scene.json", scene);
  ws::fuzz::writeScratch("prefabs/p.json", prefab);
  ws::Engine engine;
  engine.headless = true;
  engine.log().setEcho(false);
  ws::SceneFiles::install(engine, ws::fuzz::scratch().string());
  std::string error;
  if (engine.loadSceneNow(file, error)) engine.runFrame(0.02f);
  return 0;
}
