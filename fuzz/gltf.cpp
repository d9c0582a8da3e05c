// glTF decoding as scenes use it: the input is a .glb, or a .gltf when it begins with '{'.
#include "engine/scene/gltf_model.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const bool text = size > 0 && data[0] == '{';
  const std::string file =
      ws::fuzz::writeScratch(text ? "model.gltf" : "model.glb", ws::fuzz::text(data, size));
  std::string error;
  ws::loadGltfModel(file, error);
  return 0;
}
