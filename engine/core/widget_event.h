#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace ws {

// One call a widget makes: a method of a component on a target object, with its arguments.
struct EventCall {
  Ref<GameObject> target;
  std::string component;
  std::string method;
  Json args = Json::array();
};

// A widget's event: the calls set in the scene, plus listeners added by code.
class WidgetEvent {
 public:
  std::vector<EventCall> calls;

  void addListener(std::function<void(const Json&)> listener) {
    listeners_.push_back(std::move(listener));
  }
  void removeAllListeners() { listeners_.clear(); }
  // Runs every call. A method of one argument whose call gives no arguments gets `value`.
  void invoke(const Json& value = Json()) const;

 private:
  std::vector<std::function<void(const Json&)>> listeners_;
};

template <>
struct Codec<WidgetEvent> {
  static constexpr FieldKind kind = FieldKind::Event;
  static std::string typeName() { return "event"; }
  static Json save(const WidgetEvent& e);
  static void load(WidgetEvent& out, const Json& v, RefResolver* refs);
  static void copy(const WidgetEvent& src, WidgetEvent& dst, const CloneMap& map);
  static Object* referent(const WidgetEvent&, int) { return nullptr; }
  static int size(const WidgetEvent& e) { return static_cast<int>(e.calls.size()); }
};

}  // namespace ws
