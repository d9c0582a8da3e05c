/*
 * Slides a left and a right part between their stored forward and rear positions. Update checks
 * four key pairs a frame, and each one that fires calls a step method, which picks the part and
 * its target and hands both to slide. The same step methods are reflected by name, so they can
 * also be called without the keys.
 */
#include "digging/front_lift.h"

#include "digging/rear_arron.h"
#include "digging/working_sound.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "machines/part_motion.h"

namespace ws {

WS_REFLECT(FrontLift, t) {
  using F = FrontLift;
  t.field("targetA_L", &F::targetA_L)
      .field("targetB_R", &F::targetB_R)
      .field("speed", &F::speed)
      .field("KeyFOR_L", &F::KeyFOR_L)
      .field("KeyAB_L", &F::KeyAB_L)
      .field("KeyBAK_L", &F::KeyBAK_L)
      .field("KeyFOR_R", &F::KeyFOR_R)
      .field("KeyAB_R", &F::KeyAB_R)
      .field("KeyBAK_R", &F::KeyBAK_R)
      .field("forwardPos_L", &F::forwardPos_L)
      .field("rearPos_L", &F::rearPos_L)
      .field("forwardPos_R", &F::forwardPos_R)
      .field("rearPos_R", &F::rearPos_R)
      .field("soundG", &F::soundG)
      .method("FrontliftupL", &F::FrontliftupL)
      .method("FrontliftdowenL", &F::FrontliftdowenL)
      .method("FrontliftupR", &F::FrontliftupR)
      .method("FrontliftdowenR", &F::FrontliftdowenR);
}

// The field argument is the part's reflected name and serves only to report an unset reference.
// The step is this frame's distance: at speed 0.5 and a 0.02 s frame, 0.01 units.
void FrontLift::slide(const Ref<GameObject>& part, const char* field, const Vec3& target) {
  if (!part) return reportMissing(field);
  stepLinearJoint(part->transform(), target, speed * engine().time().deltaTime);
}

void FrontLift::FrontliftupL() { slide(targetA_L, "targetA_L", forwardPos_L); }
void FrontLift::FrontliftdowenL() { slide(targetA_L, "targetA_L", rearPos_L); }
void FrontLift::FrontliftupR() { slide(targetB_R, "targetB_R", forwardPos_R); }
void FrontLift::FrontliftdowenR() { slide(targetB_R, "targetB_R", rearPos_R); }

void FrontLift::Update() {
  const Input& input = engine().require<Input>();
  keyedWorkingStep(input, KeyAB_L, KeyFOR_L, soundG, [this] { FrontliftupL(); });
  keyedWorkingStep(input, KeyAB_L, KeyBAK_L, soundG, [this] { FrontliftdowenL(); });
  keyedWorkingStep(input, KeyAB_R, KeyFOR_R, soundG, [this] { FrontliftupR(); });
  keyedWorkingStep(input, KeyAB_R, KeyBAK_R, soundG, [this] { FrontliftdowenR(); });
}

}  // namespace ws
