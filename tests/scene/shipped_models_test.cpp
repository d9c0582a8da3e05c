// Every model the game ships is glTF 2.0 that a generic reader takes and our reader agrees
// with: what a viewer needs (accessor bounds, buffer views inside their buffer, triangles)
// and what scenes need (siblings with names of their own).
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <filesystem>
#include <functional>
#include <set>

#include "engine/scene/gltf_model.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> shippedModels() {
  std::vector<fs::path> files;
  for (const auto& e :
       fs::recursive_directory_iterator(fs::path(WORKSITE_SOURCE_DIR) / "assets/models"))
    if (e.path().extension() == ".glb") files.push_back(e.path());
  return files;
}

void expectUniqueSiblings(const ModelNode& node) {
  std::set<std::string> names;
  for (const ModelNode& c : node.children) {
    EXPECT_TRUE(names.insert(c.name).second) << node.name << "/" << c.name;
    expectUniqueSiblings(c);
  }
}

TEST(ShippedModels, AreValidGltfThatOurReaderAgreesWith) {
  const auto files = shippedModels();
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    tinygltf::TinyGLTF reader;
    tinygltf::Model g;
    std::string err, warn;
    ASSERT_TRUE(reader.LoadBinaryFromFile(&g, &err, &warn, file.string())) << err;
    EXPECT_EQ(warn, "");
    EXPECT_EQ(g.asset.version, "2.0");
    ASSERT_EQ(g.buffers.size(), 1u);
    for (const auto& view : g.bufferViews) {
      EXPECT_LE(view.byteOffset + view.byteLength, g.buffers[0].data.size());
      EXPECT_EQ(view.byteOffset % 4, 0u);
    }
    std::size_t primitives = 0;
    for (const auto& mesh : g.meshes)
      for (const auto& p : mesh.primitives) {
        ++primitives;
        EXPECT_EQ(p.mode, TINYGLTF_MODE_TRIANGLES);
        const auto& position = g.accessors[static_cast<std::size_t>(p.attributes.at("POSITION"))];
        EXPECT_EQ(position.minValues.size(), 3u);  // viewers need the bounds
        EXPECT_EQ(position.maxValues.size(), 3u);
        EXPECT_TRUE(p.attributes.count("NORMAL"));
        EXPECT_GE(p.material, 0);
      }

    std::string error;
    const auto model = loadGltfModel(file.string(), error);
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->roots.size(), 1u);  // the machine is one root node
    expectUniqueSiblings(model->roots[0]);
    std::size_t subMeshes = 0;
    for (const auto& m : model->meshes) subMeshes += m->subMeshCount();
    EXPECT_EQ(subMeshes, primitives);
    std::function<std::size_t(const ModelNode&)> count = [&](const ModelNode& n) {
      std::size_t k = 1;
      for (const ModelNode& c : n.children) k += count(c);
      return k;
    };
    EXPECT_EQ(count(model->roots[0]), g.nodes.size());
  }
}

}  // namespace
}  // namespace ws
