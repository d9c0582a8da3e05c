/*
 * At start, outside garage and menu scenes, it turns three saved upgrade levels into the truck's
 * engine power, top speed and brake power. Each level's key is a word joined to the selected
 * truck's number, such as "Engine2" for truck 2. tableValue looks the level up in the matching
 * table and writes straight into the controller on the same object.
 */
#include "flow/upgrade_loader.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/parking_kit/park_vehicle_controller.h"
#include "engine/prefs/prefs.h"
#include "machines/saved_keys.h"

namespace ws {

WS_REFLECT(UpgradeLoader, t) {
  t.field("enginePower", &UpgradeLoader::enginePower)
      .field("maxSpeed", &UpgradeLoader::maxSpeed)
      .field("brakeUpgrade", &UpgradeLoader::brakeUpgrade)
      .field("truck", &UpgradeLoader::truck);
}

namespace {

// The table entry of a saved level. A level the table does not hold (a table shorter than
// the upgrade screen's steps, a damaged store) takes the nearest entry and says so once.
bool tableValue(UpgradeLoader& loader, const std::vector<float>& table, const char* field,
                const std::string& key, float& out) {
  // With an empty table, out is not written, so the truck keeps the value it already had.
  if (table.empty()) {
    loader.reportMissing(field);
    return false;
  }
  const int level = loader.engine().require<Prefs>().getInt(key);
  const int count = static_cast<int>(table.size());
  // With 5 entries, a saved 7 becomes index 4 and a saved -1 becomes 0. The empty check above must
  // come first, since count - 1 would be -1.
  const int index = clamp(level, 0, count - 1);
  if (index != level)
    loader.log().once("upgrade:" + std::to_string(loader.instanceId()) + ":" + field,
                      loader.gameObject().path() + ": saved " + key + " = " +
                          std::to_string(level) + " is beyond UpgradeLoader." + field + " (" +
                          std::to_string(count) + " entries); using entry " +
                          std::to_string(index));
  out = table[index];
  return true;
}

}  // namespace

void UpgradeLoader::Start() {
  const std::string& scene = engine().scene().name;
  // The match is case-sensitive and finds the word anywhere in the scene's name.
  if (scene.find("Garage") != std::string::npos || scene.find("Menu") != std::string::npos) return;
  truck = getComponent<ParkVehicleController>();
  if (!truck) return reportMissing("truck");
  Prefs& prefs = engine().require<Prefs>();
  tableValue(*this, enginePower, "enginePower",
             keys::composed(keys::Engine, prefs.getInt(keys::TruckID)), truck->enginePower);
  tableValue(*this, maxSpeed, "maxSpeed", keys::composed(keys::Speed, prefs.getInt(keys::TruckID)),
             truck->maxSpeed);
  tableValue(*this, brakeUpgrade, "brakeUpgrade",
             keys::composed(keys::Brake, prefs.getInt(keys::TruckID)), truck->brakePower);
}

}  // namespace ws
