/*
 * Builds one placeholder widget under a parent: an object with a rectangle and an image, plus a
 * centred white caption when there is a label. It returns the widget rather than the caption, so
 * callers can add to it, as the interstitial does with its close button.
 */
#include "engine/packages/ads/ad_ui.h"

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ws {

GameObject* addAdWidget(Engine& engine, GameObject& parent, const std::string& name,
                        const AdWidget& rect, Color color, const std::string& label, int fontSize) {
  GameObject* widget = engine.createObject(name, &parent);
  auto* layout = widget->addComponent<RectTransform>();
  layout->anchorMin = rect.anchorMin;
  layout->anchorMax = rect.anchorMax;
  layout->pivot = rect.pivot;
  layout->anchoredPosition = rect.position;
  layout->size = rect.size;
  widget->addComponent<Image>()->color = color;
  if (!label.empty()) {
    GameObject* caption = engine.createObject("Text", widget);
    auto* captionRect = caption->addComponent<RectTransform>();
    // Anchors at opposite corners with no extra size make the caption fill the widget, whatever
    // its size.
    captionRect->anchorMin = {0, 0};
    captionRect->anchorMax = {1, 1};
    captionRect->size = {0, 0};
    auto* text = caption->addComponent<Text>();
    text->text = label;
    text->fontSize = fontSize;
    text->alignment = TextAlignment::MiddleCenter;
    text->color = {1, 1, 1, 1};
  }
  return widget;
}

}  // namespace ws
