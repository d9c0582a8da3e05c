/*
 * Brings a scene in line with the store when it starts: ambient sound first, then sun shafts and
 * bloom, then the sky. applyEffects also serves the settings screen, which calls it after a
 * change, and it relies on the `mainCamera` that Start fills in when the field is empty.
 */
#include "flow/settings_loader.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/prefs/prefs.h"
#include "engine/render/bloom.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sun_shafts.h"
#include "flow/saved_sky.h"
#include "machines/saved_keys.h"

namespace ws {

WS_REFLECT(SettingsLoader, t) {
  t.field("AmbiantSound", &SettingsLoader::AmbiantSound)
      .field("mainCamera", &SettingsLoader::mainCamera)
      .field("skies", &SettingsLoader::skies);
}

void SettingsLoader::Start() {
  Prefs& prefs = engine().require<Prefs>();
  // A missing sound source is reported, and the effects and sky are still applied.
  if (!AmbiantSound)
    reportMissing("AmbiantSound");
  else if (prefs.getInt(keys::AmbientSound) == keys::kOn)
    AmbiantSound->play();
  else
    AmbiantSound->stop();

  // A camera assigned beforehand wins; the tag is searched only for an empty field.
  if (!mainCamera)
    if (GameObject* tagged = engine().findWithTag("MainCamera"))
      mainCamera = tagged->getComponent<Camera>();
  applyEffects(prefs.getInt(keys::Shaft) == keys::kOn,
               prefs.getInt(keys::amplifyColor) == keys::kOn);
  applySavedSky(engine(), skies);
}

void SettingsLoader::applyEffects(bool shafts, bool bloom) {
  if (!mainCamera) return reportMissing("mainCamera");
  // The two effects are handled separately, so a camera with only one of them still has that one
  // switched.
  if (SunShafts* effect = mainCamera->getComponent<SunShafts>())
    effect->setEnabled(shafts);
  else
    log().once("settings:shafts:" + std::to_string(instanceId()),
               mainCamera->gameObject().path() + ": the main camera has no SunShafts effect");
  if (Bloom* effect = mainCamera->getComponent<Bloom>())
    effect->setEnabled(bloom);
  else
    log().once("settings:bloom:" + std::to_string(instanceId()),
               mainCamera->gameObject().path() + ": the main camera has no Bloom effect");
}

}  // namespace ws
