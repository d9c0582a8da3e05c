/*
 * Compares the saved sky with `nightSky` once at start and, on a match, overrides the sun, ambient
 * light and tagged lamps; otherwise the scene stays untouched.
 */
#include "flow/night_lights.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/prefs/prefs.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "machines/saved_keys.h"

namespace ws {

WS_REFLECT(NightLights, t) {
  using C = NightLights;
  t.field("sun", &C::sun)
      .field("nightSky", &C::nightSky)
      .field("sunAtNight", &C::sunAtNight)
      .field("ambientAtNight", &C::ambientAtNight)
      .field("lampTag", &C::lampTag);
}

void NightLights::Start() {
  if (engine().require<Prefs>().getInt(keys::Sky) != nightSky) return;
  // The sun is optional: without one, the ambient light and the lamps still change.
  if (sun) sun->intensity = sunAtNight;
  engine().require<RenderSettings>().ambientLight = ambientAtNight;
  // Levels wait switched off until chosen: their lamps are lit now all the same.
  for (Light* lamp : engine().findObjectsOfType<Light>(true))
    if (lamp->gameObject().compareTag(lampTag)) lamp->setEnabled(true);
}

}  // namespace ws
