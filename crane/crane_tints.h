#pragma once
#include "engine/core/math.h"

// Colours of the crane's indicators, shared by the status panel and the supports' leg buttons.
namespace ws::tints {
inline constexpr Color kActive{0.0f, 1.0f, 2.0f / 255.0f, 1.0f};  // green
inline constexpr Color kIdle{1.0f, 185.0f / 255.0f, 0.0f, 1.0f};  // orange
inline constexpr Color kPowerOn{86.0f / 255.0f, 253.0f / 255.0f, 80.0f / 255.0f, 1.0f};
inline constexpr Color kPowerOff{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kPowerButtonOff{0.55f, 0.1f, 0.1f, 0.9f};  // red
// The warning panel slides vertically at this fixed horizontal anchored position.
inline constexpr float kPanelX = 135.786f;
}  // namespace ws::tints
