#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class Text;

// The "wrecker" level list: lock marks, stars and best times, and the choice of a level.
class LevelSelectCity : public Component {
  WS_TYPE(LevelSelectCity, Component)
  std::vector<Ref<GameObject>> Locks;
  Ref<GameObject> currentMenu;
  Ref<GameObject> nextMenu;
  Ref<GameObject> selectDialog;
  Ref<GameObject> loading;
  std::vector<Ref<GameObject>> star1Level;
  std::vector<Ref<GameObject>> star2Level;
  std::vector<Ref<GameObject>> star3Level;
  std::vector<Ref<Text>> bestTime;
  int tempID = 0;
  int temp = 0;  // "TruckLevelIDcity" as read at start: the bound of selection

  void Start() override;
  void SelectLevel(int id);
  void SelectLevelNow();
  void deleteAll();

 private:
  void showStars(int level, int stars);
};

}  // namespace ws
