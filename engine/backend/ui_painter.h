#pragma once
#include <string_view>

#include "engine/core/math.h"
#include "engine/ui/ui_layout.h"

struct ImDrawList;
struct ImFont;

namespace ws {

class Engine;
class GameObject;
class ImGuiFonts;
class UiPointerRouter;
class UiTextureCache;
class Text;

// Draws the scene's user interface with ImGui draw lists: every enabled canvas, lowest
// sortingOrder first, and below each its images, texts and widgets in scene order, at their
// laid-out rectangles scaled from the canvas's reference resolution to the screen.
class UiPainter {
 public:
  UiPainter(const ImGuiFonts& fonts, UiTextureCache& textures)
      : fonts_(fonts), textures_(textures) {}

  // screenSize in ImGui units (the window size); `router` shows held widgets pressed and
  // an open dropdown's list, and may be null.
  void paint(Engine& engine, ImDrawList& list, Vec2 screenSize, const UiPointerRouter* router);

  // Text inside a rectangle (ImGui units, y down) with a 3x3 alignment, wrapped to its width.
  static void drawText(ImDrawList& list, ImFont* font, float pixels, std::string_view text,
                       Vec2 min, Vec2 max, int alignment, unsigned color);

 private:
  void paintObject(GameObject& object, float scale);
  void paintImage(GameObject& object, const UiRect& rect, bool pressed);
  void paintText(const Text& text, const UiRect& rect, float scale);
  void paintWidget(GameObject& object, const UiRect& rect, float scale);
  void paintOpenDropdown();
  // Screen pixels (origin bottom-left) to ImGui units (origin top-left).
  Vec2 top(Vec2 p) const { return {p.x, screen_.y - p.y}; }

  const ImGuiFonts& fonts_;
  UiTextureCache& textures_;
  ImDrawList* list_ = nullptr;
  Vec2 screen_{0, 0};
  const UiPointerRouter* router_ = nullptr;
};

}  // namespace ws
