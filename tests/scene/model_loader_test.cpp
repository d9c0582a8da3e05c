// glTF models placed by scenes: the named tree they become, and the errors of broken files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_files.h"
#include "link_probe.h"
#include "nlohmann/json.hpp"

namespace ws {
namespace {

namespace fs = std::filesystem;

const fs::path kRig = fs::path(WORKSITE_SOURCE_DIR) / "tests/scene/fixtures/models/rig.gltf";

// Each test gets a new engine and a temporary folder holding a copy of the rig. write() puts a
// file in that folder, and loadWith() builds a scene around one model, loads it and leaves the
// reason for a failure in error.
class ModelLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.log().setEcho(false);
    SceneFiles::install(engine, (fs::path(WORKSITE_SOURCE_DIR) / "assets").string());
    dir = fs::temp_directory_path() / ("ws-model-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Scenes name their files from their own folder.
    fs::copy_file(kRig, dir / "rig.gltf", fs::copy_options::overwrite_existing);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Binary mode and the string's own length let through the zero bytes that one broken file
  // contains. An older file of the same name is replaced.
  std::string write(const std::string& name, const std::string& text) {
    const fs::path p = dir / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  // A scene that places `model` with the extra object keys given.
  bool loadWith(const std::string& model, const std::string& keys = "") {
    // With the keys "name": "Crane" this writes {"objects": [{"model": "rig.gltf", "name":
    // "Crane"}]}. The keys are pasted in as they are, so they must be valid JSON members without a
    // leading comma.
    const std::string scene = write("scene.json", R"({"objects": [{"model": ")" + model + "\"" +
                                                      (keys.empty() ? "" : ", " + keys) + "}]}");
    return engine.loadSceneNow(scene, error);
  }
  // Null stands for a missing object as well as for one without a renderer, so tests check the
  // result before using it.
  MeshRenderer* renderer(const std::string& path) {
    GameObject* o = engine.findPath(path);
    return o ? o->getComponent<MeshRenderer>() : nullptr;
  }

  Engine engine;
  fs::path dir;
  std::string error;
};

TEST_F(ModelLoading, NodesBecomeNamedObjectsWithRenderersAndMaterials) {
  ASSERT_TRUE(loadWith("rig.gltf")) << error;
  GameObject* rig = engine.findPath("Rig");
  ASSERT_TRUE(rig);
  EXPECT_EQ(rig->transform().childCount(), 2);
  EXPECT_EQ(engine.findPath("Rig/Boom")->transform().parent(), &rig->transform());
  // glTF's right-handed axes come out mirrored in X.
  EXPECT_NEAR(rig->transform().localPosition().x, -1, 1e-5);
  EXPECT_NEAR(engine.findPath("Rig/Lamp")->transform().localPosition().y, 2, 1e-5);
  // Mirroring X reverses turns about Y: +90 degrees in the file becomes -90, which reads back as
  // 270.
  EXPECT_NEAR(engine.findPath("Rig/Boom")->transform().localEulerAngles().y, 270, 1e-3);
  EXPECT_EQ(rig->getComponent<MeshRenderer>(), nullptr);

  MeshRenderer* boom = renderer("Rig/Boom");
  ASSERT_TRUE(boom && boom->sharedMesh);
  // The mesh has one submesh for each material, in the same order. The 6 indices are the two
  // triangles of a quad, and the 3 are a single triangle.
  ASSERT_EQ(boom->sharedMesh->subMeshCount(), 2u);
  EXPECT_EQ(boom->sharedMesh->subMesh(0).indexCount, 6u);
  EXPECT_EQ(boom->sharedMesh->subMesh(1).indexCount, 3u);
  ASSERT_EQ(boom->materials.size(), 2u);
  EXPECT_EQ(boom->materials[0]->name, "rig.gltf/Red");
  EXPECT_EQ(boom->materials[0]->color, (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(boom->materials[0]->metallic, 0.5f);
  EXPECT_FALSE(boom->materials[0]->isTransparent());
  EXPECT_TRUE(boom->materials[1]->isTransparent());

  // The quad faced +Z in the file and still does: the winding turned with the mirror.
  const MeshData& d = boom->sharedMesh->data;
  const Vec3 a = d.vertices[d.indices[0]].position, b = d.vertices[d.indices[1]].position,
             c = d.vertices[d.indices[2]].position;
  // The cross product of two edges points to the side from which the triangle is wound, so a
  // positive z means it faces +Z. Mirroring the positions without swapping the winding would make
  // it negative.
  EXPECT_GT(glm::cross(b - a, c - a).z, 0);
  EXPECT_GT(d.vertices[d.indices[0]].normal.z, 0.99f);  // made, as the file has none
  EXPECT_NEAR(d.vertices[0].position.x, 0, 1e-6);
  EXPECT_NEAR(d.vertices[1].position.x, -1, 1e-6);
  EXPECT_NEAR(d.vertices[0].uv.y, 0, 1e-6);  // the file's v = 1 is the picture's bottom

  MeshRenderer* lamp = renderer("Rig/Lamp");
  ASSERT_TRUE(lamp && lamp->materials.size() == 1 && lamp->materials[0]->mainTexture);
  const Texture& t = *lamp->materials[0]->mainTexture;
  ASSERT_EQ(t.width, 2);
  EXPECT_EQ(t.pixels[0], 255);  // top-left red, rows from the top
  EXPECT_EQ(t.pixels[1], 0);
  // Pixels take 4 bytes and the picture is 2 wide, so the second row starts at byte 8, and byte 10
  // is the blue of its first pixel.
  EXPECT_EQ(t.pixels[2 * 4 + 2], 255);  // bottom-left blue
  EXPECT_TRUE(lamp->materials[0]->isKeywordEnabled("_EMISSION"));
  EXPECT_EQ(lamp->materials[0]->emissionColor, (Color{1, 0.9f, 0.5f, 1}));
  // Two objects of one file share its meshes.
  EXPECT_EQ(boom->sharedMesh->name, "rig.gltf/meshes/Boom");
}

TEST_F(ModelLoading, TheSceneRenamesPosesAddsComponentsAndSetsFieldsByPath) {
  // The name key renames the model's root, and the paths in nodes and set must then begin with the
  // new name, "Crane" rather than "Rig". The spare child shows that the model's meshes and
  // materials can be used by an object outside its node tree.
  ASSERT_TRUE(loadWith("rig.gltf", R"("name": "Crane", "position": [0, 5, 0],
      "nodes": { "Crane/Boom": { "rotation": [0, 0, 30], "tag": "Boom",
                                 "components": [ { "type": "BoxCollider", "size": [2, 1, 1] } ] } },
      "set": { "Crane/Lamp#MeshRenderer.castShadows": false },
      "children": [ { "name": "Spare", "components": [ { "type": "MeshRenderer",
          "sharedMesh": { "asset": "rig.gltf/meshes/Boom" },
          "materials": [ { "asset": "rig.gltf/Lamp" } ] } ] } ])"))
      << error;
  GameObject* boom = engine.findPath("Crane/Boom");
  ASSERT_TRUE(boom);
  EXPECT_EQ(engine.findPath("Crane")->transform().localPosition(), Vec3(0, 5, 0));
  EXPECT_EQ(boom->tag, "Boom");
  EXPECT_NEAR(boom->transform().localEulerAngles().z, 30, 1e-3);
  ASSERT_TRUE(boom->getComponent<BoxCollider>());
  EXPECT_EQ(boom->getComponent<BoxCollider>()->size, Vec3(2, 1, 1));
  EXPECT_FALSE(renderer("Crane/Lamp")->castShadows);
  // The model's assets go by FILE/NAME.
  EXPECT_EQ(renderer("Crane/Spare")->sharedMesh, renderer("Crane/Boom")->sharedMesh);
  // The pointers are compared, so a second copy of the material with equal values would fail.
  EXPECT_EQ(renderer("Crane/Spare")->materials[0], renderer("Crane/Lamp")->materials[0]);

  // This scene gives no name, so the root is "Rig" again and the path fails on its missing child,
  // not on its first part.
  EXPECT_FALSE(loadWith("rig.gltf", R"("nodes": { "Rig/Jib": { "tag": "X" } })"));
  // A JSON pointer writes a slash inside a key as ~1, so the key Rig/Jib appears as Rig~1Jib.
  EXPECT_NE(error.find("/objects/0/nodes/Rig~1Jib"), std::string::npos) << error;
  EXPECT_NE(error.find("unresolved path 'Rig/Jib'"), std::string::npos) << error;
}

TEST_F(ModelLoading, APrefabThatIsAModelRefersToItsOwnParts) {
  fs::create_directories(dir / "prefabs");
  write("prefabs/rig.json", R"({"model": "rig.gltf",
      "nodes": { "Rig/Boom": { "components": [
          { "type": "LinkProbe", "target": { "ref": "Rig/Lamp" } } ] } } })");
  const std::string scene = write("two.json", R"({"objects": [
      { "prefab": "rig", "name": "A" }, { "prefab": "rig", "name": "B", "position": [5, 0, 0] } ]})");
  ASSERT_TRUE(engine.loadSceneNow(scene, error)) << error;
  // Inside the prefab "Rig/..." is this instance, spelled by the model's root node.
  for (const char* name : {"A", "B"}) {
    // Two instances are needed: a link that always went to the first one would still pass for A,
    // but fail for B.
    auto* probe =
        engine.findPath(std::string(name) + "/Boom")->getComponent<testing_support::LinkProbe>();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->target.get(), engine.findPath(std::string(name) + "/Lamp"));
  }
  EXPECT_EQ(engine.findPath("B")->transform().localPosition(), Vec3(5, 0, 0));
}

// The header of a PNG that claims 10000 x 10000 pixels, as a data URI.
const char* const kHugePicture =
    "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAJxAAACcQCAYAAAC6TmIn";

// Each broken file fails with the scene file, the pointer, the model file and the reason.
TEST_F(ModelLoading, BrokenFilesFailWithTheFileAndTheReason) {
  // Parsed once; the broken variants below are each made by changing one thing in a copy, so the
  // fault named in the message is the one put there.
  const nlohmann::json rig = nlohmann::json::parse(std::ifstream(kRig));
  struct Case {
    const char* name;
    std::function<std::string()> make;  // the file's text
    const char* reason;
  };
  // Turns an edit into a function that makes the file's text. The inner lambda captures by value
  // because it runs after edited() has returned, when a reference to the edit parameter would
  // dangle. It also edits its own copy of the rig, so one case can't spoil the next.
  auto edited = [&](auto edit) {
    return [=] {
      nlohmann::json j = rig;
      edit(j);
      return j.dump();
    };
  };
  // The cut.glb text gives its length, 8, because a plain C string would end at the first zero
  // byte. A GLB header takes 12 bytes, so this file stops inside it.
  const std::vector<Case> cases = {
      {"text.gltf", [] { return std::string("not json at all"); }, "could not be read"},
      {"cut.glb", [] { return std::string("glTF\x02\0\0\0", 8); }, "could not be read"},
      {"index.gltf", edited([](auto& j) { j["accessors"][2]["count"] = 7; }), "past"},
      {"vertex.gltf", edited([](auto& j) { j["accessors"][0]["count"] = 400; }),
       "reaches past the end of its buffer"},
      {"cycle.gltf", edited([](auto& j) { j["nodes"][1]["children"] = {0}; }), "its own ancestor"},
      {"points.gltf", edited([](auto& j) { j["meshes"][0]["primitives"][0]["mode"] = 0; }),
       "not made of triangles"},
      {"huge.gltf", edited([](auto& j) { j["images"][0]["uri"] = kHugePicture; }),
       "image 0 is 10000 x 10000 pixels, more than 8192 a side"},
      {"material.gltf", edited([](auto& j) { j["meshes"][1]["primitives"][0]["material"] = 9; }),
       "material 9 does not exist"},
      {"escape.gltf", edited([](auto& j) { j["buffers"][0]["uri"] = "../../../../etc/hosts"; }),
       "is not a file in the model's folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The scene names the model by its bare file name, but the message must hold the full path
    // that write() returns.
    const std::string path = write(c.name, c.make());
    EXPECT_FALSE(loadWith(c.name));
    EXPECT_NE(error.find("scene.json at /objects/0/model"), std::string::npos) << error;
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // A file that isn't there is reported by the name as the scene wrote it, since there is no path
  // to show.
  EXPECT_FALSE(loadWith("models/no_such_machine.glb"));
  EXPECT_NE(error.find("missing model 'models/no_such_machine.glb'"), std::string::npos) << error;
}

}  // namespace
}  // namespace ws
