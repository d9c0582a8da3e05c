/*
 * Plays a controller's states on an object, layer by layer. The setters change one parameter map
 * that all layers read for speeds and conditions. Each advance moves every layer's clock, collects
 * the events passed, takes at most one transition per layer and poses the object from the
 * resulting state. Events fire only after all layers are done, since a receiver may change states
 * or destroy the animator. Wrong names and layers in calls are logged once, while the controller
 * and parameters setters throw.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace ws {

using PlayFn = void (Animator::*)(const std::string&, int, float);

WS_REFLECT(Animator, t) {
  t.property("controller", &Animator::controller, &Animator::setController)
      .property("parameters", &Animator::parameters, &Animator::setParameters)
      .field("speed", &Animator::speed)
      .readOnly("currentState", &Animator::currentState)
      .readOnly("normalizedTime", &Animator::normalizedTime)
      .method("SetFloat", &Animator::SetFloat)
      .method("SetInteger", &Animator::SetInteger)
      .method("SetBool", &Animator::SetBool)
      .method("SetTrigger", &Animator::SetTrigger)
      .method("ResetTrigger", &Animator::ResetTrigger)
      .method("Play", static_cast<PlayFn>(&Animator::Play));
}

namespace {
using Kind = AnimatorParameter::Kind;

// Bool and Trigger share the field b and one group of accessors; the other kinds use the numeric
// ones, and find rejects a call from the wrong group.
bool isFlag(Kind k) { return k == Kind::Bool || k == Kind::Trigger; }

// A state without a clip keeps time as if its clip were 1 s long.
double lengthOf(const AnimatorState& state) {
  // The result is above 0 in either case, so times can be divided by it.
  return state.clip && state.clip->length > 0 ? double(state.clip->length) : 1.0;
}
}  // namespace

void Animator::Awake() { engine().require<AnimatorSystem>(); }

// Starts from the new controller's defaults and lays the kept overrides on top, so values set
// earlier survive the change. Overrides are applied to a local map first: if one is rejected, the
// throw leaves the old controller, parameters and layer states in place.
void Animator::setController(const std::shared_ptr<AnimatorController>& controller) {
  std::map<std::string, AnimatorParameter> params;
  if (controller) params = controller->defaults();
  for (const auto& [name, value] : overrides_.items()) {
    auto it = params.find(name);
    std::string reason;
    if (it == params.end() && controller)
      throw ReflectError("controller '" + controller->name + "' has no parameter '" + name + "'");
    if (it == params.end()) {
      AnimatorParameter::declare(value, params[name], reason);
    } else if (!it->second.assign(value, reason)) {
      throw ReflectError("parameter '" + name + "': " + reason);
    }
  }
  controller_ = controller;
  params_ = std::move(params);
  // Playback restarts on every layer, even when the same controller is set again.
  layers_.assign(controller_ ? controller_->layers.size() : 0, LayerPlay{});
  for (int l = 0; l < layerCount(); ++l) enter(l, controller_->defaultStateOf(l), 0);
}

Json Animator::parameters() const {
  Json out = Json::object();
  for (const auto& [name, p] : params_) out[name] = p.save();
  return out;
}

void Animator::setParameters(const Json& values) {
  if (!values.is_object())
    throw ReflectError("expected an object of named values, got " + describeJson(values));
  // All or nothing: check every value on a copy first.
  auto params = params_;
  for (const auto& [name, value] : values.items()) {
    std::string reason;
    auto it = params.find(name);
    if (it == params.end()) {
      if (controller_)
        throw ReflectError("controller '" + controller_->name + "' has no parameter '" + name + "'",
                           "/" + name);
      if (!AnimatorParameter::declare(value, params[name], reason))
        throw ReflectError(reason, "/" + name);
    } else if (!it->second.assign(value, reason)) {
      throw ReflectError("parameter '" + name + "': " + reason, "/" + name);
    }
  }
  // Only what changed is kept over the controller's defaults: the runner writes the whole map.
  for (const auto& [name, value] : values.items()) {
    auto old = params_.find(name);
    // Must run before params_ is replaced below. A default of 1 written back as 1 is not recorded,
    // while a 2 is, and setController will apply it again later.
    if (old == params_.end() || old->second.save() != params[name].save()) overrides_[name] = value;
  }
  params_ = std::move(params);
}

void Animator::misuse(const std::string& key, const std::string& text) const {
  log().once("animator:" + std::to_string(instanceId()) + ":" + key,
             "Animator on '" + gameObject().path() + "': " + text);
}

// Returns null, after logging, both for an unknown name and for a parameter of the wrong group, so
// the getters fall back to 0 or false and the setters do nothing.
const AnimatorParameter* Animator::find(const std::string& name, bool wantFlag,
                                        const char* call) const {
  auto it = params_.find(name);
  if (it == params_.end()) {
    misuse(std::string(call) + ":" + name, std::string(call) + ": no parameter '" + name + "'");
    return nullptr;
  }
  if (isFlag(it->second.kind) != wantFlag) {
    misuse(std::string(call) + ":" + name, std::string(call) + ": '" + name + "' is a " +
                                               AnimatorParameter::kindName(it->second.kind) +
                                               " parameter");
    return nullptr;
  }
  return &it->second;
}

// The cast only undoes the const that find added: this method is non-const and the entry lies in
// its own params_.
AnimatorParameter* Animator::param(const std::string& name, bool wantFlag, const char* call) {
  return const_cast<AnimatorParameter*>(find(name, wantFlag, call));
}

void Animator::SetFloat(const std::string& name, float value) {
  AnimatorParameter* p = param(name, false, "SetFloat");
  if (!p) return;
  // An int parameter set as a float keeps its kind, as a scene value would.
  std::string reason;
  // For an int parameter 2.6 is passed on as 3, and 2.5 as 3 too, since std::round takes halves
  // away from zero.
  if (!p->assign(p->kind == Kind::Int ? Json(std::round(value)) : Json(value), reason))
    misuse("SetFloat:" + name, reason);
}

void Animator::SetInteger(const std::string& name, int value) {
  if (AnimatorParameter* p = param(name, false, "SetInteger")) {
    std::string reason;
    p->assign(Json(value), reason);
  }
}

void Animator::SetBool(const std::string& name, bool value) {
  if (AnimatorParameter* p = param(name, true, "SetBool")) p->b = value;
}

// Time does not clear a trigger: it stays set until a transition conditioned on it is taken or
// another call clears it.
void Animator::SetTrigger(const std::string& name) {
  if (AnimatorParameter* p = param(name, true, "SetTrigger")) p->b = true;
}

void Animator::ResetTrigger(const std::string& name) {
  if (AnimatorParameter* p = param(name, true, "ResetTrigger")) p->b = false;
}

float Animator::GetFloat(const std::string& name) const {
  const AnimatorParameter* p = find(name, false, "GetFloat");
  return p ? p->number() : 0.0f;
}

int Animator::GetInteger(const std::string& name) const {
  const AnimatorParameter* p = find(name, false, "GetInteger");
  return p ? (p->kind == Kind::Int ? p->i : int(std::lround(p->f))) : 0;
}

bool Animator::GetBool(const std::string& name) const {
  const AnimatorParameter* p = find(name, true, "GetBool");
  return p && p->b;
}

// Null covers each case with nothing to play: no controller, a layer out of range or a state index
// outside the list.
const AnimatorState* Animator::stateOf(int layer) const {
  if (!controller_ || layer < 0 || layer >= layerCount()) return nullptr;
  const int s = layers_[layer].state;
  const auto& states = controller_->layers[layer].states;
  return s >= 0 && s < int(states.size()) ? &states[s] : nullptr;
}

void Animator::enter(int layer, int state, double time) { layers_[layer] = LayerPlay{state, time}; }

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  if (!controller_ || layer < 0 || layer >= layerCount()) {
    misuse("Play-layer:" + std::to_string(layer),
           "Play('" + state + "'): no layer " + std::to_string(layer));
    return;
  }
  const int s = controller_->findState(layer, state);
  if (s < 0) {
    misuse("Play:" + std::to_string(layer) + ":" + state,
           "Play: no state '" + state + "' on layer " + std::to_string(layer));
    return;
  }
  // The argument counts in clip lengths: 0.5 in a 4 s clip starts at 2 s. Events before that point
  // do not fire, since only time passed in stepLayer is checked.
  enter(layer, s, double(normalizedTime) * lengthOf(controller_->layers[layer].states[s]));
}

std::string Animator::GetCurrentStateName(int layer) const {
  const AnimatorState* s = stateOf(layer);
  return s ? s->name : std::string();
}

bool Animator::IsInState(int layer, const std::string& state) const {
  const AnimatorState* s = stateOf(layer);
  return s && s->name == state;
}

float Animator::GetNormalizedTime(int layer) const {
  const AnimatorState* s = stateOf(layer);
  if (!s) return 0.0f;
  // A looping clip's time is not wrapped, so 2.5 means halfway through the third round.
  return float(layers_[layer].time / lengthOf(*s));
}

void Animator::advance(float dt) {
  std::vector<Crossed> crossed;
  for (int l = 0; l < layerCount(); ++l) stepLayer(l, dt, crossed);
  fire(crossed);
}

namespace {

// Whether the span played this frame reaches an event: (from, to] forward, [to, from)
// backward. Leaving the point where a state starts is not reaching it, so an end stop at 0
// reports only on arrival, never as the arm sets off from it.
bool crosses(double from, double to, double at) {
  // With an event at 1, going from 0.9 to 1.0 reaches it and from 1.0 to 1.1 does not; backward,
  // 1.1 to 1.0 reaches it and 1.0 to 0.9 does not.
  if (to > from) return at > from && at <= to;
  if (to < from) return at >= to && at < from;
  return false;
}

}  // namespace

void Animator::stepLayer(int layer, float dt, std::vector<Crossed>& crossed) {
  const AnimatorState* state = stateOf(layer);
  if (!state) return;
  LayerPlay& play = layers_[layer];
  const std::shared_ptr<AnimationClip>& clip = state->clip;
  const double length = lengthOf(*state);
  const bool loop = clip && clip->loop;
  // The state's speed, the animator's and, if one is named, a parameter's are multiplied. With the
  // first two positive, a parameter of -1 plays the state backward and 0 holds it still.
  float rate = state->speed * speed;
  if (!state->speedParameter.empty())
    if (const AnimatorParameter* p = find(state->speedParameter, false, "a state's speed"))
      rate *= p->number();
  const double from = play.time;
  double to = from + double(rate) * dt;
  // A clip that does not loop rests at whichever end it reaches.
  if (!loop) to = std::clamp(to, 0.0, length);
  if (clip) {
    for (const AnimationEvent& ev : clip->events) {
      if (!loop) {
        // The event pointer leads into the clip, so the shared clip pointer travels with it and
        // keeps it valid until fire has run, even if a receiver swaps the controller.
        if (crosses(from, to, ev.time)) crossed.push_back({&ev, clip});
        continue;
      }
      // Every repeat of the event within the span, capped so a huge step cannot stall.
      const double lo = std::min(from, to), hi = std::max(from, to);
      // The extra repeat on each side covers events at the seams. In a 2 s loop going from 1.9 to
      // 2.1, k runs from -1 to 2, and an event at 0 is reached with k = 1, at time 2.
      const double first = std::floor(lo / length) - 1, last = std::floor(hi / length) + 1;
      for (double k = first; k <= last && k - first < 64; ++k)
        if (crosses(from, to, ev.time + k * length)) crossed.push_back({&ev, clip});
    }
  }
  play.time = to;
  // Comes before posing, so the object shows the state entered this frame rather than the one just
  // left. A newly entered state is sampled at 0 and starts moving on the next step.
  transitionFrom(layer);
  if (const AnimatorState* now = stateOf(layer); now && now->clip) {
    double t = layers_[layer].time;
    // Because of floor, negative times wrap as well: -0.5 in a 2 s loop becomes 1.5. Only this
    // copy is wrapped, not the stored time.
    if (now->clip->loop) t -= std::floor(t / lengthOf(*now)) * lengthOf(*now);
    now->clip->sample(gameObject(), float(t), log());
  }
}

bool Animator::holds(const AnimatorCondition& c) const {
  auto it = params_.find(c.parameter);
  // A condition on an unknown parameter fails, which blocks its transition.
  if (it == params_.end()) return false;
  const AnimatorParameter& p = it->second;
  switch (c.mode) {
    case ConditionMode::Greater:
      return p.number() > c.threshold;
    case ConditionMode::Less:
      return p.number() < c.threshold;
    case ConditionMode::Equals:
      return p.number() == c.threshold;
    case ConditionMode::NotEqual:
      return p.number() != c.threshold;
    case ConditionMode::If:
      return p.b;
    case ConditionMode::IfNot:
      return !p.b;
  }
  return false;
}

// Takes the first transition whose conditions hold, so within each pass the list order is the
// priority. An empty condition list holds at once, unless an exit time delays it.
bool Animator::transitionFrom(int layer) {
  const AnimatorLayer& def = controller_->layers[layer];
  const std::string current = GetCurrentStateName(layer);
  // Any-state transitions first; one that would re-enter the current state is skipped, or it
  // would restart the state every frame its conditions hold.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& tr : def.transitions) {
      const bool any = tr.from.empty() || tr.from == "*";
      // Pass 0 skips transitions with a named source and those leading back to the current state;
      // pass 1 skips any-state ones and those from other states. A named state may therefore still
      // lead to itself.
      if (pass == 0 ? !any || tr.to == current : any || tr.from != current) continue;
      // Exit time also counts in clip lengths: 0.9 on a 2 s clip waits until 1.8 s.
      if (tr.hasExitTime && GetNormalizedTime(layer) < tr.exitTime) continue;
      bool all = true;
      for (const AnimatorCondition& c : tr.conditions) all = all && holds(c);
      if (!all) continue;
      const int target = controller_->findState(layer, tr.to);
      // Tested before the triggers are cleared, so a transition to an unknown state does not use
      // them up.
      if (target < 0) continue;
      // A trigger is spent by the transition it allowed. The map is shared, so layers stepped
      // later in the same frame already see it cleared.
      for (const AnimatorCondition& c : tr.conditions) {
        auto it = params_.find(c.parameter);
        if (it != params_.end() && it->second.kind == Kind::Trigger) it->second.b = false;
      }
      enter(layer, target, 0);
      return true;
    }
  }
  return false;
}

void Animator::fire(const std::vector<Crossed>& crossed) {
  const Ref<Animator> self(this);
  for (const Crossed& c : crossed) {
    if (!self) return;  // a receiver destroyed us
    const AnimationEvent& ev = *c.event;
    const Json args = ev.argument.is_null() ? Json::array() : Json::array({ev.argument});
    const int arity = static_cast<int>(args.size());
    // The components are copied into references before any call, because a handler may add or
    // remove some and upset a direct loop. One destroyed in the meantime reads as null and is
    // skipped.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : gameObject().components()) receivers.emplace_back(component.get());
    bool received = false;
    for (const Ref<Component>& r : receivers) {
      Component* target = r.get();
      const TypeInfo* type = target ? target->reflectedType() : nullptr;
      const MethodInfo* method = type ? type->findMethod(ev.function, arity) : nullptr;
      if (!method) continue;
      received = true;
      // An exception from one receiver is logged, and the remaining receivers still get the event.
      try {
        method->invoke(static_cast<Object*>(target), args, nullptr);
      } catch (const std::exception& e) {
        misuse("event:" + ev.function + ":" + type->name,
               "event '" + ev.function + "' on " + type->name + ": " + e.what());
      }
      if (!self) return;
    }
    if (!received)
      misuse("event:" + ev.function, "event '" + ev.function + "' of clip '" + c.clip->name +
                                         "': no component takes " + ev.function + " with " +
                                         std::to_string(arity) + " argument(s)");
  }
}

}  // namespace ws
