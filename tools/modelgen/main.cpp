// Writes the game's models as binary glTF files: modelgen OUTPUT_FOLDER [NAME...]
// Each file is read back with the game's own model reader before it counts as written.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>

#include "engine/scene/gltf_model.h"
#include "glb_writer.h"
#include "registry.h"

namespace {

// Scenes find a model's parts by path, so siblings need names of their own.
bool uniqueSiblingNames(const modelgen::Node& node, std::string& clash) {
  // A new set for each node, so a name may return elsewhere in the tree; only siblings clash.
  std::set<std::string> seen;
  for (const auto& c : node.children) {
    if (!seen.insert(c->name).second) {
      // Names the parent and the child, for the message in main; clash stays untouched when the
      // names are fine.
      clash = node.name + "/" + c->name;
      return false;
    }
    if (!uniqueSiblingNames(*c, clash)) return false;
  }
  return true;
}

int countNodes(const modelgen::Node& node) {
  int n = 1;
  for (const auto& c : node.children) n += countNodes(*c);
  return n;
}

// The same count for a tree that was read back, whose children are held by value; a leaf counts 1
// in both, so the totals can be compared.
int countNodes(const ws::ModelNode& node) {
  int n = 1;
  for (const auto& c : node.children) n += countNodes(c);
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [NAME...]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  // With no names given this is empty, which means every registered model.
  const std::set<std::string> only(argv + 2, argv + argc);
  std::error_code ec;
  // The error code is not looked at: a folder that could not be made shows up as a failed write
  // below.
  std::filesystem::create_directories(folder, ec);
  int failures = 0, written = 0;
  for (const modelgen::ModelEntry& entry : modelgen::registeredModels()) {
    if (!only.empty() && !only.count(entry.name)) continue;
    const modelgen::Model model = entry.build();
    const std::string path = (folder / (entry.name + ".glb")).string();
    // An entry name may itself contain a folder, which has to exist before the file is opened.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string error, clash;
    // Checked before writing, so a clash leaves the file at that path untouched.
    if (!uniqueSiblingNames(model.root(), clash)) {
      std::fprintf(stderr, "modelgen: %s: two nodes named %s\n", entry.name.c_str(), clash.c_str());
      ++failures;
      continue;
    }
    if (!modelgen::writeGlb(model, path, error)) {
      std::fprintf(stderr, "modelgen: %s\n", error.c_str());
      ++failures;
      continue;
    }
    // The null test must come first, as the later tests look into the model. A file that fails
    // here stays on disk but counts as a failure.
    const auto back = ws::loadGltfModel(path, error);
    if (!back || back->roots.size() != 1 ||
        countNodes(back->roots[0]) != countNodes(model.root())) {
      std::fprintf(stderr, "modelgen: %s does not read back: %s\n", path.c_str(),
                   back ? "the node tree differs" : error.c_str());
      ++failures;
      continue;
    }
    std::size_t triangles = 0;
    for (const auto& mesh : back->meshes) triangles += mesh->data.indices.size() / 3;
    std::printf("%-22s %3d nodes %6zu triangles\n", (entry.name + ".glb").c_str(),
                countNodes(model.root()), triangles);
    ++written;
  }
  // The loop above skips names that match nothing without a word, so a mistyped one is caught here
  // and fails the run, even if other models were written.
  for (const std::string& name : only) {
    bool known = false;
    for (const auto& e : modelgen::registeredModels()) known = known || e.name == name;
    if (!known) {
      std::fprintf(stderr, "modelgen: no model named %s\n", name.c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
