/*
 * Describes the controller's data for reflection and checks that the names inside it agree with
 * each other. Loading runs validate, which first turns the JSON parameters into typed defaults and
 * then walks each layer's states, default state and transitions against that table. A controller
 * built in code gets the same check on its first call to defaults(). The two state lookups at the
 * end turn names into indices, with -1 for none.
 */
#include "engine/anim/animator_controller.h"

#include "engine/core/reflection.h"

namespace ws {

WS_STRUCT(AnimatorCondition, s) {
  s.field("parameter", &AnimatorCondition::parameter)
      .field("mode", &AnimatorCondition::mode)
      .field("threshold", &AnimatorCondition::threshold);
}

WS_STRUCT(AnimatorState, s) {
  s.field("name", &AnimatorState::name)
      .field("clip", &AnimatorState::clip)
      .field("speed", &AnimatorState::speed)
      .field("speedParameter", &AnimatorState::speedParameter);
}

WS_STRUCT(AnimatorTransition, s) {
  s.field("from", &AnimatorTransition::from)
      .field("to", &AnimatorTransition::to)
      .field("conditions", &AnimatorTransition::conditions)
      .field("hasExitTime", &AnimatorTransition::hasExitTime)
      .field("exitTime", &AnimatorTransition::exitTime)
      .field("duration", &AnimatorTransition::duration)
      .unsupported("transitions cut at once, without blending");
}

// The quoted field names also appear in the paths that validate builds, such as
// /layers/0/transitions/1/to, so renaming one means changing both.
WS_STRUCT(AnimatorLayer, s) {
  s.field("name", &AnimatorLayer::name)
      .field("defaultState", &AnimatorLayer::defaultState)
      .field("states", &AnimatorLayer::states)
      .field("transitions", &AnimatorLayer::transitions);
}

WS_REFLECT(AnimatorController, t) {
  t.field("parameters", &AnimatorController::parameters)
      .field("layers", &AnimatorController::layers);
}

namespace {
using Kind = AnimatorParameter::Kind;

// Both spellings of "any state" pass validation without a state lookup.
bool isAny(const std::string& from) { return from.empty() || from == "*"; }
}  // namespace

// Runs the check even if it ran before, rebuilding the defaults from the current fields; a false
// return carries the first fault found in error.
bool AnimatorController::loadFiles(const FileResolver&, std::string& error) {
  checked_ = true;
  valid_ = validate(error);
  return valid_;
}

// The table is built once: after checked_ is set, later edits to parameters do not reach it unless
// loadFiles runs again.
const std::map<std::string, AnimatorParameter>& AnimatorController::defaults() {
  if (!checked_) {
    // Built in code rather than loaded: a fault here leaves the table as far as it got.
    std::string ignored;
    checked_ = true;
    valid_ = validate(ignored);
  }
  return defaults_;
}

// Stops at the first fault, with a path to the offending value in error. Parameters come first
// because the speed parameters and conditions below are looked up in defaults_.
bool AnimatorController::validate(std::string& error) {
  defaults_.clear();
  if (!parameters.is_object()) {
    error = "/parameters: expected an object of named values, got " + describeJson(parameters);
    return false;
  }
  for (const auto& [name, literal] : parameters.items()) {
    AnimatorParameter p;
    std::string reason;
    if (!AnimatorParameter::declare(literal, p, reason)) {
      error = "/parameters/" + name + ": " + reason;
      return false;
    }
    defaults_[name] = p;
  }
  auto numeric = [&](const std::string& name) {
    auto it = defaults_.find(name);
    return it != defaults_.end() &&
           (it->second.kind == Kind::Float || it->second.kind == Kind::Int);
  };
  for (std::size_t l = 0; l < layers.size(); ++l) {
    const AnimatorLayer& layer = layers[l];
    const std::string at = "/layers/" + std::to_string(l);
    for (std::size_t s = 0; s < layer.states.size(); ++s) {
      const AnimatorState& state = layer.states[s];
      const std::string stateAt = at + "/states/" + std::to_string(s);
      if (state.name.empty()) {
        error = stateAt + "/name: a state needs a name";
        return false;
      }
      // findState returns the first match, so a repeated name shows up as a different index: with
      // states A, B, A, the check at s = 2 gets 0 and fails.
      if (findState(int(l), state.name) != int(s)) {
        error = stateAt + "/name: a second state named '" + state.name + "'";
        return false;
      }
      if (!state.speedParameter.empty() && !numeric(state.speedParameter)) {
        error =
            stateAt + "/speedParameter: no float or int parameter '" + state.speedParameter + "'";
        return false;
      }
    }
    // An empty name is allowed here, as defaultStateOf then falls back to index 0.
    if (!layer.defaultState.empty() && findState(int(l), layer.defaultState) < 0) {
      error = at + "/defaultState: no state '" + layer.defaultState + "'";
      return false;
    }
    for (std::size_t t = 0; t < layer.transitions.size(); ++t) {
      const AnimatorTransition& tr = layer.transitions[t];
      const std::string trAt = at + "/transitions/" + std::to_string(t);
      if (!isAny(tr.from) && findState(int(l), tr.from) < 0) {
        error = trAt + "/from: no state '" + tr.from + "'";
        return false;
      }
      // Unlike the source, the target has no wildcard: it must name one state of this same layer.
      if (findState(int(l), tr.to) < 0) {
        error = trAt + "/to: no state '" + tr.to + "'";
        return false;
      }
      for (std::size_t c = 0; c < tr.conditions.size(); ++c) {
        const AnimatorCondition& cond = tr.conditions[c];
        const std::string condAt = trAt + "/conditions/" + std::to_string(c);
        auto it = defaults_.find(cond.parameter);
        if (it == defaults_.end()) {
          error = condAt + "/parameter: no parameter '" + cond.parameter + "'";
          return false;
        }
        // Bools and triggers pair only with If and IfNot, floats and ints only with the four
        // comparisons; Greater on a bool is refused, and so is If on an int.
        const bool flag = it->second.kind == Kind::Bool || it->second.kind == Kind::Trigger;
        const bool flagMode = cond.mode == ConditionMode::If || cond.mode == ConditionMode::IfNot;
        if (flag != flagMode) {
          error = condAt +
                  "/mode: " + (flag ? "If or IfNot" : "Greater, Less, Equals or NotEqual") +
                  " is what the " + AnimatorParameter::kindName(it->second.kind) + " parameter '" +
                  cond.parameter + "' takes";
          return false;
        }
      }
    }
  }
  return true;
}

int AnimatorController::findState(int layer, const std::string& state) const {
  if (layer < 0 || layer >= int(layers.size())) return -1;
  const auto& states = layers[layer].states;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return int(i);
  return -1;
}

// Gives -1 only for a bad layer or one without states. A default name that matches nothing yields
// the first state, so a layer with states can start somewhere.
int AnimatorController::defaultStateOf(int layer) const {
  if (layer < 0 || layer >= int(layers.size()) || layers[layer].states.empty()) return -1;
  const int named = findState(layer, layers[layer].defaultState);
  return named >= 0 ? named : 0;
}

}  // namespace ws
