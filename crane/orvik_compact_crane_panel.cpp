// The crane's operator feedback: interlock warnings on the sliding panel, the blinking
// lights and the engine pitch rise while it works.
#include "crane/crane_tints.h"
#include "crane/orvik_compact_crane.h"
#include "crane/orvik_compact_support.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/packages/crane_truck_kit/crane_carrier_body.h"
#include "engine/render/light.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ws {

namespace {
constexpr float kPitchTarget = 1.95f;
constexpr float kPitchRate = 0.8f;
constexpr int kHookWarningFontSize = 13;
// The slew and hook warnings test a hair below the angle the slew itself needs.
constexpr float kCabinSlewWarning = 9.34f;
constexpr float kCabinSlideWarning = 6.33f;
}  // namespace

// Each warning passes its own owner flag, and false means that warning was the last to open the
// panel. A true condition sets all five flags and then clears its own, so ownership moves over in
// one step.
bool OrvikCompactCrane::warn(bool condition, const char* message, bool& owner) {
  if (condition) {
    if (panelInfoText) panelInfoText->text = message;
    panelInfo_Bool = false;
    arrowRot_S1 = arrowFor_S1 = detSupport_S1 = startCrane_S1 = hook_S1 = true;
    owner = false;
  } else if (!owner) {
    panelInfo_Bool = true;  // only the warning that owns the panel sends it shut
  }
  return condition;
}

void OrvikCompactCrane::PanelInfo() {
  if (onCraneCom_Bool) {
    const bool slewKeys = heldWith(leftRotKey, aBRot) || heldWith(rightRotKey, aBRot);
    const bool slideKeys =
        heldWith(arrowCabinForKey, AB_CabinFor) || heldWith(arrowCabinBackKey, AB_CabinFor);
    const bool boomKeys = heldWith(upArrow, AB_UpEndDown) || heldWith(downArrow, AB_UpEndDown);
    const bool telescopeKeys =
        heldWith(forArrowKey, aBKeyArrowFor) || heldWith(backArrowKey, aBKeyArrowFor);
    const OrvikCompactSupport* supports = scriptC.get();
    const bool padUnderBeam =
        supports && heldWith(supports->forKey, supports->supportForward) && supports->anyBlocked();
    const bool stowed = !hookOut();

    // When several conditions hold in one frame, the last true call sets the text and owns the
    // panel, so reordering these calls changes which message the player sees.
    warn(slewKeys && arrow_FloatCabin < kCabinSlewWarning,
         "LIFT THE CABIN BEFORE TURNING THE CRANE", arrowRot_S1);
    warn(slideKeys && arrow_FloatCabin < kCabinSlideWarning, "LIFT CABIN", arrowFor_S1);
    warn(padUnderBeam, "REMOVE THE STAND UNDER THE SUPPORT", detSupport_S1);
    warn(held(startCrane) && !inTravelPosition(), "CRANE ARROW SHOULD BE IN ORIGINAL POSITION",
         startCrane_S1);
    const bool hookWarning = warn(stowed && (boomKeys || telescopeKeys),
                                  "UNHOOK THE HOOK BEFORE OPERATING THE CRANE", hook_S1);
    // Below this value the cabin warning already answers the slew keys, and a later hook warning
    // would replace its text. With the hook stowed, slewing at 9.0 asks for the cabin to be
    // lifted, at 9.5 for the hook to be released.
    if (arrow_FloatCabin > kCabinSlewWarning) {
      const bool slewHook = stowed && slewKeys;
      // Both hook checks own the panel together, so one does not shut what the other opened.
      if (slewHook || !hookWarning)
        warn(slewHook, "UNHOOK THE HOOK BEFORE OPERATING THE CRANE", hook_S1);
      if (slewHook && panelInfoText) panelInfoText->fontSize = kHookWarningFontSize;
    }
  }
  // Runs with the crane off too, so a panel caught half way still reaches its target.
  slidePanel();
}

void OrvikCompactCrane::slidePanel() {
  RectTransform* rect = panelInfo ? panelInfo->getComponent<RectTransform>() : nullptr;
  if (!rect) return reportMissing("panelInfo");
  const Vec2 target = panelInfo_Bool ? p_min : p_max;
  const Vec3 next =
      moveTowards(Vec3(rect->anchoredPosition, 0.0f), Vec3(target, 0.0f), speedOpenPanel * dt());
  rect->anchoredPosition = Vec2(next);
  // Tested after the move, so a panel that has just started to open has left the shut position and
  // keeps its new text. The exact comparison needs p_min.y to equal minPanelInfo and moveTowards
  // to land on its target.
  if (rect->anchoredPosition.y == minPanelInfo && panelInfoText) panelInfoText->text.clear();
}

void OrvikCompactCrane::SoundPitchCrane() {
  CraneCarrierBody* body = carrier();
  if (!body || !body->engineSound) return;
  AudioSource& sound = *body->engineSound;
  // Closes a share of the remaining gap: at pitch 1.0 and a 0.02 s frame it adds 0.95 * 0.016,
  // about 0.015. The clamp keeps a frame longer than 1.25 s from overshooting.
  sound.pitch += (kPitchTarget - sound.pitch) * clamp01(kPitchRate * dt());
}

void OrvikCompactCrane::setPanelWidgets(bool enabled) {
  for (const Ref<Image>& image : panelCrane)
    if (image) image->setEnabled(enabled);
  if (displayRot) displayRot->setEnabled(enabled);
  if (displayRotAngle) displayRotAngle->setEnabled(enabled);
  if (distanceArrow) distanceArrow->setEnabled(enabled);
  if (panelInfoText) panelInfoText->setEnabled(enabled);
}

void OrvikCompactCrane::setLights(bool on) {
  for (const Ref<Light>& light : lightCrane)
    if (light) light->setEnabled(on);
}

// speedLight is a time in seconds, so a larger value blinks more slowly and a full cycle lasts
// twice as long. The loop has no exit: the routine runs until stopped from outside, which does not
// itself switch the lights off.
Routine OrvikCompactCrane::LightCrane() {
  co_await WaitForSeconds{speedLight};
  for (;;) {
    setLights(true);
    co_await WaitForSeconds{speedLight};
    setLights(false);
    co_await WaitForSeconds{speedLight};
  }
}

}  // namespace ws
