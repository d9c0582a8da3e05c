/*
 * Turns one part about a chosen axis on two key combinations and keeps a piston pair lined up with
 * it. Start seeds the stored angles from the part, Update changes them through turn for each held
 * direction, and LateUpdate aligns the pistons once the frame's turning is done, so they follow
 * the new pose.
 */
#include "digging/front_bucket.h"

#include "digging/rear_arron.h"
#include "digging/working_sound.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "machines/part_motion.h"

namespace ws {

WS_REFLECT(FrontBucket, t) {
  using F = FrontBucket;
  t.field("Pis1T", &F::Pis1T)
      .field("Pis2T", &F::Pis2T)
      .field("KeyFOR", &F::KeyFOR)
      .field("KeyAB", &F::KeyAB)
      .field("KeyBAK", &F::KeyBAK)
      .field("speed", &F::speed)
      .field("minValue", &F::minValue)
      .field("maxValue", &F::maxValue)
      .field("myRotation", &F::myRotation)
      .field("target", &F::target)
      .field("myRotAxis", &F::myRotAxis)
      .field("soundT", &F::soundT)
      .method("Frontbucketfor", &F::Frontbucketfor)
      .method("Frontbucketrea", &F::Frontbucketrea);
}

void FrontBucket::Start() {
  if (target)
    myRotation = target->transform().localEulerAngles();
  else
    reportMissing("target");
}

// Scales the rate by the frame time: at speed 30 and a 0.02 s frame the step is 0.6 degrees,
// negated for the back direction.
void FrontBucket::turn(float sign) {
  if (!target) return reportMissing("target");
  stepRotaryJoint(target->transform(), myRotation, int(myRotAxis),
                  sign * speed * engine().time().deltaTime, minValue, maxValue);
}

void FrontBucket::Frontbucketfor() { turn(1); }
void FrontBucket::Frontbucketrea() { turn(-1); }

void FrontBucket::Update() {
  const Input& input = engine().require<Input>();
  keyedWorkingStep(input, KeyAB, KeyFOR, soundT, [this] { Frontbucketfor(); });
  keyedWorkingStep(input, KeyAB, KeyBAK, soundT, [this] { Frontbucketrea(); });
}

void FrontBucket::LateUpdate() { alignPistonPair(Pis1T, Pis2T); }

}  // namespace ws
