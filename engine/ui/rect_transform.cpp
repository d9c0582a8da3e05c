/*
 * Registers the rectangle's position, size, anchors and pivot by name for reflection; screenRectOf
 * does the arithmetic with them.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(RectTransform, t) {
  t.field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("size", &RectTransform::size)
      .field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot);
}

}  // namespace ws
