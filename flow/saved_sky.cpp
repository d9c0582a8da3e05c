/*
 * Sets the skybox from the saved choice, counted from 1: with three skies, 3 picks skies[2], while
 * 0, 4 or an empty entry changes nothing.
 */
#include "flow/saved_sky.h"

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "machines/saved_keys.h"

namespace ws {

void applySavedSky(Engine& engine, const std::vector<std::shared_ptr<Material>>& skies) {
  const int choice = engine.require<Prefs>().getInt(keys::Sky);
  if (choice < 1 || choice > static_cast<int>(skies.size())) return;
  if (const auto& sky = skies[choice - 1]) engine.require<RenderSettings>().skybox = sky;
}

}  // namespace ws
