/*
 * Turns a wheel's sideways slip into marks on the ground. Each frame Update runs step, which
 * compares the slip's size with two thresholds. Rising above onSlip spawns copies of the templates
 * at this object; further frames above it detach the copies and move them along, and falling to
 * offSlip ends the skid. The skiding flag carries the state between frames, and finished marks are
 * left in the scene.
 */
#include "vehicles/skid_marks.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "engine/physics/wheel_collider.h"

namespace ws {

WS_REFLECT(SkidMarks, t) {
  using C = SkidMarks;
  t.field("CorrespondingCollider", &C::CorrespondingCollider)
      .field("skidMarkPrefab", &C::skidMarkPrefab)
      .field("onSlip", &C::onSlip)
      .field("offSlip", &C::offSlip)
      .field("debug", &C::debug)
      .field("roadFX", &C::roadFX)
      .field("skiding", &C::skiding)
      .field("skid", &C::skid)
      .field("road", &C::road);
}

// A failed step leaves the skid unstarted; the next frame tries again.
void SkidMarks::Update() {
  if (!step()) skiding = false;
}

GameObject* SkidMarks::spawn(GameObject& original) {
  GameObject* copy = engine().instantiate(original, &gameObject());
  copy->transform().setPosition(transform().position());
  copy->transform().setRotation(transform().rotation());
  copy->setActive(true);  // templates wait inactive in the scene
  return copy;
}

bool SkidMarks::step() {
  if (!CorrespondingCollider) return false;
  const float s = CorrespondingCollider->sidewaysSlip();
  if (debug) log().info(floatText(s));
  if (std::abs(s) > onSlip) {
    if (!skiding) {
      if (!skidMarkPrefab) return false;
      GameObject* mark = spawn(*skidMarkPrefab);
      mark->name = "skid";
      skid = mark;
      WheelHit hit;
      if (roadFX && CorrespondingCollider->GetGroundHit(hit) && hit.collider &&
          hit.collider->gameObject().compareTag("Road"))
        road = spawn(*roadFX);
      skiding = true;
    } else {
      for (GameObject* o : {skid.get(), road.get()}) {
        if (!o) continue;
        o->setParent(nullptr);
        o->transform().setPosition(transform().position());
      }
    }
  } else if (std::abs(s) <= offSlip) {
    // Slip between the thresholds changes nothing: with the defaults, a drop from 0.09 to 0.04
    // keeps skiding set, so a rise to 0.08 extends the same mark instead of spawning another.
    skiding = false;
  }
  return true;
}

}  // namespace ws
