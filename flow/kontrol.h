#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class Material;

// The main menu's buttons: sky, quality, first-play flag, advert removal, unlocking,
// the store page and quitting.
class kontrol : public Component {
  WS_TYPE(kontrol, Component)
  Ref<GameObject> reklamlar;
  std::shared_ptr<Material> bir;
  std::shared_ptr<Material> iki;
  std::shared_ptr<Material> uc;
  Ref<GameObject> konum;
  Ref<GameObject> ogret;  // the first-play tip, hidden for good by ilktamam
  // The game's store page, opened by the rate button.
  std::string storeUrl = "https://store.example.com/apps/worksite";

  void Start() override;
  void skydegis();
  void skydegis2();
  void skydegis3();
  void yuksek();
  void orta();
  void lows();
  void ilktamam();
  void noads();
  void unlocklevels();
  void rate();
  void more();
  void cikis();

 private:
  void setSky(const std::shared_ptr<Material>& material, const char* field, int choice);
};

}  // namespace ws
