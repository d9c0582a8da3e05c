/*
 * Writes an end position and a zero speed into the excavator's animator when one of three
 * reflected methods is called. The methods differ only in the parameter names they give park.
 */
#include "digging/reset_speed.h"

#include "digging/excavator_script.h"
#include "engine/anim/animator.h"
#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(ResetSpeed, t) {
  t.field("excav", &ResetSpeed::excav)
      .method("BigArmPosition", &ResetSpeed::BigArmPosition)
      .method("SmallArmPosition", &ResetSpeed::SmallArmPosition)
      .method("ShovelPosition", &ResetSpeed::ShovelPosition);
}

void ResetSpeed::park(const char* position, const char* speed, int pos) {
  if (!excav) return reportMissing("excav");
  // Reported on the excavator rather than on this component, because the empty field is the
  // excavator's.
  if (!excav->anim) return excav->reportMissing("anim");
  excav->anim->SetInteger(position, pos);
  excav->anim->SetFloat(speed, 0);
}

void ResetSpeed::BigArmPosition(int pos) { park("BigArmPosition", "BigArmSpeed", pos); }
void ResetSpeed::SmallArmPosition(int pos) { park("SmallArmPosition", "SmallArmSpeed", pos); }
void ResetSpeed::ShovelPosition(int pos) { park("ShovelPosition", "ShovelSpeed", pos); }

}  // namespace ws
