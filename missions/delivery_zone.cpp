#include "missions/delivery_zone.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/prefs.h"
#include "machines/saved_keys.h"
#include "missions/delivered_loads.h"

namespace ws {

WS_REFLECT(DeliveryZone, t) {
  using C = DeliveryZone;
  t.field("kargosayisi", &C::kargosayisi)
      .field("sayi", &C::sayi)
      .field("finish", &C::finish)
      .method("start", &C::start);
}

// Every level starts counting from nothing.
void DeliveryZone::Start() {
  Prefs& prefs = engine().require<Prefs>();
  prefs.deleteKey(keys::sayi);
  sayi = prefs.getInt(keys::sayi);
}

// All zones of a level add to the one stored count.
void DeliveryZone::Update() { sayi = engine().require<Prefs>().getInt(keys::sayi); }

void DeliveryZone::start() {
  Prefs& prefs = engine().require<Prefs>();
  prefs.setInt(keys::sayi, 0);
  prefs.save();
}

void DeliveryZone::OnTriggerEnter(Collider& other) {
  GameObject& load = other.gameObject();
  for (const DeliveryRule& rule : rules()) {
    if (!load.compareTag(rule.tag)) continue;
    // A load with several colliders, or one that bounces out and back, is one delivery.
    if (engine().require<DeliveredLoads>().take(load)) deliver(rule);
    return;
  }
}

void DeliveryZone::deliver(const DeliveryRule& rule) {
  // Another zone may have counted since this one's last frame.
  Prefs& prefs = engine().require<Prefs>();
  sayi = prefs.getInt(keys::sayi) + 1;
  if (rule.hidesArrow) hideArrow();
  prefs.setInt(keys::sayi, sayi);
  prefs.save();
  log().info("Kargo Bırakıldı" + std::to_string(sayi));
  if (rule.removesCollider) removeCollider();
  if (sayi < kargosayisi) return;
  log().info("Level Tamamlandı");
  if (finish)
    finish->setActive(true);
  else
    reportMissing("finish");
  if (rule.hidesControls) hideControls();
}

void DeliveryZone::removeCollider() {
  auto* box = getComponent<BoxCollider>();
  if (!box) return;
  // Off at once: another load may touch the zone in a later step of this same frame.
  box->setEnabled(false);
  engine().destroy(box);
}

}  // namespace ws
