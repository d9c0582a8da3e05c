#pragma once
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/reflected.h"
#include "engine/core/routine.h"

namespace ws {

class Engine;
class GameObject;
class Transform;
class Log;
class Collider;
struct Collision;

// A behaviour attached to an object. The engine calls the lifecycle hooks in the frame
// order of the engine; see engine.h.
class Component : public Object {
  WS_TYPE(Component, Object)
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  std::string describe() const override;
  Transform& transform() const;
  Engine& engine() const;
  Log& log() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  template <class T>
  T* getComponent() const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  // A joint on this object broke under a force (or torque) above its limit.
  virtual void OnJointBreak(float /*breakForce*/) {}
  virtual void OnWillRenderObject() {}
  // The app went into the background (true: a phone's home key, a minimised window) or
  // came back to the front (false).
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Routines by the name they are reflected under, and by value.
  bool startRoutine(std::string_view name);
  void startRoutine(Routine routine, std::string name = {});
  void stopRoutine(std::string_view name);
  void stopAllRoutines();
  bool isRoutineRunning(std::string_view name) const;

  // Logs, once per component and field, that a reference set in the scene is missing.
  void reportMissing(std::string_view field) const;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
};

}  // namespace ws

#include "engine/core/game_object.h"

template <class T>
T* ws::Component::getComponent() const {
  return owner_->getComponent<T>();
}
