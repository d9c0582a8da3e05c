/*
 * Moves a target toward one of two local positions while a button or key is held. Reflected
 * handlers set the two button flags, Update turns flags and keys into steps, and a step that
 * changed the target's position wakes the rigid bodies around it.
 */
#include "vehicles/moveliftcar.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "machines/part_motion.h"

namespace ws {

WS_REFLECT(Moveliftcar, t) {
  using C = Moveliftcar;
  t.field("target", &C::target)
      .field("speed", &C::speed)
      .field("Key1", &C::Key1)
      .field("Key2", &C::Key2)
      .field("forwardPos", &C::forwardPos)
      .field("rearPos", &C::rearPos)
      .field("pressing", &C::pressing)
      .field("presiki", &C::presiki)
      .field("audioF", &C::audioF)
      .hold("indirbuton", "indirbutondur", &C::pressing)
      .hold("kaldirbuton", "kaldirbutondur", &C::presiki);
}

void Moveliftcar::Start() { audioF = getComponent<AudioSource>(); }

void Moveliftcar::Update() {
  const Input& input = engine().require<Input>();
  if (pressing) indir();
  if (presiki) kaldir();
  if (input.getKey(Key1)) indir();
  if (input.getKey(Key2)) kaldir();
}

void Moveliftcar::indir() { stepToward(forwardPos); }
void Moveliftcar::kaldir() { stepToward(rearPos); }

void Moveliftcar::stepToward(const Vec3& end) {
  if (!target) return reportMissing("target");
  Transform& t = target->transform();
  const Vec3 from = t.localPosition();
  // Scaling by frame time keeps the pace independent of frame rate: speed 0.5 at 0.02 s asks for a
  // step of 0.01.
  stepLinearJoint(t, end, speed * engine().time().deltaTime);
  // A held key that no longer moves the target skips the overlap query and lets nearby bodies go
  // to sleep.
  if (t.localPosition() != from) wakeRiders();
}

// A platform sinking away from a resting car leaves no contact to wake it, so everything
// standing near the platform is woken while it moves.
void Moveliftcar::wakeRiders() {
  const float radius = 5.0f;
  // The search uses the target's world position, although the steps are taken in local space.
  for (Collider* c : Physics::overlapSphere(engine(), target->transform().position(), radius))
    if (RigidBody* body = c->attachedRigidbody(); body && !body->isKinematic) body->wakeUp();
}

}  // namespace ws
