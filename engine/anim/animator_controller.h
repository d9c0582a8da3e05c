#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_parameter.h"
#include "engine/core/asset.h"
#include "engine/core/json.h"

namespace ws {

WS_ENUM(ConditionMode, Greater, Less, Equals, NotEqual, If, IfNot)

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;  // Greater, Less, Equals, NotEqual
};
WS_STRUCT_DECL(AnimatorCondition)

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;  // none: the state only keeps time
  float speed = 1;
  // A float or int parameter that multiplies `speed`; below 0 the clip plays backward.
  std::string speedParameter;
};
WS_STRUCT_DECL(AnimatorState)

// `from` "" (or "*") is any state. Every condition must hold; with an exit time the state must
// also have played that far (normalized). Transitions cut at once: `duration` is read, and a
// scene that sets it is told that it has no effect.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  float duration = 0;
};
WS_STRUCT_DECL(AnimatorTransition)

struct AnimatorLayer {
  std::string name;
  std::string defaultState;  // "" is the first state
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
};
WS_STRUCT_DECL(AnimatorLayer)

// States, transitions and parameter defaults shared by every Animator that names it.
// `parameters` maps a name to its default literal (see AnimatorParameter for the kinds).
class AnimatorController : public Asset {
  WS_TYPE(AnimatorController, Asset)
  Json parameters = Json::object();
  std::vector<AnimatorLayer> layers;

  // Checks names and references once the loader has set the fields.
  bool loadFiles(const FileResolver& resolve, std::string& error) override;

  // The declared parameters; filled by loadFiles (or defaults() on first use).
  const std::map<std::string, AnimatorParameter>& defaults();
  // Index of the state, or -1.
  int findState(int layer, const std::string& state) const;
  int defaultStateOf(int layer) const;

 private:
  bool validate(std::string& error);
  std::map<std::string, AnimatorParameter> defaults_;
  bool checked_ = false;
  bool valid_ = false;
};

}  // namespace ws
