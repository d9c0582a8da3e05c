#pragma once
#include <string>

#include "shape_kit.h"

namespace modelgen {

// Writes the model as one binary glTF 2.0 file: one mesh a node with parts, one primitive a
// part, metallic-roughness materials, the tree as built. False, with the reason, when the
// file cannot be written.
bool writeGlb(const Model& model, const std::string& path, std::string& error);

}  // namespace modelgen
