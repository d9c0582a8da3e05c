#pragma once
#include <vector>

#include "engine/ui/ui_layout.h"

namespace ws {

// Where an open dropdown lists its options: one row per option, as high as the dropdown,
// below it, or above it when the screen ends first. Screen pixels, origin bottom-left.
std::vector<UiRect> dropdownItemRects(const UiRect& dropdown, int optionCount);

}  // namespace ws
