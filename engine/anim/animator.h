#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_parameter.h"
#include "engine/core/component.h"
#include "engine/core/json.h"

namespace ws {

// Plays a controller's states on this object and its children. The AnimatorSystem advances
// it after Update; a disabled animator holds its pose and time.
//
// `parameters` reads as {NAME: value}. Writes keep each parameter's kind (a float takes any
// number, an int a whole number, a bool or trigger a boolean); an unknown name or a value of
// the wrong kind is refused. Set*/Get* from code log a misuse once and change nothing.
class Animator : public Component {
  WS_TYPE(Animator, Component)
  float speed = 1;

  void Awake() override;

  const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
  void setController(const std::shared_ptr<AnimatorController>& controller);
  Json parameters() const;
  // Throws ReflectError (pointer "/NAME") and changes nothing when a value does not fit.
  void setParameters(const Json& values);

  void SetFloat(const std::string& name, float value);
  void SetInteger(const std::string& name, int value);
  void SetBool(const std::string& name, bool value);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  float GetFloat(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  bool GetBool(const std::string& name) const;
  bool HasParameter(const std::string& name) const { return params_.count(name) > 0; }

  // Starts `state` on `layer` at `normalizedTime` (0 = its beginning). An unknown state or
  // layer is logged once and the layer keeps playing what it played.
  void Play(const std::string& state, int layer, float normalizedTime);
  void Play(const std::string& state) { Play(state, 0, 0.0f); }
  std::string GetCurrentStateName(int layer) const;
  bool IsInState(int layer, const std::string& state) const;
  // Time in the current state over its clip's length; grows past 1 for a looping clip.
  float GetNormalizedTime(int layer) const;
  // Layer 0, as the reflected read-only fields currentState and normalizedTime.
  std::string currentState() const { return GetCurrentStateName(0); }
  float normalizedTime() const { return GetNormalizedTime(0); }
  int layerCount() const { return static_cast<int>(layers_.size()); }

  // One frame of `dt` seconds: time, transitions, pose, then the events crossed.
  void advance(float dt);

 private:
  struct LayerPlay {
    int state = -1;
    double time = 0;  // seconds into the state; unwrapped for a looping clip
  };
  struct Crossed {
    const AnimationEvent* event;
    std::shared_ptr<AnimationClip> clip;  // keeps the event alive while receivers run
  };

  AnimatorParameter* param(const std::string& name, bool wantFlag, const char* call);
  const AnimatorParameter* find(const std::string& name, bool wantFlag, const char* call) const;
  void misuse(const std::string& key, const std::string& text) const;
  const AnimatorState* stateOf(int layer) const;
  void enter(int layer, int state, double time);
  void stepLayer(int layer, float dt, std::vector<Crossed>& crossed);
  bool transitionFrom(int layer);
  bool holds(const AnimatorCondition& condition) const;
  void fire(const std::vector<Crossed>& crossed);

  std::shared_ptr<AnimatorController> controller_;
  std::map<std::string, AnimatorParameter> params_;
  Json overrides_ = Json::object();  // the scene's values, kept over the controller's defaults
  std::vector<LayerPlay> layers_;
};

}  // namespace ws
