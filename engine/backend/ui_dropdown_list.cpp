/*
 * Stacks one row per option outward from the dropdown, row 0 nearest to it.
 */
#include "engine/backend/ui_dropdown_list.h"

namespace ws {

std::vector<UiRect> dropdownItemRects(const UiRect& dropdown, int optionCount) {
  std::vector<UiRect> rows;
  const float height = dropdown.size().y;
  if (optionCount <= 0 || height <= 0) return rows;
  const bool below = dropdown.min.y - height * optionCount >= 0;
  for (int i = 0; i < optionCount; ++i) {
    UiRect row = dropdown;
    const float offset = height * (i + 1);
    // With min.y 100, max.y 130 and height 30, row 0 starts at 70 below or at 130 above.
    row.min.y = below ? dropdown.min.y - offset : dropdown.max.y + offset - height;
    row.max.y = row.min.y + height;
    rows.push_back(row);
  }
  return rows;
}

}  // namespace ws
