/*
 * Turns a quality level into the fields the renderer reads. The level arrives from the engine
 * property, from a scene's settings or by a direct call, and all three end in SetQualityLevel,
 * which copies a row of the preset table into the public fields. JSON input is checked and refused
 * when out of range, while a direct call is clamped.
 */
#include "engine/render/quality_settings.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace ws {
namespace {

// Leaves out untouched on failure. The type is tested before the value is read, and the range is
// compared as long long so that a large number is not narrowed to int and mistaken for a valid
// level.
bool readLevel(const Json& v, int& out, std::string& error) {
  if (!v.is_number_integer() || v.get<long long>() < 0 ||
      v.get<long long>() >= QualitySettings::kLevelCount) {
    error = "expected a quality level 0, 1 or 2, got " + describeJson(v);
    return false;
  }
  out = v.get<int>();
  return true;
}

}  // namespace

const std::array<QualitySettings::Level, QualitySettings::kLevelCount>& QualitySettings::levels() {
  // The row index is the level, so the order matters and the row count must match kLevelCount.
  static const std::array<Level, kLevelCount> table = {{
      {"Low", 0.5f, false, 0, false, 1},
      {"Medium", 0.75f, false, 0, true, 2},
      {"High", 1.0f, true, 4, false, 4},
  }};
  return table;
}

QualitySettings::QualitySettings(Engine& engine) {
  // Brings the public fields in line with the table before anyone reads them.
  SetQualityLevel(2, true);
  engine.registerProperty("quality", {[this] { return Json(level_); },
                                      [this](const Json& v, std::string& error) {
                                        int level = 0;
                                        if (!readLevel(v, level, error)) {
                                          error = "quality: " + error;
                                          return false;
                                        }
                                        SetQualityLevel(level, true);
                                        return true;
                                      }});
}

// With applyExpensiveChanges false, going from level 2 to 0 turns shadows off but leaves
// antiAliasing at 4, although level() then reports 0.
void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
  level_ = clamp(level, 0, kLevelCount - 1);
  const Level& l = levels()[static_cast<std::size_t>(level_)];
  pixelLightCount = l.pixelLightCount;
  shadows = l.shadows;
  resolutionScale = l.resolutionScale;
  if (applyExpensiveChanges) {
    antiAliasing = l.antiAliasing;
    fxaa = l.fxaa;
  }
}

namespace {
// Runs during static initialisation; the comma expression only turns the call into a value for the
// constant.
[[maybe_unused]] const bool kSettingsDeclared = (Scene::declareSettings({"quality"}), true);
}  // namespace

// A scene that does not give "quality" keeps the present level; an invalid value also leaves it
// unchanged and returns false.
bool QualitySettings::applySceneSettings(const Json& settings, std::string& error) {
  if (!settings.is_object() || !settings.contains("quality")) return true;
  int level = 0;
  if (!readLevel(settings["quality"], level, error)) {
    error = "settings/quality: " + error;
    return false;
  }
  SetQualityLevel(level, true);
  return true;
}

}  // namespace ws
