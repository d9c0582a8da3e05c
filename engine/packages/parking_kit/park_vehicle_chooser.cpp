/*
 * Steps through a list of vehicles, shows the current one and saves its index. Start restores the
 * saved index, while Next and Previous wrap round the list and hand over to Choose, which checks
 * the index, stores it and updates the display. Without a ParkSavedKeys in the scene, choosing
 * still works but is not saved.
 */
#include "engine/packages/parking_kit/park_vehicle_chooser.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/parking_kit/park_saved_keys.h"
#include "engine/prefs/prefs.h"

namespace ws {

WS_REFLECT(ParkVehicleChooser, t) {
  t.field("vehicles", &ParkVehicleChooser::vehicles)
      .field("homeScene", &ParkVehicleChooser::homeScene)
      .field("shopScene", &ParkVehicleChooser::shopScene)
      .field("current", &ParkVehicleChooser::current)
      .method("Next", &ParkVehicleChooser::Next)
      .method("Previous", &ParkVehicleChooser::Previous)
      .method("Choose", &ParkVehicleChooser::Choose)
      .method("Home", &ParkVehicleChooser::Home)
      .method("Shop", &ParkVehicleChooser::Shop);
}

void ParkVehicleChooser::Start() {
  const ParkSavedKeys* keys = ParkSavedKeys::of(*this);
  const int saved = keys ? engine().require<Prefs>().getInt(keys->vehicle) : 0;
  const int count = static_cast<int>(vehicles.size());
  // keys is not null inside this branch: without keys, saved is 0, which is in range whenever
  // there are vehicles.
  if (count > 0 && (saved < 0 || saved >= count))
    log().warning(gameObject().path() + ": saved " + keys->vehicle + " " + std::to_string(saved) +
                  " is not one of the " + std::to_string(count) + " vehicles; showing vehicle 0");
  // The fallback changes only what is shown; the stored number stays until Choose writes a new
  // one.
  current = saved >= 0 && saved < count ? saved : 0;
  showCurrent();
}

void ParkVehicleChooser::Next() {
  if (!vehicles.empty()) Choose((current + 1) % static_cast<int>(vehicles.size()));
}

void ParkVehicleChooser::Previous() {
  const int count = static_cast<int>(vehicles.size());
  // Adding count before the modulo keeps the result from going negative: with 4 vehicles, going
  // back from 0 gives (0 + 4 - 1) % 4 = 3.
  if (count > 0) Choose((current + count - 1) % count);
}

void ParkVehicleChooser::Choose(int id) {
  if (id < 0 || id >= static_cast<int>(vehicles.size())) {
    log().warning(gameObject().path() + ": ParkVehicleChooser has no vehicle " +
                  std::to_string(id));
    return;
  }
  current = id;
  if (const ParkSavedKeys* keys = ParkSavedKeys::of(*this))
    engine().require<Prefs>().setInt(keys->vehicle, id);
  showCurrent();
}

void ParkVehicleChooser::Home() { engine().loadScene(homeScene); }
void ParkVehicleChooser::Shop() { engine().loadScene(shopScene); }

void ParkVehicleChooser::showCurrent() {
  // Sets the active state of the whole list, so whatever was active before ends up off unless it
  // is the current vehicle. Empty slots are skipped but still count as a position.
  for (std::size_t i = 0; i < vehicles.size(); ++i)
    if (vehicles[i]) vehicles[i]->setActive(static_cast<int>(i) == current);
}

}  // namespace ws
