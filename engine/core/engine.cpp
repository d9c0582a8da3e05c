/*
 * Runs a scene of game objects: makes, clones, finds and destroys them, makes their lifecycle
 * calls and drives each frame through its passes and systems. Changes raise a version or a flag,
 * and runStarts and refreshRunning work their lists out again when next asked. Death has two
 * stages: a thing gets its last calls and is marked destroyed, then waits in a graveyard, so that
 * pointers held by a running pass stay valid until collectGraveyard frees it. replaceScene builds
 * a new scene beside the current one and swaps only on success.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <atomic>
#include <typeinfo>

#include "engine/core/reflection.h"
#include "engine/core/web.h"

namespace ws {
namespace {
// Beyond this a frame's fixed steps reach their cap of a third of a second, and the game
// would run slower than asked.
constexpr float kMaxTimeScale = 10.0f;
}  // namespace

Engine::Engine() : scene_(std::make_unique<Scene>()) {
  registerProperty("timeScale", {[this] { return Json(time_.timeScale); },
                                 [this](const Json& value, std::string& error) {
                                   // The negated comparisons also refuse NaN, for which every
                                   // ordering test is false; the type check comes first because
                                   // get<double>() needs a number.
                                   if (!value.is_number() || !(value.get<double>() >= 0) ||
                                       !(value.get<double>() <= kMaxTimeScale)) {
                                     error = "expected a time scale of 0.." +
                                             floatText(kMaxTimeScale) + ", got " + value.dump();
                                     return false;
                                   }
                                   time_.timeScale = value.get<float>();
                                   return true;
                                 }});
}

Engine::~Engine() {
  // The scene goes first, while the services still exist: systems hear sceneUnloading, and
  // OnDisable and OnDestroy may still use them.
  unloadScene();
  routines_.clear();
  collectGraveyard();
  // Later services are built on earlier ones (a renderer on the render system, the store
  // under everything), so they go in the reverse order of their installation.
  systems_.clear();
  for (auto it = installOrder_.rbegin(); it != installOrder_.rend(); ++it)
    for (auto& service : services_)
      if (service.get() == *it) {
        // The slot is emptied, not erased, so the other slot numbers hold and find<T>() returns
        // null for a service already gone.
        service.reset();
        break;
      }
  services_.clear();
}

// Gives a service type its index into services_. serviceSlot<T>() keeps the number in a static, so
// it is drawn once per type and shared by all engines; the atomic counter lets first uses on
// different threads draw different numbers.
std::size_t Engine::nextServiceSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

// install() calls this before it overwrites the slot, which frees the old service: neither list
// may keep the pointer after that.
void Engine::retire(Service* service) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), service), systems_.end());
  installOrder_.erase(std::remove(installOrder_.begin(), installOrder_.end(), service),
                      installOrder_.end());
}

void Engine::addSystem(System* system) {
  systems_.push_back(system);
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](const System* a, const System* b) { return a->order() < b->order(); });
}

GameObject* Engine::createObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* object = owned.get();
  scene_->objects_.push_back(std::move(owned));
  if (parent) {
    object->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&object->transform_);
    object->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    scene_->addRoot(&object->transform_);
  }
  object->awake_ = object->activeInHierarchy_;
  scene_->markOrderDirty();
  return object;
}

// ---- lifecycle ----------------------------------------------------------------------------

void Engine::wake(Component& c) {
  if (c.destroyed()) return;
  startsMayBeDue_ = true;
  // Awake comes once in a component's life, even to a disabled one; the flag is set before the
  // call so that a wake from inside Awake does not repeat it.
  if (!c.awake_) {
    c.awake_ = true;
    c.Awake();
  }
  // Awake may have disabled or destroyed the component or deactivated its object, so all is
  // checked again. enabledCalled_ means that OnEnable was made and its OnDisable is still owed.
  if (c.enabled_ && !c.enabledCalled_ && !c.destroyed() && c.owner_->activeInHierarchy()) {
    c.enabledCalled_ = true;
    c.OnEnable();
  }
}

// Makes the calls that follow from a change but leaves enabled_ itself alone. OnDisable comes only
// after an OnEnable, so the two alternate.
void Engine::enableCalls(Component& c, bool enable) {
  if (enable) {
    wake(c);
  } else if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
}

void Engine::endBuild() {
  building_ = false;
  std::vector<GameObject*> order = scene_->objectsInOrder();
  for (GameObject* o : order) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    o->awake_ = true;
    // Goes by index and reads the size anew each time: Awake may add components, which can move
    // the vector's storage.
    for (std::size_t i = 0; i < o->components_.size(); ++i) wake(*o->components_[i]);
  }
}

void Engine::applicationPaused(bool paused) {
  if (paused == inBackground_) return;
  inBackground_ = paused;
  for (System* s : systems_) s->applicationPaused(paused);
  // A listener may activate or destroy objects; each hears it if it is still there.
  std::vector<Ref<Component>> listeners;
  for (GameObject* o : scene_->objectsInOrder())
    if (o->activeInHierarchy())
      for (const auto& c : o->components_)
        if (c->enabled()) listeners.emplace_back(c.get());
  for (const Ref<Component>& c : listeners)
    if (c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

void Engine::runStarts() {
  // Nothing woke, was enabled or activated since the last look: nobody waits to start.
  if (!startsMayBeDue_) return;
  // Cleared before the Start calls, so that whatever they wake raises it again and is looked at in
  // the next frame.
  startsMayBeDue_ = false;
  std::vector<Component*> due;
  for (GameObject* o : scene_->objectsInOrder()) {
    if (!o->activeInHierarchy()) continue;
    for (auto& c : o->components_)
      if (c->awake_ && c->enabled_ && !c->started_ && !c->destroyed()) due.push_back(c.get());
  }
  for (Component* c : due) {
    // Deactivated or disabled by an earlier Start: it starts later, if ever.
    if (c->destroyed() || c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy()) continue;
    c->started_ = true;
    runningChanged();
    c->Start();
  }
}

void Engine::refreshRunning() {
  if (runningBuiltAt_ == runningVersion_ && treeBuiltAt_ == Scene::treeVersion()) return;
  runningBuiltAt_ = runningVersion_;
  treeBuiltAt_ = Scene::treeVersion();
  fixedUpdating_.clear();
  updating_.clear();
  lateUpdating_.clear();
  for (GameObject* o : scene_->objectsInOrder()) {
    if (!o->activeInHierarchy()) continue;
    for (auto& owned : o->components_) {
      Component* c = owned.get();
      if (!c->started_ || !c->enabled_ || c->destroyed()) continue;
      // An unreflected subclass borrows its base's table, so only the exact type is known.
      const TypeInfo* type = c->reflectedType();
      const bool known = type && detail::reflectsExactly(*type, typeid(*c));
      // Uncertain types join every list: a needless entry costs one virtual call, a missing one
      // would leave an overridden hook uncalled.
      if (!known || type->overridesFixedUpdate) fixedUpdating_.push_back(c);
      if (!known || type->overridesUpdate) updating_.push_back(c);
      if (!known || type->overridesLateUpdate) lateUpdating_.push_back(c);
    }
  }
}

// `running` is one of the lists refreshRunning fills, so it is brought up to date first.
void Engine::runPass(const std::vector<Component*>& running, void (Component::*hook)()) {
  // The lists are rebuilt here, before the loop: a hook that adds or destroys components just
  // raises the version, so `running` keeps its storage while it is walked.
  refreshRunning();
  // What a call changes shows in the next pass; one destroyed or disabled by an earlier
  // call of this pass is skipped.
  for (Component* c : running)
    if (!c->destroyed() && c->enabled_ && c->owner_->activeInHierarchy()) (c->*hook)();
}

// ---- the frame ----------------------------------------------------------------------------

void Engine::runFrame(float unscaled) {
  const float dt = unscaled * time_.timeScale;
  ++time_.frameCount;
  time_.time += dt;
  time_.deltaTime = dt;
  time_.frameDeltaTime = dt;
  time_.unscaledDeltaTime = unscaled;

  for (System* s : systems_) s->beginFrame();  // 1
  runStarts();                                 // 2

  // 3: at most a third of a second of simulation per frame, so a stall does not snowball.
  const double step = time_.fixedDeltaTime;
  // Time left over from earlier frames counts too. With a step of 0.02 and nothing left over, a dt
  // of 0.05 runs two steps and carries 0.01 on; a dt of 0.5 is cut to 0.34, which gives 17 steps,
  // and the rest is dropped. The max lets a step longer than 0.34 still be reached.
  fixedAccumulator_ = std::min(fixedAccumulator_ + dt, std::max(step, 0.34));
  // The tolerance lets a step run when rounding leaves the sum a hair short. A step of 0 would
  // never use the time up, so it runs none.
  while (step > 0 && fixedAccumulator_ + 1e-9 >= step) {
    fixedAccumulator_ -= step;
    time_.inFixedStep = true;
    // Code in a fixed step reads the step as deltaTime, while frameDeltaTime keeps the frame's own
    // value.
    time_.deltaTime = static_cast<float>(step);
    runPass(fixedUpdating_, &Component::FixedUpdate);
    for (System* s : systems_) s->fixedStep(static_cast<float>(step));
    time_.inFixedStep = false;
    time_.deltaTime = dt;
  }

  runPass(updating_, &Component::Update);  // 4
  for (System* s : systems_) s->afterUpdate();
  routines_.resumeAfterUpdate();                   // 5
  runPass(lateUpdating_, &Component::LateUpdate);  // 6
  for (System* s : systems_) s->render();          // 7
  routines_.resumeEndOfFrame();                    // 8
  processDestroys();                               // 9
  if (!pendingScene_.empty()) {
    // Taken out before the load: unloadScene clears pendingScene_, and a request made while the
    // new scene wakes must stay for the next frame.
    const std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    std::string error;
    if (!loadSceneNow(name, error)) log_.error("Could not load scene '" + name + "': " + error);
  }
  collectGraveyard();
  for (System* s : systems_) s->endFrame();
}

// ---- destroying ---------------------------------------------------------------------------

void Engine::destroy(GameObject* object, float delay) {
  if (!object || object->destroyed()) return;
  // The delay counts game time: while the time scale is 0 it does not run out, though a delay of 0
  // is still due at the next processDestroys.
  pendingDestroys_.push_back({Ref<GameObject>(object), nullptr, time_.time + delay});
}

void Engine::destroy(Component* component, float delay) {
  if (!component || component->destroyed()) return;
  pendingDestroys_.push_back({nullptr, Ref<Component>(component), time_.time + delay});
}

void Engine::processDestroys() {
  std::vector<PendingDestroy> due;
  // Waiting entries move to the front and due ones to the back, both in order of request. At time
  // 10.0, one set for 10.5 waits and one set for 10.0 is due.
  auto keep =
      std::stable_partition(pendingDestroys_.begin(), pendingDestroys_.end(),
                            [&](const PendingDestroy& p) { return p.at > time_.time + 1e-9; });
  due.assign(std::make_move_iterator(keep), std::make_move_iterator(pendingDestroys_.end()));
  // The due entries leave the queue before any OnDestroy runs, since that may call destroy() and
  // grow it; such requests wait for the next frame.
  pendingDestroys_.erase(keep, pendingDestroys_.end());
  for (auto& p : due) {
    if (GameObject* o = p.object.get()) destroyImmediate(o);
    if (Component* c = p.component.get()) destroyImmediate(c);
  }
}

void Engine::destroyImmediate(GameObject* object) {
  if (!object || object->destroyed()) return;
  destroyObjectNow(*object);
  // The object is dead but its memory is in the graveyard, so its transform can still be unlinked.
  // Only this top one is; its descendants stay linked to each other.
  Transform& t = object->transform_;
  if (t.parent_)
    t.parent_->detachChild(&t);
  else
    scene_->removeRoot(&t);
  t.parent_ = nullptr;
  t.invalidate();
  scene_->markOrderDirty();
}

// Works from the top down: an object's components get OnDisable and OnDestroy before its
// children's do, and OnDestroy goes only to a component that had its Awake.
void Engine::destroyObjectNow(GameObject& object, bool release) {
  ++GameObject::componentsVersion_;
  runningChanged();
  routines_.stopAllOf(object);
  for (auto& c : object.components_) {
    if (c->destroyed()) continue;
    enableCalls(*c, false);
    if (c->awake_) c->OnDestroy();
    routines_.stopAll(*c);
    c->markDestroyed();
  }
  const std::vector<Transform*> children = object.transform_.children();
  for (Transform* c : children) destroyObjectNow(c->gameObject(), release);
  object.markDestroyed();
  if (!release) return;
  auto& list = scene_->objects_;
  auto it =
      std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
  if (it != list.end()) {
    graveyardObjects_.push_back(std::move(*it));
    list.erase(it);
  }
}

void Engine::destroyImmediate(Component* component) {
  if (!component || component->destroyed()) return;
  destroyComponentNow(*component);
}

// The component leaves its owner's list at once, but its memory goes to the graveyard, so a hook
// that destroys its own component can still return into it.
void Engine::destroyComponentNow(Component& component) {
  enableCalls(component, false);
  if (component.awake_) component.OnDestroy();
  routines_.stopAll(component);
  component.markDestroyed();
  auto& list = component.owner_->components_;
  auto it =
      std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (it != list.end()) {
    graveyardComponents_.push_back(std::move(*it));
    list.erase(it);
    ++GameObject::componentsVersion_;
  }
  runningChanged();
}

void Engine::collectGraveyard() {
  // A routine that destroyed its own object, or unloaded the scene, goes on running in it
  // until it yields; the frame's end frees the dead then.
  if (routines_.inRoutine()) return;
  // Components of a dead object die with it; its own components go first.
  graveyardComponents_.clear();
  graveyardObjects_.clear();
}

// ---- cloning ------------------------------------------------------------------------------

void Engine::cloneInto(GameObject& original, GameObject& copy, CloneMap& map,
                       std::vector<std::pair<Component*, Component*>>& pairs) {
  // The map is filled here and read when instantiate copies the fields, so a reference to a part
  // of the tree cloned later resolves as well.
  map.map[&original] = &copy;
  copy.tag = original.tag;
  copy.layer = original.layer;
  copy.activeSelf_ = original.activeSelf_;
  copy.transform_.localPosition_ = original.transform_.localPosition_;
  copy.transform_.localRotation_ = original.transform_.localRotation_;
  copy.transform_.localScale_ = original.transform_.localScale_;
  copy.transform_.invalidate();
  for (auto& c : original.components_) {
    if (c->destroyed()) continue;
    const TypeInfo* type = c->reflectedType();
    if (!type || !type->create) {
      log_.warning("Cannot clone an unreflected component on " + original.path());
      continue;
    }
    std::unique_ptr<Object> made = type->create();
    Component* made_c =
        copy.addComponent(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
    made_c->enabled_ = c->enabled_;
    map.map[c.get()] = made_c;
    pairs.emplace_back(c.get(), made_c);
  }
  for (Transform* child : original.transform_.children()) {
    GameObject* childCopy = createObject(child->gameObject().name, &copy);
    cloneInto(child->gameObject(), *childCopy, map, pairs);
  }
}

// Works in three steps: cloneInto makes the whole tree and the map, then the fields are copied,
// and only then are components woken, so Awake sees complete values.
GameObject* Engine::instantiate(GameObject& original, GameObject* parent, bool worldPositionStays) {
  const bool wasBuilding = building_;
  building_ = true;
  // Made as a root and moved under the parent only after cloning, so that cloning an object under
  // itself does not walk into the unfinished copy.
  GameObject* copy = createObject(original.name + "(Clone)");
  CloneMap map;
  std::vector<std::pair<Component*, Component*>> pairs;
  cloneInto(original, *copy, map, pairs);
  for (auto& [src, dst] : pairs)
    for (const FieldInfo* f : src->reflectedType()->allFields())
      if (!f->readOnly) f->copy(static_cast<Object*>(src), static_cast<Object*>(dst), map);
  if (parent) {
    copy->transform_.setParent(&parent->transform_, worldPositionStays);
  } else if (original.parent()) {
    // A root copy of a child keeps the original's world pose.
    copy->transform_.setPosition(original.transform_.position());
    copy->transform_.setRotation(original.transform_.rotation());
  }
  copy->refreshActivation(parent ? parent->activeInHierarchy() : true);
  building_ = wasBuilding;
  if (!building_) {
    std::vector<GameObject*> tree;
    std::vector<Transform*> stack{&copy->transform_};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      tree.push_back(&t->gameObject());
      // Pushed in reverse, so children come off the stack in order: with children A and B, A and
      // all below it are listed before B.
      for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
    }
    for (GameObject* o : tree) {
      if (!o->activeInHierarchy() || o->destroyed()) continue;
      o->awake_ = true;
      for (std::size_t i = 0; i < o->components_.size(); ++i) wake(*o->components_[i]);
    }
  }
  return copy;
}

// ---- finding ------------------------------------------------------------------------------

GameObject* Engine::findPath(std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  // For "/Level/Door/Handle" the root name is "Level" and the rest "Door/Handle". Without a slash,
  // or with nothing after it, the root itself is the answer.
  const auto slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  const std::string_view rest =
      slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (Transform* r : scene_->roots_) {
    if (r->gameObject().name != rootName || r->gameObject().hiddenInHierarchy()) continue;
    if (rest.empty()) return &r->gameObject();
    if (Transform* t = r->find(rest)) return &t->gameObject();
  }
  return nullptr;
}

GameObject* Engine::find(std::string_view nameOrPath) {
  if (nameOrPath.find('/') != std::string_view::npos) {
    GameObject* o = findPath(nameOrPath);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  for (GameObject* o : scene_->objectsInOrder())
    if (o->activeInHierarchy() && o->name == nameOrPath) return o;
  return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) {
  for (GameObject* o : scene_->objectsInOrder())
    if (o->activeInHierarchy() && o->tag == tag) return o;
  return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* o : scene_->objectsInOrder())
    if (o->activeInHierarchy() && o->tag == tag) out.push_back(o);
  return out;
}

// ---- scenes -------------------------------------------------------------------------------

void Engine::loadScene(std::string name) { pendingScene_ = std::move(name); }

bool Engine::loadSceneNow(const std::string& name, std::string& error) {
  if (!sceneLoader_) {
    error = "no scene loader is installed";
    return false;
  }
  const bool ok = sceneLoader_(*this, name, error);
  collectGraveyard();
  return ok;
}

void Engine::unloadScene() {
  for (System* s : systems_) s->sceneUnloading();
  // A copy, since OnDestroy may change the roots; it may also destroy a later root, hence the
  // check.
  const std::vector<Transform*> roots = scene_->roots_;
  for (Transform* r : roots)
    if (!r->gameObject().destroyed()) destroyObjectNow(r->gameObject(), false);
  // Handed over rather than freed, because a routine may still be running in one of them, and then
  // collectGraveyard leaves them for later.
  for (auto& o : scene_->objects_) graveyardObjects_.push_back(std::move(o));
  scene_->objects_.clear();
  scene_->roots_.clear();
  routines_.clear();
  pendingDestroys_.clear();
  pendingScene_.clear();
  collectGraveyard();
  scene_ = std::make_unique<Scene>();
  // Time saved up in the old scene must not cause a fixed step in the new one.
  fixedAccumulator_ = 0.0;
  runningChanged();
}

void Engine::sceneLoaded() {
  for (System* s : systems_) s->sceneLoaded();
}

bool Engine::replaceScene(const std::function<bool(std::string& error)>& build,
                          std::string& error) {
  // scene_ itself is swapped, since createObject and scene() work on it: the build fills the new
  // scene while the old one is held aside.
  std::unique_ptr<Scene> old = std::move(scene_);
  scene_ = std::make_unique<Scene>();
  const bool wasBuilding = building_;
  building_ = true;
  const bool ok = build(error);
  std::unique_ptr<Scene> made = std::move(scene_);
  scene_ = std::move(old);
  building_ = wasBuilding;
  if (!ok) return false;  // `made` never woke: dropping it makes no lifecycle calls
  // The old scene is back in place here, so its OnDisable and OnDestroy calls find their own
  // scene. The empty one that unloadScene leaves is replaced at once.
  unloadScene();
  scene_ = std::move(made);
  scene_->markOrderDirty();
  runningChanged();
  endBuild();
  sceneLoaded();
  return true;
}

void Engine::openUrl(const std::string& url) {
  // Checked first, so an installed opener too gets only addresses that passed.
  if (!isWebAddress(url)) {
    log_.warning("Refused to open '" + url + "': only http and https addresses are opened");
    return;
  }
  if (urlOpener_) {
    urlOpener_(url);
  } else if (headless) {
    // A stand-in, declared as one: no browser exists in a headless run, so the log line
    // is what a scenario checks.
    log_.info("Open URL: " + url);
  } else {
    std::string error;
    if (!openInBrowser(url, error)) log_.warning("Could not open " + url + ": " + error);
  }
}

}  // namespace ws
