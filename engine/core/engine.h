#pragma once
// The engine: one scene tree, the frame loop, time, routines, the log and the services.
//
// One frame, in this order:
//  1. systems sample input (a key "went down" is true for exactly this frame);
//  2. Start for components that are due (enabled, object active, not started yet);
//  3. fixed steps while the accumulated time allows: FixedUpdate of every component, then
//     each system's fixedStep (physics, then its trigger and collision calls);
//  4. Update in scene order (depth first, components in object order), then each system's
//     afterUpdate (animators evaluate the parameters that Update wrote);
//  5. routines waiting for the next frame or whose seconds have elapsed;
//  6. LateUpdate;
//  7. systems render (cameras by depth, will-render-object calls);
//  8. routines waiting for the end of the frame;
//  9. deferred destroys, then a requested scene load replaces the scene.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/json_fwd.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/service.h"
#include "engine/core/time.h"

namespace ws {

class Engine {
 public:
  // Replaces the current scene with the named one; returns false with a reason on failure,
  // in which case the current scene is left as it was.
  using SceneLoader = std::function<bool(Engine&, const std::string& name, std::string& error)>;
  using UrlOpener = std::function<void(const std::string& url)>;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Log& log() { return log_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Scene& scene() { return *scene_; }
  RoutineScheduler& routines() { return routines_; }
  bool headless = true;

  // ---- services ----
  template <class T>
  T* find() const {
    const std::size_t slot = serviceSlot<T>();
    return slot < services_.size() ? static_cast<T*>(services_[slot].get()) : nullptr;
  }
  // The service of type T, made with T(Engine&) on first use.
  template <class T>
  T& require() {
    if (T* s = find<T>()) return *s;
    return install(std::make_unique<T>(*this));
  }
  template <class T>
  T& install(std::unique_ptr<T> service) {
    T& ref = *service;
    if constexpr (std::is_base_of_v<System, T>) addSystem(&ref);
    const std::size_t index = serviceSlot<T>();
    if (index >= services_.size()) services_.resize(index + 1);
    auto& slot = services_[index];
    if (slot) retire(slot.get());
    slot = std::move(service);
    installOrder_.push_back(&ref);
    return ref;
  }

  // ---- objects ----
  GameObject* createObject(std::string name, GameObject* parent = nullptr);
  // Copies a template object and its children, components and fields; references inside
  // the copied tree point at the copies.
  GameObject* instantiate(GameObject& original, GameObject* parent = nullptr,
                          bool worldPositionStays = false);
  void destroy(GameObject* object, float delay = 0.0f);
  void destroy(Component* component, float delay = 0.0f);
  void destroyImmediate(GameObject* object);
  void destroyImmediate(Component* component);

  // An active object by name, or by path when the text holds '/'.
  GameObject* find(std::string_view nameOrPath);
  // An object by path from a root, inactive ones too.
  GameObject* findPath(std::string_view path);
  GameObject* findWithTag(std::string_view tag);
  std::vector<GameObject*> findAllWithTag(std::string_view tag);
  template <class T>
  T* findObjectOfType(bool includeInactive = false) {
    for (GameObject* o : scene_->objectsInOrder())
      if (includeInactive || o->activeInHierarchy())
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* o : scene_->objectsInOrder())
      if (includeInactive || o->activeInHierarchy())
        for (T* t : o->getComponents<T>()) out.push_back(t);
    return out;
  }

  // ---- the frame loop ----
  // `dt` real seconds; the game's clock moves on by dt times the time scale.
  void runFrame(float dt);
  void setFixedStep(float seconds) { time_.fixedDeltaTime = seconds; }

  // While building, components are added without lifecycle calls; endBuild wakes every
  // active object (Awake, OnEnable) in scene order.
  void beginBuild() { building_ = true; }
  void endBuild();
  bool building() const { return building_; }

