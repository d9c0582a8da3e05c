/*
 * Compares JSON values for scenarios and tidies floats for display. valuesMatch recurses through
 * arrays and objects, passing the same tolerance and angle mode down to each number.
 */
#include "app/value_compare.h"

#include <cmath>
#include <string>

#include "engine/core/math.h"

namespace ws {

bool valuesMatch(const Json& found, const Json& wanted, double tolerance, bool angles) {
  if (found.is_number() && wanted.is_number()) {
    double gap = std::fabs(found.get<double>() - wanted.get<double>());
    // Takes off the nearest whole number of turns: 350 against -20 gives 370, less 360 leaves 10.
    if (angles) gap = std::fabs(gap - 360 * std::round(gap / 360));
    return gap <= tolerance;
  }
  if (found.is_array() && wanted.is_array()) {
    if (found.size() != wanted.size()) return false;
    for (std::size_t i = 0; i < found.size(); ++i)
      if (!valuesMatch(found[i], wanted[i], tolerance, angles)) return false;
    return true;
  }
  if (found.is_object() && wanted.is_object()) {
    if (found.size() != wanted.size()) return false;
    // Sizes are equal by now, so finding each wanted key also rules out extra ones.
    for (const auto& [key, value] : wanted.items())
      if (!found.contains(key) || !valuesMatch(found[key], value, tolerance, angles)) return false;
    return true;
  }
  return found == wanted;
}

bool isAnglePath(std::string_view path) {
  // The first letter is left out so that both spellings match.
  constexpr std::string_view kAngles = "ulerAngles";  // eulerAngles, localEulerAngles
  return path.size() >= kAngles.size() && path.substr(path.size() - kAngles.size()) == kAngles;
}

Json shortFloats(Json value) {
  if (value.is_number_float()) {
    const double d = value.get<double>();
    const float f = static_cast<float>(d);
    // Only doubles that survive a trip through float are shortened; the double 0.1 does not, so it
    // stays as it is.
    if (std::isfinite(d) && static_cast<double>(f) == d) return std::stod(floatText(f));
    return value;
  }
  if (value.is_structured())
    for (auto& element : value) element = shortFloats(element);
  return value;
}

}  // namespace ws
