/*
 * Loads a known scene behind a loading screen. LoadScene finds the entry, shows its screen, then
 * either runs simulate() to fill the bar over time or goes straight to finish(), which requests
 * the scene change. watchLoad() then waits for the outcome and undoes the loading state if this
 * object is still there. The loading flag blocks a second load, and ownsScreen_ records whether
 * this manager has a screen up.
 */
#include "engine/packages/scene_loader/scene_loading_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/loading_screen.h"

namespace ws {

WS_REFLECT(SceneLoadingManager, t) {
  t.field("screens", &SceneLoadingManager::screens)
      .field("towtruckScene", &SceneLoadingManager::towtruckScene)
      .field("wreckerScene", &SceneLoadingManager::wreckerScene)
      .field("loading", &SceneLoadingManager::loading)
      .field("loadingScene", &SceneLoadingManager::loadingScene)
      .field("progress", &SceneLoadingManager::progress)
      .method("LoadTowtruck", &SceneLoadingManager::LoadTowtruck)
      .method("LoadWrecker", &SceneLoadingManager::LoadWrecker)
      .method("LoadScene", &SceneLoadingManager::LoadScene);
}

void SceneLoadingManager::Awake() {
  for (SceneLoadingManager* other : engine().findObjectsOfType<SceneLoadingManager>(true)) {
    // Destroyed managers are passed over, so one on its way out does not make a new one remove
    // itself.
    if (other == this || other->destroyed()) continue;
    log().warning(gameObject().path() + ": a second SceneLoadingManager; " +
                  other->gameObject().path() + " stays the shared one");
    engine().destroy(this);
    return;
  }
}

void SceneLoadingManager::OnDestroy() {
  // A duplicate removed in Awake has shown no screen, so its destruction must not hide the one the
  // shared manager may have up.
  if (ownsScreen_) hideScreen();
}

SceneLoadingManager* SceneLoadingManager::instance(Engine& engine) {
  for (SceneLoadingManager* m : engine.findObjectsOfType<SceneLoadingManager>(true))
    if (!m->destroyed()) return m;
  return nullptr;
}

void SceneLoadingManager::LoadTowtruck() { LoadScene(towtruckScene); }
void SceneLoadingManager::LoadWrecker() { LoadScene(wreckerScene); }

bool SceneLoadingManager::LoadScene(const std::string& sceneName) {
  const auto entry = std::find_if(screens.begin(), screens.end(),
                                  [&](const auto& e) { return e.sceneName == sceneName; });
  // The name is checked before the loading flag, so an unknown scene gives false even during a
  // load, while a known one gives true although only the first is being loaded.
  if (entry == screens.end()) return false;
  if (loading) return true;  // one load at a time; the first choice wins
  loading = true;
  loadingScene = sceneName;
  progress = 0.0f;
  showScreen(*entry);
  // A duration of zero or less skips the routine, which also keeps simulate() from dividing by
  // zero.
  if (entry->simulateProgress && entry->simulatedSeconds > 0.0f)
    startRoutine(simulate(entry->simulatedSeconds), "SimulateProgress");
  else
    finish();
  return true;
}

Routine SceneLoadingManager::simulate(float seconds) {
  float elapsed = 0.0f;
  while (elapsed < seconds) {
    co_await NextFrame{};
    elapsed += engine().time().deltaTime;
    // With 1.5 seconds to fill, 0.6 elapsed seconds give 0.4. The cap covers a last frame that
    // overshoots.
    progress = std::min(1.0f, elapsed / seconds);
    showProgress();
  }
  finish();
}

void SceneLoadingManager::finish() {
  // The path without simulation arrives here at 0, so the bar is set to full for both paths.
  progress = 1.0f;
  showProgress();
  // The new scene replaces this one at the end of the frame.
  engine().loadScene(loadingScene);
  startRoutine(watchLoad(), "WatchLoad");
}

// Still here once the load was tried: the scene could not be loaded (the engine has logged
// why). The screen goes, so the player is not left behind a loading screen that never ends.
Routine SceneLoadingManager::watchLoad() {
  // Waits at least one frame before the first check, and then for as long as the change is
  // pending.
  do {
    co_await NextFrame{};
  } while (engine().sceneChangePending());
  log().warning(gameObject().path() + ": scene '" + loadingScene + "' did not load");
  hideScreen();
  // Clearing the flag lets LoadScene accept a new request after a failed load.
  loading = false;
}

void SceneLoadingManager::showScreen(const LoadingScreenEntry& entry) {
  LoadingScreen& screen = engine().require<LoadingScreen>();
  Random& random = engine().random();
  const auto pick = [&](const auto& list) { return random.range(0, int(list.size())); };
  // The empty checks here and for the backgrounds keep pick() from being asked for an index into
  // an empty list.
  std::string tip = entry.tips.empty() ? std::string() : entry.tips[pick(entry.tips)];
  if (!entry.tipKey.empty()) {
    const int level = engine().require<Prefs>().getInt(entry.tipKey);
    // With five tips, a saved level of 2 shows tips[2]; a level of 7 is out of range and keeps the
    // random tip.
    if (level >= 0 && level < int(entry.tips.size())) tip = entry.tips[level];
  }
  screen.show(entry.title, tip);
  screen.sprite = entry.backgrounds.empty() ? nullptr : entry.backgrounds[pick(entry.backgrounds)];
  ownsScreen_ = true;
}

void SceneLoadingManager::showProgress() {
  if (ownsScreen_) engine().require<LoadingScreen>().setProgress(progress);
}

// The loading screen goes when the scene that asked for it is replaced.
void SceneLoadingManager::hideScreen() {
  engine().require<LoadingScreen>().hide();
  ownsScreen_ = false;
}

}  // namespace ws
