// The scene's physics settings: the solver's iterations and when bodies fall asleep.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/physics/physics_world_impl.h"

namespace ws {

namespace {

[[maybe_unused]] const bool kSettingsDeclared =
    (Scene::declareSettings({"solverIterations", "sleepThreshold", "sleepAngularThreshold"}), true);

// The number in [lo, hi] under `key`, left as it is when the key is absent; false on bad input.
bool readNumber(const Json& settings, const char* key, double lo, double hi, bool whole,
                double& out, std::string& error) {
  if (!settings.contains(key)) return true;
  const Json& v = settings[key];
  if (!v.is_number() || (whole && !v.is_number_integer()) || !(v.get<double>() >= lo) ||
      !(v.get<double>() <= hi)) {
    error = std::string("settings/") + key + ": expected " +
            (whole ? "a whole number" : "a number") + " of " + floatText(float(lo)) + ".." +
            floatText(float(hi)) + ", got " + (v.is_number() ? v.dump() : describeJson(v));
    return false;
  }
  out = v.get<double>();
  return true;
}

}  // namespace

void PhysicsWorld::sceneLoaded() {
  const Scene& scene = engine_.scene();
  std::string error;
  if (!applySceneSettings(scene.settings(), error))
    engine_.log().error((scene.file.empty() ? "scene '" + scene.name + "'" : scene.file) + ": " +
                        error);
}

bool PhysicsWorld::applySceneSettings(const Json& settings, std::string& error) {
  // Every scene starts from the defaults; a bad value keeps the default.
  double iterations = kDefaultSolverIterations, linear = kDefaultSleepThreshold,
         angular = kDefaultSleepThreshold;
  bool ok = true;
  if (settings.is_object()) {
    ok = readNumber(settings, "solverIterations", 1, 200, true, iterations, error) && ok;
    if (ok) ok = readNumber(settings, "sleepThreshold", 0, 100, false, linear, error);
    if (ok) ok = readNumber(settings, "sleepAngularThreshold", 0, 100, false, angular, error);
  }
  impl_->world.getSolverInfo().m_numIterations = static_cast<int>(iterations);
  sleepLinear_ = static_cast<float>(linear);
  sleepAngular_ = static_cast<float>(angular);
  for (auto& [id, r] : impl_->bodies) r->rigid->setSleepingThresholds(sleepLinear_, sleepAngular_);
  return ok;
}

int PhysicsWorld::solverIterations() const { return impl_->world.getSolverInfo().m_numIterations; }

}  // namespace ws
