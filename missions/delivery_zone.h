#pragma once
#include <span>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

// What a zone does with a load of one tag, beyond counting it.
struct DeliveryRule {
  std::string_view tag;
  bool hidesArrow = false;       // the zone's guiding arrow goes at this delivery
  bool removesCollider = false;  // the zone takes no further delivery after this one
  bool hidesControls = false;    // completing through this delivery hides the controls
};

// A trigger volume at a target spot that counts the loads delivered into it. The count is
// the saved store's "sayi", shared by every zone of the level; when it reaches
// `kargosayisi` the level-complete object `finish` is shown.
class DeliveryZone : public Component {
  WS_TYPE(DeliveryZone, Component)
  int kargosayisi = 0;
  int sayi = 0;
  Ref<GameObject> finish;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void start();

 protected:
  virtual std::span<const DeliveryRule> rules() const = 0;
  virtual void hideArrow() {}
  virtual void hideControls() {}

 private:
  void deliver(const DeliveryRule& rule);
  void removeCollider();
};

}  // namespace ws
