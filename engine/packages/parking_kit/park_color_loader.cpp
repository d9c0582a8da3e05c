/*
 * Reads the selected vehicle and its colour index from the saved store and writes that palette
 * colour to each listed material. It runs at start and again whenever Apply is called; without
 * saved keys the materials stay untouched.
 */
#include "engine/packages/parking_kit/park_color_loader.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/parking_kit/park_saved_keys.h"
#include "engine/prefs/prefs.h"
#include "engine/render/material.h"

namespace ws {

WS_REFLECT(ParkColorLoader, t) {
  t.field("palette", &ParkColorLoader::palette)
      .field("materials", &ParkColorLoader::materials)
      .method("Apply", &ParkColorLoader::Apply);
}

void ParkColorLoader::Start() { Apply(); }

void ParkColorLoader::Apply() {
  const ParkSavedKeys* keys = ParkSavedKeys::of(*this);
  if (!keys) return;
  Prefs& prefs = engine().require<Prefs>();
  // The inner read gives the vehicle's number, which ends the colour's key: vehicle 2 reads
  // vehicleColour followed by "2".
  const int color = prefs.getInt(keys->vehicleColour + std::to_string(prefs.getInt(keys->vehicle)));
  if (color < 0 || color >= static_cast<int>(palette.size())) {
    log().once("colorloader:" + std::to_string(instanceId()),
               gameObject().path() + ": saved colour " + std::to_string(color) +
                   " is not in the palette of ParkColorLoader; paint left as it is");
    return;
  }
  // The materials are shared, so whatever else uses one changes colour too.
  for (const auto& material : materials)
    if (material) material->color = palette[color];
}

}  // namespace ws
