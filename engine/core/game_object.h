#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/setting.h"
#include "engine/core/transform.h"

namespace ws {

class Component;
class Engine;
class Scene;
struct TypeInfo;

namespace detail {
// Whether `c` is of the reflected `type` or below it, by the reflection tables.
bool isOfType(const Component& c, const TypeInfo& type);
bool reflectsExactly(const TypeInfo& type, const std::type_info& cls);

// A dynamic_cast compares type names whenever the types differ, the usual case while
// looking through an object's components; the reflection tables answer with pointers. A
// class that borrows its base's table has only dynamic_cast to tell it apart.
template <class T>
T* componentAs(Component* c) {
  if constexpr (requires { T::staticType(); }) {
    static const bool exact = reflectsExactly(T::staticType(), typeid(T));
    if (exact) return isOfType(*c, T::staticType()) ? static_cast<T*>(c) : nullptr;
  }
  return dynamic_cast<T*>(c);
}
}  // namespace detail

// Objects the engine makes for its own use at run time (a mirror's reflection cameras):
// left out of the inspector's tree and of object paths, and never written to a file.
namespace hide {
inline constexpr int InHierarchy = 1, DontSave = 2, AndDontSave = 3;
}  // namespace hide

// A named node of the scene tree: tag, layer, activation, a transform and components.
class GameObject final : public Object {
 public:
  using ReflectBase = Object;
  static TypeInfo& staticType();
  const TypeInfo* reflectedType() const override { return &staticType(); }

  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  Setting<int, GameObject> layer{this, 0};
  int hideFlags = 0;  // hide:: bits
  bool hiddenInHierarchy() const { return (hideFlags & hide::InHierarchy) != 0; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return engine_; }
  Scene& scene() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  bool compareTag(std::string_view t) const { return tag == t; }

  GameObject* parent() const;
  void setParent(GameObject* parent, bool worldPositionStays = true);
  int childCount() const { return transform_.childCount(); }
  GameObject* child(int index) const;
  // A descendant by a path of names ("Arm/Bucket"), inactive ones too.
  GameObject* findChild(std::string_view path) const;
  // Names from the root down, joined by '/'.
  std::string path() const;
  std::string describe() const override { return "GameObject '" + path() + "'"; }

  // Components. Adding one to an active object wakes it at once.
  template <class T>
  T* addComponent() {
    return static_cast<T*>(addComponent(std::unique_ptr<Component>(new T())));
  }
  Component* addComponent(std::unique_ptr<Component> component);
  Component* addComponent(std::string_view typeName);  // null when the type is unknown

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = detail::componentAs<T>(c.get()); t && !t->destroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = detail::componentAs<T>(c.get()); t && !t->destroyed()) out.push_back(t);
    return out;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (T* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent())
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  // The index-th component whose type is, or derives from, the named type.
  Component* getComponent(std::string_view typeName, int index = 0) const;
  Component* getComponent(const TypeInfo& type, int index = 0) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Grows whenever a component is added to or removed from any object, so that what is
  // worked out from objects' components can be kept until it changes.
  static uint64_t componentsVersion() { return componentsVersion_; }
  // Grows whenever any object's layer changes: what layers decide is looked at again.
  static uint64_t layersVersion() { return layersVersion_; }
  void noteSettingChanged() { ++layersVersion_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  static inline uint64_t componentsVersion_ = 0;
  static inline uint64_t layersVersion_ = 0;
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Transform* c : transform_.children())
      c->gameObject().collectInChildren<T>(out, includeInactive);
  }
  void hierarchyActivationChanged();
  void refreshActivation(bool parentActive);

  Engine& engine_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool awake_ = false;
};

}  // namespace ws
