#pragma once
#include <string_view>

#include "engine/core/object.h"

namespace ws {

class Component;
class DrivenVehicle;
class GameObject;
class RigidBody;

// The switches a stage sensor throws, each on a reference set in the scene. An empty
// reference is logged once, under the field's name, and skipped.
class StageSteps {
 public:
  explicit StageSteps(const Component& sensor) : sensor_(sensor) {}

  void show(const Ref<GameObject>& object, std::string_view field, bool on) const;
  template <class T>
  void enable(const Ref<T>& component, std::string_view field, bool on) const {
    enableComponent(component.get(), field, on);
  }
  // Frozen in place (moved only by the scene), or physical again.
  void kinematic(const Ref<RigidBody>& body, std::string_view field, bool frozen) const;
  // Releases the excavator's four drive controls.
  void resetle(const Ref<DrivenVehicle>& excavator, std::string_view field) const;

 private:
  void enableComponent(Component* component, std::string_view field, bool on) const;
  const Component& sensor_;
};

}  // namespace ws
