/*
 * Saves a palette index for the selected truck and paints two shared materials with that colour.
 */
#include "flow/color_picker.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/prefs/prefs.h"
#include "engine/render/material.h"
#include "machines/saved_keys.h"

namespace ws {

WS_REFLECT(ColorPicker, t) {
  t.field("renk", &ColorPicker::renk)
      .field("mini", &ColorPicker::mini)
      .field("Colors", &ColorPicker::Colors)
      .method("SetColor", &ColorPicker::SetColor);
}

void ColorPicker::SetColor(int id) {
  // A colour the palette lacks would be saved and then break the colour loader: refuse it.
  if (id < 0 || id >= static_cast<int>(Colors.size())) {
    log().warning(gameObject().path() + ": ColorPicker has no colour " + std::to_string(id) +
                  " (palette of " + std::to_string(Colors.size()) + "); nothing changed");
    return;
  }
  Prefs& prefs = engine().require<Prefs>();
  // The key combines the colour prefix with the saved truck number, so the choice belongs to that
  // truck.
  prefs.setInt(keys::composed(keys::TruckColor, prefs.getInt(keys::TruckID)), id);
  // The materials are checked one by one: a missing one is reported while the other still takes
  // the colour, and the saved index stands either way.
  if (mini)
    mini->color = Colors[id];
  else
    reportMissing("mini");
  if (renk)
    renk->color = Colors[id];
  else
    reportMissing("renk");
}

}  // namespace ws
