/*
 * Runs the calls of a widget event and converts them to and from JSON. A call holds its component
 * and method as names, so invoke looks both up through reflection each time it runs. Loading
 * checks the names against the type registry, but not that the target carries such a component,
 * which is why invoke checks again. Listeners belong to the running object: they are neither
 * saved, loaded nor copied.
 */
#include "engine/core/widget_event.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace ws {

// Calls run in order, then the listeners. A call that cannot be made is skipped and the rest still
// run.
void WidgetEvent::invoke(const Json& value) const {
  for (const EventCall& call : calls) {
    GameObject* target = call.target.get();
    if (!target) continue;
    Component* c = target->getComponent(call.component);
    Log& log = target->engine().log();
    if (!c) {
      log.once("event:" + target->path() + call.component,
               "Widget event: " + target->path() + " has no " + call.component);
      continue;
    }
    // A copy, so that putting `value` in below leaves the stored call as it was.
    Json args = call.args.is_array() ? call.args : Json::array();
    const MethodInfo* m =
        c->reflectedType()->findMethod(call.method, static_cast<int>(args.size()));
    // The exact argument count is tried first. With no arguments and a value of 0.5, a method of
    // one argument is then called with [0.5]; the last resort is a lookup by name alone.
    if (!m && args.empty() && !value.is_null()) {
      m = c->reflectedType()->findMethod(call.method, 1);
      if (m) args = Json::array({value});
    }
    if (!m) m = c->reflectedType()->findMethod(call.method);
    if (!m) {
      log.once("event:" + call.component + "." + call.method,
               "Widget event: " + call.component + " has no method " + call.method);
      continue;
    }
    try {
      m->invoke(static_cast<Object*>(c), args, nullptr);
    } catch (const ReflectError& e) {
      // A ReflectError ends this call alone; other exceptions leave invoke.
      log.error("Widget event " + call.component + "." + call.method + ": " + e.what());
    }
  }
  for (const auto& listener : listeners_) listener(value);
}

Json Codec<WidgetEvent>::save(const WidgetEvent& e) {
  Json out = Json::array();
  for (const auto& c : e.calls)
    out.push_back({{"target", c.target ? Json(c.target->path()) : Json()},
                   {"component", c.component},
                   {"method", c.method},
                   {"args", c.args}});
  return out;
}

void Codec<WidgetEvent>::load(WidgetEvent& out, const Json& v, RefResolver* refs) {
  if (!v.is_array()) throw ReflectError("expected an array of calls, got " + describeJson(v));
  // Filled aside and moved in at the end, so a throw part way leaves `out` unchanged.
  std::vector<EventCall> calls;
  for (std::size_t i = 0; i < v.size(); ++i) {
    // Errors carry a place within the array: a bad target in the third call is reported at
    // "/2/target".
    const std::string at = "/" + std::to_string(i);
    const Json& c = v[i];
    if (!c.is_object()) throw ReflectError("expected a call object", at);
    for (const char* key : {"target", "component", "method"})
      if (!c.contains(key) || !c[key].is_string())
        throw ReflectError(std::string("a call needs \"") + key + "\" as a string", at);
    EventCall call;
    const auto path = c["target"].get<std::string>();
    // Without a resolver no path resolves, so any call in the array is refused.
    GameObject* target = refs ? refs->resolveObject(path) : nullptr;
    if (!target) throw ReflectError("unresolved path '" + path + "'", at + "/target");
    call.target.reset(target);
    call.component = c["component"].get<std::string>();
    const TypeInfo* type = TypeRegistry::instance().find(call.component);
    if (!type)
      throw ReflectError("unknown component type '" + call.component + "'", at + "/component");
    call.method = c["method"].get<std::string>();
    if (!type->findMethod(call.method))
      throw ReflectError(call.component + " has no method '" + call.method + "'", at + "/method");
    if (c.contains("args")) {
      if (!c["args"].is_array()) throw ReflectError("\"args\" must be an array", at + "/args");
      call.args = c["args"];
    }
    calls.push_back(std::move(call));
  }
  out.calls = std::move(calls);
}

void Codec<WidgetEvent>::copy(const WidgetEvent& src, WidgetEvent& dst, const CloneMap& map) {
  dst.calls = src.calls;
  // Each copied target goes through the clone map; `dst` keeps its own listeners.
  for (auto& c : dst.calls) c.target.reset(map.remap(c.target.get()));
}

}  // namespace ws
