#pragma once
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class ParkLevelManager;
class Text;

// The result panel's buttons: next level, retry, main menu, quit, quality, help.
class Success : public Component {
  WS_TYPE(Success, Component)
  Ref<Text> LoadingTXT;
  Ref<ParkLevelManager> manager;
  std::string garageName = "Garage";

  void Start() override;
  void Continue();
  void Continueson();
  void Retry();
  void giris();
  void Exit();
  void highs();
  void med();
  void low();
  void ActiveHelper();

 private:
  Routine findManager();
  bool endOfSet(std::string_view levelKey);
};

}  // namespace ws