  // ---- scenes ----
  void setSceneLoader(SceneLoader loader) { sceneLoader_ = std::move(loader); }
  // Asks for a scene change at the end of this frame; the rest of the frame still runs.
  void loadScene(std::string name);
  void reloadScene() { loadScene(scene_->name); }
  bool sceneChangePending() const { return !pendingScene_.empty(); }
  // Loads at once (between frames); false with a reason when it could not.
  bool loadSceneNow(const std::string& name, std::string& error);
  // Destroys every object of the current scene and starts an empty one.
  void unloadScene();
  // Called by the scene loader once the new scene's objects are built and awake.
  void sceneLoaded();
  // Builds a new scene apart from the current one: `build` fills engine.scene() while the
  // engine is building. When it fails the new scene is dropped without lifecycle calls and
  // the current one stays as it was; when it succeeds the old scene is unloaded, the new one
  // wakes (endBuild) and systems hear sceneLoaded().
  bool replaceScene(const std::function<bool(std::string& error)>& build, std::string& error);

  // ---- named engine values ("quality", "skybox") that scenarios read and write ----
  struct Property {
    std::function<Json()> get;
    std::function<bool(const Json&, std::string& error)> set;  // null when read-only
  };
  void registerProperty(const std::string& name, Property property) {
    properties_[name] = std::move(property);
  }
  const Property* property(const std::string& name) const {
    auto it = properties_.find(name);
    return it == properties_.end() ? nullptr : &it->second;
  }

  // ---- the application ----
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Only http and https addresses are opened, and never through a shell.
  void openUrl(const std::string& url);
  void setUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }
  // The app went into the background (true) or came back (false): every system hears
  // applicationPaused, then every enabled component of an active object OnApplicationPause.
  // Said once for each change.
  void applicationPaused(bool paused);
  bool inBackground() const { return inBackground_; }

  // Lifecycle plumbing used by GameObject and Component.
  void wake(Component& c);
  void enableCalls(Component& c, bool enable);
  // A component may have become due to start (woken, enabled, its object activated).
  void startsMayBeDue() { startsMayBeDue_ = true; }
  // Which components run changed: the pass lists are worked out again. (The tree's order
  // is followed through Scene::treeVersion.)
  void runningChanged() { ++runningVersion_; }

 private:
  void addSystem(System* system);
  void retire(Service* service);
  void runStarts();
  void refreshRunning();
  void runPass(const std::vector<Component*>& running, void (Component::*hook)());
  void processDestroys();
  void collectGraveyard();
  // Lifecycle calls and death of an object and its children; `release` also hands their
  // memory to the graveyard (an unload hands over the whole scene at once instead).
  void destroyObjectNow(GameObject& object, bool release = true);
  void destroyComponentNow(Component& component);
  void cloneInto(GameObject& original, GameObject& copy, CloneMap& map,
                 std::vector<std::pair<Component*, Component*>>& pairs);

  struct PendingDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    double at;
  };

  Log log_;
  Time time_;
  Random random_;
  RoutineScheduler routines_{time_};
  std::unique_ptr<Scene> scene_;
  // Services by a slot number each type takes on first use: looked up many times a frame,
  // so a hash of the type's name would cost more than the call it serves.
  static std::size_t nextServiceSlot();
  template <class T>
  static std::size_t serviceSlot() {
    static const std::size_t slot = nextServiceSlot();
    return slot;
  }
  std::vector<std::unique_ptr<Service>> services_;
  std::vector<System*> systems_;
  std::vector<Service*> installOrder_;  // services go in the reverse of this order
  std::vector<PendingDestroy> pendingDestroys_;
  std::vector<std::unique_ptr<GameObject>> graveyardObjects_;
  std::vector<std::unique_ptr<Component>> graveyardComponents_;
  std::unordered_map<std::string, Property> properties_;
  SceneLoader sceneLoader_;
  UrlOpener urlOpener_;
  std::string pendingScene_;
  double fixedAccumulator_ = 0.0;
  // Started, enabled components of active objects in scene order that take part in each
  // pass, kept while neither runningVersion_ nor the scene tree moved on.
  std::vector<Component*> fixedUpdating_;
  std::vector<Component*> updating_;
  std::vector<Component*> lateUpdating_;
  uint64_t runningVersion_ = 1;
  uint64_t runningBuiltAt_ = 0;
  uint64_t treeBuiltAt_ = 0;
  bool startsMayBeDue_ = false;
  bool building_ = false;
  bool quitRequested_ = false;
  bool inBackground_ = false;
};

}  // namespace ws
