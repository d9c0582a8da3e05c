/*
 * Lets a component reach the engine, the log and the transform through the object that owns it,
 * switch itself on and off, and start and stop routines. The routines are held by the engine and
 * found by component and name. Apart from describe(), isActiveAndEnabled() and setEnabled(), the
 * methods here need an owner to be set.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(Component, t) {}

std::string Component::describe() const {
  const TypeInfo* type = reflectedType();
  return (type ? type->name : std::string("Component")) + " of '" +
         (owner_ ? owner_->path() : std::string("?")) + "'";
}

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }
Log& Component::log() const { return owner_->engine().log(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyed();
}

// Setting the same value again does nothing, so no hook runs twice. Without an owner, or once
// destroyed, only the flag changes.
void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!owner_ || destroyed()) return;
  engine().runningChanged();
  // Enabled while building, it gets no OnEnable yet but may be due to start.
  if (enabled) engine().startsMayBeDue();
  // On an inactive object the new flag is kept but no hook is called.
  if (engine().building() || !owner_->activeInHierarchy()) return;
  engine().enableCalls(*this, enabled);
}

bool Component::startRoutine(std::string_view name) {
  const TypeInfo* type = reflectedType();
  const RoutineInfo* routine = type ? type->findRoutine(name) : nullptr;
  if (!routine) {
    // The key holds the type and not the instance, so a hundred objects with the same wrong name
    // log one line. The key for an inactive object holds the instance id, so each of those is
    // reported.
    log().once(std::string("routine:") + (type ? type->name : "?") + ":" + std::string(name),
               "Routine '" + std::string(name) + "' does not exist on " +
                   (type ? type->name : std::string("component")) + " of " + owner_->path());
    return false;
  }
  // A routine cannot start on an inactive object: it would end at once.
  if (!owner_->activeInHierarchy()) {
    log().once(
        "routine-inactive:" + std::to_string(instanceId()) + ":" + std::string(name),
        "Routine '" + std::string(name) + "' not started: " + owner_->path() + " is inactive");
    return false;
  }
  engine().routines().start(*this, routine->start(static_cast<Object*>(this)), std::string(name));
  return true;
}

void Component::startRoutine(Routine routine, std::string name) {
  // Unlike the form that takes a name, this one drops the routine without a log line.
  if (!owner_->activeInHierarchy()) return;
  engine().routines().start(*this, std::move(routine), std::move(name));
}

void Component::stopRoutine(std::string_view name) {
  // Routines started by value have an empty name unless given one, so an empty name does not
  // single one out.
  if (name.empty()) return;
  engine().routines().stop(*this, name);
}

void Component::stopAllRoutines() { engine().routines().stopAll(*this); }

bool Component::isRoutineRunning(std::string_view name) const {
  return engine().routines().runningCount(*this, name) > 0;
}

void Component::reportMissing(std::string_view field) const {
  const TypeInfo* type = reflectedType();
  const std::string typeName = type ? type->name : "component";
  const std::string key = "missing:" + std::to_string(instanceId()) + ":" + std::string(field);
  log().once(key, owner_->path() + ": " + typeName + "." + std::string(field) +
                      " is not set in the scene");
}

}  // namespace ws
