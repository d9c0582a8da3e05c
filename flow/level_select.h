#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class Text;

// The "towtruck" level list: lock marks of the levels reached, and the choice of a level.
class LevelSelect : public Component {
  WS_TYPE(LevelSelect, Component)
  std::vector<Ref<GameObject>> Locks;
  Ref<GameObject> currentMenu;
  Ref<GameObject> nextMenu;
  Ref<GameObject> selectDialog;
  Ref<GameObject> loading;
  // This list leaves stars and best times as the scene sets them.
  std::vector<Ref<GameObject>> star1Level;
  std::vector<Ref<GameObject>> star2Level;
  std::vector<Ref<GameObject>> star3Level;
  std::vector<Ref<Text>> bestTime;
  int tempID = 0;

  void Start() override;
  void UnlockLevels(int level);
  void SelectLevel(int id);
  void SelectLevelNow();
  void deleteAll();
};

}  // namespace ws
