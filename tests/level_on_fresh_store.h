// A level of a scene opened headless on a fresh saved store of its own, the way the level list
// opens it: the set's level key names the level.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_files.h"

namespace ws {

class LevelOnFreshStore {
 public:
  LevelOnFreshStore(const std::string& scene, const std::string& key, int index) {
    engine_.log().setEcho(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "ws-level-XXXXXX").string();
    dir_ = mkdtemp(pattern.data()) ? pattern : std::string();
    Prefs::open(engine_, dir_);
    engine_.require<Prefs>().setInt(key, index);
    SceneFiles::install(engine_, WORKSITE_SOURCE_DIR "/assets");
    std::string error;
    loaded_ = engine_.loadSceneNow(scene, error);
    EXPECT_TRUE(loaded_) << error;
    frames(10);
  }
  ~LevelOnFreshStore() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  LevelOnFreshStore(const LevelOnFreshStore&) = delete;
  LevelOnFreshStore& operator=(const LevelOnFreshStore&) = delete;

  bool loaded() const { return loaded_; }
  Engine& engine() { return engine_; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_.runFrame(0.02f);
  }
  // Calls a reflected method with no arguments on every enabled component that has it.
  bool callEverywhere(const std::string& method) {
    bool any = false;
    for (GameObject* o : engine_.scene().objectsInOrder())
      for (const auto& c : o->components())
        if (const MethodInfo* m =
                c->reflectedType() ? c->reflectedType()->findMethod(method, 0) : nullptr;
            m && o->activeInHierarchy() && c->enabled()) {
          m->invoke(c.get(), Json::array(), nullptr);
          any = true;
        }
    return any;
  }

 private:
  Engine engine_;
  std::string dir_;
  bool loaded_ = false;
};

}  // namespace ws
