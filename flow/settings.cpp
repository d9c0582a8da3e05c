/*
 * Links the settings widgets to the store in both directions. Start copies saved values into the
 * widgets; each setter reads its widget back, writes the key and, except for the resolution,
 * applies the change to the running game. Sound and camera effects go through a SettingsLoader
 * that is looked up at each change, so a choice is saved even in a scene that has none.
 */
#include "flow/settings.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/prefs/prefs.h"
#include "engine/render/quality_settings.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/toggle.h"
#include "flow/settings_loader.h"
#include "machines/saved_keys.h"

namespace ws {

WS_REFLECT(Settings, t) {
  t.field("AmbientSound", &Settings::AmbientSound)
      .field("Shaft", &Settings::Shaft)
      .field("amplifyColor", &Settings::amplifyColor)
      .field("qualityDrop", &Settings::qualityDrop)
      .field("resolutionDrop", &Settings::resolutionDrop)
      .method("Set_AmbientSound", &Settings::Set_AmbientSound)
      .method("Set_Shaft", &Settings::Set_Shaft)
      .method("Set_AmplifyColor", &Settings::Set_AmplifyColor)
      .method("SetQualityLevel", &Settings::SetQualityLevel)
      .method("SetResolution", &Settings::SetResolution)
      .method("UpdateSettings", &Settings::UpdateSettings);
}

void Settings::Start() {
  Prefs& prefs = engine().require<Prefs>();
  // Each toggle's field is named after its key.
  const auto showToggle = [&](const Ref<Toggle>& toggle, std::string_view key) {
    // Any stored value other than kOn shows the toggle as off.
    if (toggle)
      toggle->setIsOn(prefs.getInt(key) == keys::kOn);
    else
      reportMissing(key);
  };
  showToggle(AmbientSound, keys::AmbientSound);
  showToggle(Shaft, keys::Shaft);
  showToggle(amplifyColor, keys::amplifyColor);
  // Before any choice is saved the list shows the quality the game runs at.
  if (qualityDrop)
    qualityDrop->setValue(prefs.hasKey(keys::Quality)
                              ? prefs.getInt(keys::Quality)
                              : engine().require<QualitySettings>().level());
  else
    reportMissing("qualityDrop");
  if (resolutionDrop)
    resolutionDrop->setValue(prefs.getInt(keys::Resolution));
  else
    reportMissing("resolutionDrop");
}

void Settings::Set_AmbientSound() { startRoutine(saveAmbientSound()); }
void Settings::Set_Shaft() { startRoutine(saveEffect(keys::Shaft, &Shaft)); }
void Settings::Set_AmplifyColor() { startRoutine(saveEffect(keys::amplifyColor, &amplifyColor)); }

Routine Settings::saveAmbientSound() {
  co_await EndOfFrame{};
  // Tested after the wait, because the toggle can go away before the frame ends.
  if (!AmbientSound) {
    reportMissing("AmbientSound");
    co_return;
  }
  const bool on = AmbientSound->isOn();
  engine().require<Prefs>().setInt(keys::AmbientSound, on ? keys::kOn : keys::kOff);
  // The key is already written, so leaving early loses nothing: SettingsLoader::Start reads it in
  // the next scene that has one.
  SettingsLoader* loader = engine().findObjectOfType<SettingsLoader>();
  if (!loader || !loader->AmbiantSound) co_return;  // no sound in this scene to switch
  if (on)
    loader->AmbiantSound->play();
  else
    loader->AmbiantSound->stop();
}

// `toggle` points at the member itself, so the test after the wait sees its present value. `key`
// is only a view held across that wait, so its characters must outlive the routine.
Routine Settings::saveEffect(std::string_view key, Ref<Toggle>* toggle) {
  co_await EndOfFrame{};
  if (!*toggle) {
    reportMissing(key);
    co_return;
  }
  // Must come before UpdateSettings, which takes its values from the store and not from the
  // toggles.
  engine().require<Prefs>().setInt(key, (*toggle)->isOn() ? keys::kOn : keys::kOff);
  UpdateSettings();
}

void Settings::SetQualityLevel() {
  if (!qualityDrop) return reportMissing("qualityDrop");
  const int level = qualityDrop->value();
  // The position in the dropdown is used directly as the quality level, so the order of its
  // entries must match the order of the levels.
  engine().require<Prefs>().setInt(keys::Quality, level);
  engine().require<QualitySettings>().SetQualityLevel(level, false);
}

void Settings::SetResolution() {
  if (!resolutionDrop) return reportMissing("resolutionDrop");
  // The choice is only stored; this class does not change the resolution itself.
  engine().require<Prefs>().setInt(keys::Resolution, resolutionDrop->value());
}

void Settings::UpdateSettings() {
  SettingsLoader* loader = engine().findObjectOfType<SettingsLoader>();
  if (!loader) return;  // the keys are written; there is nothing in this scene to switch
  Prefs& prefs = engine().require<Prefs>();
  // applyEffects switches both effects at once, so a change to one sends the saved state of the
  // other along with it.
  loader->applyEffects(prefs.getInt(keys::Shaft) == keys::kOn,
                       prefs.getInt(keys::amplifyColor) == keys::kOn);
}

}  // namespace ws
