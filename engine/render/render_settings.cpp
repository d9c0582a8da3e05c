/*
 * Keeps the scene-wide sky, ambient light and fog that RenderSystem copies into each camera's
 * view. The skybox is chosen by name, through the engine property or a scene's settings, and both
 * go through setSkybox. Loading a scene's settings first restores the defaults, so nothing carries
 * over from the scene before.
 */
#include "engine/render/render_settings.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace ws {
namespace {

std::shared_ptr<Material> makeSky(const char* name, Color sky, Color horizon, Color ground) {
  auto m = std::make_shared<Material>();
  m->name = name;
  m->shader = MaterialShader::Skybox;
  m->skyColor = sky;
  m->horizonColor = horizon;
  m->groundColor = ground;
  return m;
}

}  // namespace

RenderSettings::RenderSettings(Engine& engine) : engine_(engine) {
  // The "Day" sky is in place before any scene has been loaded.
  skybox = builtinSkybox("Day");
  engine.registerProperty("skybox", {[this] { return Json(skyboxName()); },
                                     [this](const Json& v, std::string& error) {
                                       if (!v.is_string()) {
                                         error = "skybox: expected a material name, got " +
                                                 describeJson(v);
                                         return false;
                                       }
                                       return setSkybox(v.get<std::string>(), error);
                                     }});
}

// The skies are built on the first call and then shared: each request for "Day" returns the same
// Material, so a change made to it shows wherever it is used. Null for any other name, "None"
// included.
std::shared_ptr<Material> RenderSettings::builtinSkybox(const std::string& name) {
  static const std::map<std::string, std::shared_ptr<Material>> skies = {
      {"Day", makeSky("Day", {0.30f, 0.52f, 0.90f, 1}, {0.84f, 0.89f, 0.95f, 1},
                      {0.40f, 0.37f, 0.33f, 1})},
      {"Dusk", makeSky("Dusk", {0.22f, 0.27f, 0.52f, 1}, {0.98f, 0.60f, 0.35f, 1},
                       {0.25f, 0.20f, 0.20f, 1})},
      {"Night", makeSky("Night", {0.02f, 0.03f, 0.08f, 1}, {0.10f, 0.12f, 0.20f, 1},
                        {0.03f, 0.03f, 0.04f, 1})}};
  auto it = skies.find(name);
  return it == skies.end() ? nullptr : it->second;
}

// Reports the material's own name, which need not be the one it was set by; a clone of the day sky
// reads "Day (Instance)".
std::string RenderSettings::skyboxName() const { return skybox ? skybox->name : "None"; }

// On failure the present skybox stays.
bool RenderSettings::setSkybox(const std::string& name, std::string& error) {
  // The scene's assets are searched first, so a scene material called "Day" or "None" takes
  // precedence over the built-in meaning. An asset of that name that is not a material falls
  // through to the built-in names.
  auto it = engine_.scene().assets.find(name);
  if (it != engine_.scene().assets.end())
    if (auto m = std::dynamic_pointer_cast<Material>(it->second)) {
      skybox = std::move(m);
      return true;
    }
  if (auto sky = builtinSkybox(name)) {
    skybox = std::move(sky);
    return true;
  }
  if (name == "None") {
    skybox.reset();
    return true;
  }
  error =
      "skybox '" + name + "' is neither a material of the scene nor one of Day, Dusk, Night, None";
  return false;
}

namespace {
[[maybe_unused]] const bool kSettingsDeclared =
    (Scene::declareSettings({"skybox", "ambientLight", "fog", "fogColor", "fogDensity"}), true);
}  // namespace

// Settings are applied one by one and not rolled back: if "fogColor" is bad, the skybox, ambient
// light and fog switch read before it keep their new values, and fogDensity stays at its default.
bool RenderSettings::applySceneSettings(const Json& settings, std::string& error) {
  // The reset comes before the object check, so a scene without settings also gets the defaults.
  skybox = builtinSkybox("Day");
  ambientLight = Color{0.25f, 0.27f, 0.3f, 1};
  fog = false;
  fogColor = Color{0.6f, 0.65f, 0.7f, 1};
  fogDensity = 0.01f;
  if (!settings.is_object()) return true;
  // Tracks the setting being loaded for the error text. It stays null during the skybox step,
  // which the handler takes to mean "skybox".
  const std::string* current = nullptr;
  try {
    if (settings.contains("skybox")) {
      const Json& v = settings["skybox"];
      if (!v.is_string()) throw ReflectError("expected a material name, got " + describeJson(v));
      if (!setSkybox(v.get<std::string>(), error)) {
        error = "settings/skybox: " + error;
        return false;
      }
    }
    // Static because the handler reads a name through current after the try block's own locals are
    // gone.
    static const std::string kAmbient = "ambientLight", kFog = "fog", kFogColor = "fogColor",
                             kFogDensity = "fogDensity";
    // The assignment inside the subscript records the name before load runs, so an exception from
    // load is reported under the right setting.
    if (settings.contains(kAmbient))
      Codec<Color>::load(ambientLight, settings[*(current = &kAmbient)], nullptr);
    if (settings.contains(kFog)) Codec<bool>::load(fog, settings[*(current = &kFog)], nullptr);
    if (settings.contains(kFogColor))
      Codec<Color>::load(fogColor, settings[*(current = &kFogColor)], nullptr);
    if (settings.contains(kFogDensity))
      Codec<float>::load(fogDensity, settings[*(current = &kFogDensity)], nullptr);
  } catch (const std::exception& e) {
    error = "settings/" + (current ? *current : std::string("skybox")) + ": " + e.what();
    return false;
  }
  return true;
}

}  // namespace ws
