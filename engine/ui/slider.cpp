/*
 * Keeps the slider's value within its limits. The setters for the limits and for whole numbers
 * store their setting and then pass the present value through setValue again, so it is corrected
 * at once and listeners hear of it only if it moved.
 */
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(Slider, t) {
  t.property("minValue", &Slider::minValue, &Slider::setMinValue)
      .property("maxValue", &Slider::maxValue, &Slider::setMaxValue)
      .property("wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers)
      .property("value", &Slider::value, &Slider::setValue)
      .field("onValueChanged", &Slider::onValueChanged)
      .method("setValue", &Slider::setValue);
}

float Slider::limited(float v) const {
  // Limits given the wrong way round still bound the value.
  v = clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  return wholeNumbers_ ? roundHalfEvenF(v) : v;
}

void Slider::setValue(float value) {
  value = limited(value);
  // Compared after limiting, so setting 5 on a 0..1 slider already at 1 fires nothing.
  if (value == value_) return;
  value_ = value;
  if (notifying()) onValueChanged.invoke(value_);
}

void Slider::setMinValue(float v) {
  minValue_ = v;
  // In a 0..1 slider at 0.2, raising the minimum to 0.5 moves the value to 0.5.
  setValue(value_);
}

void Slider::setMaxValue(float v) {
  maxValue_ = v;
  setValue(value_);
}

void Slider::setWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  setValue(value_);
}

}  // namespace ws
