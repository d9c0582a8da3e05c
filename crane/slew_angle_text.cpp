/*
 * Rounds the turn to whole degrees before picking the side, so a dial at 0.4 reads "0°" with no
 * letter while -25 reads "25° L".
 */
#include "crane/slew_angle_text.h"

#include <cmath>

#include "engine/core/math.h"

namespace ws {

std::string slewAngleText(float dialDegrees) {
  const float offCentre = deltaAngle(0, -dialDegrees);  // -180..180, left positive
  const int whole = static_cast<int>(std::lround(std::fabs(offCentre)));
  std::string text = std::to_string(whole) + "\u00B0";
  if (whole != 0) text += offCentre > 0 ? " L" : " R";
  return text;
}

}  // namespace ws
