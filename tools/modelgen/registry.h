#pragma once
#include <string>
#include <vector>

#include "shape_kit.h"

namespace modelgen {

// A machine's model: its name is the file's, assets/models/<name>.glb.
struct ModelEntry {
  std::string name;
  Model (*build)();
};

// Every registered model, sorted by name.
std::vector<ModelEntry> registeredModels();

// Registers a model from a static initialiser in models/<machine>.cpp:
//   static const modelgen::Registration registration("skid_loader", &buildSkidLoader);
struct Registration {
  Registration(const char* name, Model (*build)());
};

}  // namespace modelgen
