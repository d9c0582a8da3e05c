#pragma once
// A field whose writes its owner hears about. It reads and assigns as a plain value, so code
// and scenes keep writing `body->mass = 5`; a system that mirrors the field into a library
// (physics) then applies only what changed, instead of comparing every field with a copy of
// it every step.
//
//   class Body : public Component {
//     Setting<float, Body> mass{this, 1};
//     void noteSettingChanged() { dirty = true; }  // called after a write that changed it
//   };
#include <type_traits>
#include <utility>

namespace ws {

template <class T, class Owner>
class Setting {
 public:
  Setting(Owner* owner, T value) : value_(std::move(value)), owner_(owner) {}
  Setting(const Setting&) = delete;
  Setting& operator=(const Setting& other) { return *this = other.value_; }
  Setting& operator=(const T& value) {
    if (!(value == value_)) {
      value_ = value;
      owner_->noteSettingChanged();
    }
    return *this;
  }
  template <class U = T>
  requires std::is_integral_v<U> Setting& operator|=(U bits) {
    return *this = static_cast<T>(value_ | bits);
  }
  template <class U = T>
  requires std::is_integral_v<U> Setting& operator&=(U bits) {
    return *this = static_cast<T>(value_ & bits);
  }

  // One member of a struct-valued setting.
  template <class M, class U = T>
  requires std::is_class_v<U>
  void set(M U::*member, const std::type_identity_t<M>& value) {
    if (value_.*member == value) return;
    value_.*member = value;
    owner_->noteSettingChanged();
  }

  operator const T&() const { return value_; }
  const T& get() const { return value_; }
  const T* operator->() const { return &value_; }
  friend bool operator==(const Setting& a, const T& b) { return a.value_ == b; }

 private:
  T value_;
  Owner* owner_;
};

}  // namespace ws
