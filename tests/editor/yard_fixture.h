/*
 * Puts a scene and the prefab it uses on disk, so editor code can work on real files. The
 * constructor writes both texts, then load() points an engine at the same folder and opens the
 * scene. The static read() and write() work in binary mode, so a test can compare files byte for
 * byte.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/scene/scene_files.h"

namespace ws::test {

// A small yard written by hand (comments, uneven spacing) with two posts from one prefab, in
// a folder of its own that is removed afterwards.
class YardFixture {
 public:
  static constexpr const char* kScene = R"(// The yard the editor tests lay out.
{
  "name": "Yard",
  "settings": {"fixedStep": 0.02},
  "objects": [
    { "name": "Ground",
      "components": [ {"type": "BoxCollider", "size": [40, 1, 40], "center": [0, -0.5, 0]} ] },
    // two posts from one prefab
    { "prefab": "post", "name": "Post A", "position": [2, 0, 3] },
    { "prefab": "post", "name": "Post B", "position": [-2, 0, 3],   "rotation": [0, 90, 0] },
    { "name": "Sun", "rotation": [50, 30, 0], "components": [ {"type": "Light", "intensity": 1.5 } ] },
    { "name": "Marker", "position": [0, 0, -6],
      "components": [ {"type": "MeshRenderer", "mesh": "box"} ] }
  ]
}
)";
  // The collider spans y 0 to 2 (centre 1, height 2), so the lamp at y 2 sits on its top.
  static constexpr const char* kPost = R"({
  "name": "Post",
  "components": [ {"type": "BoxCollider", "size": [0.5, 2, 0.5], "center": [0, 1, 0]} ],
  "children": [ {"name": "Lamp", "position": [0, 2, 0],
                 "components": [ {"type": "Light", "intensity": 1} ]} ]
}
)";

  YardFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ws-editor-XXXXXX").string();
    // mkdtemp fills in the X's inside pattern itself, which then holds the real folder name.
    root = mkdtemp(pattern.data()) ? pattern : std::string();
    std::filesystem::create_directories(root + "/scenes");
    std::filesystem::create_directories(root + "/prefabs");
    write(root + "/scenes/yard.json", kScene);
    write(root + "/prefabs/post.json", kPost);
  }
  ~YardFixture() {
    std::error_code ec;
    // The error_code overload reports a failure instead of throwing out of the destructor.
    std::filesystem::remove_all(root, ec);
  }

  std::string scene() const { return root + "/scenes/yard.json"; }

  static void write(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // An engine with the yard loaded.
  bool load(Engine& engine, std::string& error) const {
    engine.log().setEcho(false);
    SceneFiles::install(engine, root);
    return engine.loadSceneNow(scene(), error);
  }

  std::string root;
};

}  // namespace ws::test
