/*
 * Keeps a scene node's place in the tree, its activation and its components. Tree queries go
 * through the transform, which holds the parent and child links. Activation flows downward:
 * setActive changes the object's own flag, then refreshActivation combines it with the parent's
 * state, notifies the engine and recurses into the children. Components are owned here and are
 * woken through the engine, unless it is still building.
 */
#include "engine/core/game_object.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace ws {

namespace detail {
// Climbs the chain of base tables comparing addresses. A component without a table matches
// nothing.
bool isOfType(const Component& c, const TypeInfo& type) {
  for (const TypeInfo* t = c.reflectedType(); t; t = t->base)
    if (t == &type) return true;
  return false;
}
// Equal addresses settle the usual case; the full comparison is needed because one class may have
// several type_info objects across shared libraries.
bool reflectsExactly(const TypeInfo& type, const std::type_info& cls) {
  return type.exact && (type.exact == &cls || *type.exact == cls);
}
}  // namespace detail

WS_REFLECT(GameObject, t) {
  t.field("name", &GameObject::name)
      .field("tag", &GameObject::tag)
      .field("layer", &GameObject::layer)
      .range(0, 31, "a layer")
      .property("activeSelf", &GameObject::activeSelf, &GameObject::setActive)
      .readOnly("activeInHierarchy", &GameObject::activeInHierarchy)
      .property(
          "parent", [](const GameObject& o) { return Ref<GameObject>(o.parent()); },
          [](GameObject& o, const Ref<GameObject>& parent) { o.setParent(parent.get()); })
      .readOnly("childCount", &GameObject::childCount);
}

GameObject::GameObject(Engine& engine, std::string objectName)
    : name(std::move(objectName)), engine_(engine), transform_(*this) {}

GameObject::~GameObject() = default;

Scene& GameObject::scene() const { return engine_.scene(); }

GameObject* GameObject::parent() const {
  return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
  transform_.setParent(newParent ? &newParent->transform() : nullptr, worldPositionStays);
}

GameObject* GameObject::child(int index) const {
  Transform* t = transform_.child(index);
  return t ? &t->gameObject() : nullptr;
}

GameObject* GameObject::findChild(std::string_view childPath) const {
  Transform* t = transform_.find(childPath);
  // A result that is this object's own transform is not a descendant, so it gives null.
  return t && t != &transform_ ? &t->gameObject() : nullptr;
}

std::string GameObject::path() const {
  std::string out = name;
  for (const GameObject* p = parent(); p; p = p->parent()) out = p->name + "/" + out;
  return out;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  hierarchyActivationChanged();
}

void GameObject::hierarchyActivationChanged() {
  // The parent's stored state already covers all its ancestors, so one step up is enough. A root
  // counts as having an active parent.
  refreshActivation(parent() ? parent()->activeInHierarchy_ : true);
}

void GameObject::refreshActivation(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  const bool was = activeInHierarchy_;
  // Stored before any lifecycle call, so code run by those calls already sees the new state.
  activeInHierarchy_ = now;
  if (was != now) engine_.runningChanged();
  // Activated while building, its awake components may be due to start.
  if (now && !was) engine_.startsMayBeDue();
  if (was != now && !engine_.building()) {
    if (now) {
      awake_ = true;
      // Indexed, with the size read again each turn: a component added during a call may
      // reallocate the vector and would break an iterator.
      for (std::size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->destroyed()) engine_.wake(*components_[i]);
    } else {
      for (std::size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->destroyed()) engine_.enableCalls(*components_[i], false);
      engine_.routines().stopAllOf(*this);
    }
  }
  // Children copied: a lifecycle call may re-parent.
  const std::vector<Transform*> children = transform_.children();
  for (Transform* c : children) c->gameObject().refreshActivation(now);
}

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // The owner is set before the component can be woken, since its code may ask for its game
  // object.
  c->owner_ = this;
  components_.push_back(std::move(component));
  ++componentsVersion_;
  engine_.runningChanged();
  if (activeInHierarchy_ && !engine_.building()) engine_.wake(*c);
  return c;
}

Component* GameObject::addComponent(std::string_view typeName) {
  const TypeInfo* type = TypeRegistry::instance().find(typeName);
  if (!type || !type->isComponent || !type->create) return nullptr;
  std::unique_ptr<Object> made = type->create();
  // The downcast rests on the isComponent check above; release passes ownership on without a
  // second owner.
  return addComponent(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
}

Component* GameObject::getComponent(const TypeInfo& type, int index) const {
  for (const auto& c : components_) {
    if (c->destroyed()) continue;
    const TypeInfo* t = c->reflectedType();
    // The index drops only on a live match, as && stops early. With index 1, the first match
    // lowers it to 0 and the second is returned.
    if (t && t->isA(type) && index-- == 0) return c.get();
  }
  return nullptr;
}

Component* GameObject::getComponent(std::string_view typeName, int index) const {
  const TypeInfo* type = TypeRegistry::instance().find(typeName);
  return type ? getComponent(*type, index) : nullptr;
}

}  // namespace ws
