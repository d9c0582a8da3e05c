#pragma once
#include <memory>
#include <string>

namespace ws {

struct TypeInfo;

// Shared by an object and every Ref to it: cleared the moment the object is destroyed,
// even while its memory is kept until the end of the current frame phase.
struct LifeToken {
  bool alive = true;
  std::string name;  // what died, for the message when a Ref to it is used after
};

// Base of everything a scene can reference: game objects, components and assets.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int instanceId() const { return id_; }
  bool destroyed() const { return !life_->alive; }
  const std::shared_ptr<LifeToken>& life() const { return life_; }
  virtual const TypeInfo* reflectedType() const { return nullptr; }
  // What this is, for messages: "GameObject 'Crane/Hook'".
  virtual std::string describe() const;

 protected:
  void markDestroyed();

 private:
  std::shared_ptr<LifeToken> life_;
  int id_;
};

namespace detail {
// A Ref used through -> or * while empty or dead: says which object and stops.
[[noreturn]] void badRefUse(const LifeToken* life);
}  // namespace detail

// A reference that reads null once its target is destroyed, so a component never touches a
// destroyed object through a field set in a scene. Going through -> or * to nothing stops
// the program naming the object, rather than reading freed memory.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { reset(target); }

  T* get() const { return target_ && life_->alive ? target_ : nullptr; }
  T* operator->() const { return checked(); }
  T& operator*() const { return *checked(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset(T* target = nullptr) {
    target_ = target;
    life_ = target ? static_cast<const Object*>(target)->life() : nullptr;
  }

 private:
  T* checked() const {
    if (!target_ || !life_->alive) detail::badRefUse(life_.get());
    return target_;
  }
  T* target_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace ws
