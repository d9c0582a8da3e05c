/*
 * Walks the scene's canvases and turns their objects into ImGui draw commands. paint stores the
 * list, the screen size and the router in members that the private methods read, so those work
 * only during a call to it. paintObject goes down each canvas's tree, drawing an object's image,
 * widget and text before its children, so later ones lie on top. Layout rectangles have y up and
 * ImGui has y down; top converts between them.
 */
#include "engine/backend/ui_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/backend/imgui_fonts.h"
#include "engine/backend/ui_dropdown_list.h"
#include "engine/backend/ui_pointer_router.h"
#include "engine/backend/ui_texture_cache.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/widget_painter.h"

namespace ws {
namespace {

ImU32 colorOf(const Color& c, float alphaScale = 1.0f) {
  return ImGui::ColorConvertFloat4ToU32(
      ImVec4(clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a * alphaScale)));
}

ImVec2 im(Vec2 v) { return ImVec2(v.x, v.y); }

// A widget's look when its scene gives it no image of its own.
const Color kWidgetFill{0.92f, 0.92f, 0.92f, 1};
const Color kWidgetEdge{0.35f, 0.35f, 0.38f, 1};
const Color kWidgetText{0.12f, 0.12f, 0.12f, 1};
const Color kAccent{0.16f, 0.5f, 0.95f, 1};
// Multiplies a held button's image, so the press shows.
constexpr float kPressedShade = 0.78f;

// The drawing a widget does itself, onto the frame's ImGui list.
class ListPainter final : public WidgetPainter {
 public:
  ListPainter(ImDrawList& list, float screenHeight) : list_(list), height_(screenHeight) {}
  void disc(Vec2 centre, float radius, const Color& color) override {
    list_.AddCircleFilled(top(centre), radius, colorOf(color));
  }
  void ring(Vec2 centre, float radius, const Color& color, float thickness) override {
    list_.AddCircle(top(centre), radius, colorOf(color), 0, thickness);
  }

 private:
  ImVec2 top(Vec2 p) const { return ImVec2(p.x, height_ - p.y); }
  ImDrawList& list_;
  float height_;
};

bool canvasesEnabled(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    for (Canvas* c : o->getComponents<Canvas>())
      if (!c->enabled()) return false;
  return true;
}

}  // namespace

void UiPainter::paint(Engine& engine, ImDrawList& list, Vec2 screenSize,
                      const UiPointerRouter* router) {
  list_ = &list;
  screen_ = screenSize;
  router_ = router;
  if (screenSize.x <= 0 || screenSize.y <= 0) return;

  std::vector<Canvas*> roots;
  // Nested canvases are left out here because paintObject reaches them through their parents;
  // listing them too would draw them twice.
  for (GameObject* o : engine.scene().objectsInOrder())
    for (Canvas* c : o->getComponents<Canvas>())
      if (rootCanvasOf(*o) == c && c->enabled() && o->activeInHierarchy()) roots.push_back(c);
  // Stable, so canvases with equal sortingOrder keep their scene order and the later one is drawn
  // on top.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  for (Canvas* canvas : roots) {
    if (!canvasesEnabled(canvas->gameObject())) continue;
    paintObject(canvas->gameObject(), canvas->scaleFactor(screenSize));
  }
  // The list comes after the canvases so that nothing of theirs covers it.
  paintOpenDropdown();
  // Only copies whose texture is gone are deleted, so the ids just drawn for live sprites stay
  // valid. This may call GL, so the context must be current.
  textures_.sweep();
}

// activeSelf is enough here: paint has checked the canvas's ancestors, and the recursion stops at
// an inactive object before it reaches the children.
void UiPainter::paintObject(GameObject& object, float scale) {
  if (!object.activeSelf()) return;
  for (Canvas* c : object.getComponents<Canvas>())
    if (!c->enabled()) return;  // a nested canvas switched off hides its part
  if (object.getComponent<RectTransform>()) {
    const UiRect rect = screenRectOf(object, screen_);
    const bool pressed = router_ && router_->pressed(object);
    paintImage(object, rect, pressed);
    paintWidget(object, rect, scale);
    if (const Text* text = object.getComponent<Text>(); text && text->enabled())
      paintText(*text, rect, scale);
  }
  for (int i = 0; i < object.childCount(); ++i) paintObject(*object.child(i), scale);
}

// Draws the image as a quad turned about its pivot. A press darkens the colour but leaves the
// alpha, and a widget that is not interactable gets half the alpha.
void UiPainter::paintImage(GameObject& object, const UiRect& rect, bool pressed) {
  const Image* image = object.getComponent<Image>();
  if (!image || !image->enabled()) return;
  Color color = image->color;
  if (pressed) color.r *= kPressedShade, color.g *= kPressedShade, color.b *= kPressedShade;
  const Selectable* selectable = object.getComponent<Selectable>();
  const float alpha = selectable && !selectable->interactable ? 0.5f : 1.0f;
  const ImU32 tint = colorOf(color, alpha);

  const float fill = clamp01(image->fillAmount);
  if (fill <= 0) return;
  // Filled from the left, as a gauge grows.
  const Vec2 size = rect.size();
  // The pivot comes from the full rectangle, not the filled part, so a turned gauge doesn't shift
  // as it fills: at width 200, pivot 0.5 and fill 0.25, the quad ends at 50 but still turns about
  // 100.
  const Vec2 pivot = [&] {
    const RectTransform* r = object.getComponent<RectTransform>();
    return rect.min + (r ? r->pivot : Vec2(0.5f)) * size;
  }();
  const Vec2 corners[4] = {rect.min,
                           {rect.min.x + size.x * fill, rect.min.y},
                           {rect.min.x + size.x * fill, rect.max.y},
                           {rect.min.x, rect.max.y}};
  const float radians = image->rotation * kDegToRad;
  const float c = std::cos(radians), s = std::sin(radians);
  ImVec2 points[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 d = corners[i] - pivot;
    // Counter-clockwise on a y-up screen.
    points[i] = im(top(pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c)));
  }

  unsigned texture = 0;
  Vec4 uvRect{0, 0, 1, 1};
  if (image->sprite) {
    texture = textures_.glTexture(image->sprite->texture);
    uvRect = image->sprite->rect;
  }
  // 0 means there is no sprite or its texture has no usable pixels.
  if (!texture) {
    list_->AddQuadFilled(points[0], points[1], points[2], points[3], tint);
    return;
  }
  // Sprite rows run from the top of the texture; the quad's corners start bottom-left.
  const float u0 = uvRect.x, u1 = uvRect.x + uvRect.z * fill;
  const float v0 = uvRect.y, v1 = uvRect.y + uvRect.w;
  // u1 is cut by the same fill as the quad, so the sprite is cropped and not squeezed: a sprite
  // from u 0.5, 0.5 wide, at fill 0.5 shows 0.5 to 0.75.
  list_->AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)), points[0],
                      points[1], points[2], points[3], ImVec2(u0, v1), ImVec2(u1, v1),
                      ImVec2(u1, v0), ImVec2(u0, v0), tint);
}

void UiPainter::paintText(const Text& text, const UiRect& rect, float scale) {
  if (text.text.empty()) return;
  const float pixels = std::max(1.0f, text.fontSize * scale);
  // Flipping y swaps the edges, so the rectangle's max.y gives the top: at screen height 720, y
  // from 100 to 150 becomes 570 to 620.
  drawText(*list_, fonts_.forSize(pixels), pixels, text.text, top({rect.min.x, rect.max.y}),
           top({rect.max.x, rect.min.y}), static_cast<int>(text.alignment), colorOf(text.color));
}

// Splits the text into lines at newlines and at the wrap width, measures each, then places the
// whole block by row and each line by column. Nothing is clipped, so a block taller than the
// rectangle runs past its edges.
void UiPainter::drawText(ImDrawList& list, ImFont* font, float pixels, std::string_view text,
                         Vec2 min, Vec2 max, int alignment, unsigned color) {
  if (!font || text.empty()) return;
  const float wrap = std::max(1.0f, max.x - min.x);
  const float fontScale = pixels / font->FontSize;
  struct Line {
    const char* begin;
    const char* end;
    float width;
  };
  std::vector<Line> lines;
  const char* s = text.data();
  const char* end = text.data() + text.size();
  while (s < end) {
    const char* newline = std::find(s, end, '\n');
    const char* lineEnd = font->CalcWordWrapPositionA(fontScale, s, newline, wrap);
    // At an empty line s is already at the newline, and the minimum keeps lineEnd there, so the
    // line stays empty instead of taking in the newline.
    if (lineEnd == s) lineEnd = std::min(newline, s + 1);  // one glyph wider than the rect
    const float width = font->CalcTextSizeA(pixels, FLT_MAX, 0, s, lineEnd).x;
    lines.push_back({s, lineEnd, width});
    s = lineEnd;
    while (s < newline && *s == ' ') ++s;  // a wrapped line starts at its word
    if (s == newline && newline < end) ++s;
  }
  // The loop ends once it has stepped over a final newline, so the empty line after it is added
  // here and counts in the block's height.
  if (!text.empty() && text.back() == '\n') lines.push_back({end, end, 0});
  const float lineHeight = pixels;
  const float blockHeight = lineHeight * lines.size();
  // Alignment runs from 0 to 8, row by row: 5 is column 2 and row 1, so right and middle.
  const int column = alignment % 3, row = alignment / 3;
  float y = row == 0   ? min.y
            : row == 1 ? (min.y + max.y - blockHeight) * 0.5f
                       : max.y - blockHeight;
  for (const Line& line : lines) {
    const float x = column == 0   ? min.x
                    : column == 1 ? (min.x + max.x - line.width) * 0.5f
                                  : max.x - line.width;
    list.AddText(font, pixels, ImVec2(std::round(x), std::round(y)), color, line.begin, line.end);
    y += lineHeight;
  }
}

// Draws the built-in look of each widget type found on the object. An Image of its own replaces
// the body of a button or dropdown, while toggles, sliders and the dropdown's label and arrow are
// drawn in either case.
void UiPainter::paintWidget(GameObject& object, const UiRect& rect, float scale) {
  const bool ownImage = object.getComponent<Image>() != nullptr;
  const ImVec2 a = im(top({rect.min.x, rect.max.y})), b = im(top({rect.max.x, rect.min.y}));
  const float rounding = 4.0f * scale;
  if (const Button* button = object.getComponent<Button>(); button && !ownImage) {
    const bool pressed = router_ && router_->pressed(object);
    Color fill = kWidgetFill;
    if (pressed) fill = {fill.r * kPressedShade, fill.g * kPressedShade, fill.b * kPressedShade, 1};
    list_->AddRectFilled(a, b, colorOf(fill, button->interactable ? 1.0f : 0.5f), rounding);
    list_->AddRect(a, b, colorOf(kWidgetEdge), rounding, 0, std::max(1.0f, scale));
  }
  if (const Toggle* toggle = object.getComponent<Toggle>()) {
    // The box sits at the toggle's left, as high as the toggle.
    const float side = std::min(rect.size().x, rect.size().y) * 0.8f;
    // Centres the box in height and insets it from the left by the same gap: a toggle of 100 x 30
    // has a box of 24 and a gap of 3.
    const float gap = (rect.size().y - side) * 0.5f;
    const ImVec2 boxMin = im(top({rect.min.x + gap, rect.max.y - gap}));
    const ImVec2 boxMax = ImVec2(boxMin.x + side, boxMin.y + side);
    list_->AddRectFilled(boxMin, boxMax, colorOf(kWidgetFill), rounding);
    list_->AddRect(boxMin, boxMax, colorOf(kWidgetEdge), rounding, 0, std::max(1.0f, scale));
    if (toggle->isOn()) {
      const ImVec2 p[3] = {ImVec2(boxMin.x + side * 0.2f, boxMin.y + side * 0.5f),
                           ImVec2(boxMin.x + side * 0.42f, boxMin.y + side * 0.75f),
                           ImVec2(boxMin.x + side * 0.8f, boxMin.y + side * 0.25f)};
      list_->AddPolyline(p, 3, colorOf(kAccent), 0, std::max(2.0f, side * 0.14f));
    }
  }
  if (const Dropdown* dropdown = object.getComponent<Dropdown>()) {
    if (!ownImage) {
      list_->AddRectFilled(a, b, colorOf(kWidgetFill), rounding);
      list_->AddRect(a, b, colorOf(kWidgetEdge), rounding, 0, std::max(1.0f, scale));
    }
    const float pixels = rect.size().y * 0.5f;
    const int value = dropdown->value();
    if (value >= 0 && value < static_cast<int>(dropdown->options.size()))
      drawText(*list_, fonts_.forSize(pixels), pixels, dropdown->options[value],
               {a.x + pixels * 0.5f, a.y}, {b.x - pixels * 1.5f, b.y}, 3, colorOf(kWidgetText));
    // The arrow spans 1.5 to 0.5 text sizes from the right edge, and the label's rectangle ends
    // where it starts: at height 40, 30 to 10 units from the edge.
    const float h = pixels * 0.5f, cx = b.x - pixels, cy = (a.y + b.y) * 0.5f;
    list_->AddTriangleFilled(ImVec2(cx - h, cy - h * 0.5f), ImVec2(cx + h, cy - h * 0.5f),
                             ImVec2(cx, cy + h * 0.6f), colorOf(kWidgetEdge));
  }
  if (const Slider* slider = object.getComponent<Slider>()) {
    const float range = slider->maxValue() - slider->minValue();
    // An empty range would divide by zero, so the knob stays at the left end; a value of 2.5 from
    // 0 to 10 puts it a quarter along.
    const float t = range != 0 ? clamp01((slider->value() - slider->minValue()) / range) : 0.0f;
    const float cy = (a.y + b.y) * 0.5f, half = std::max(2.0f, (b.y - a.y) * 0.15f);
    const float knobX = a.x + (b.x - a.x) * t;
    list_->AddRectFilled(ImVec2(a.x, cy - half), ImVec2(b.x, cy + half), colorOf(kWidgetEdge, 0.6f),
                         half);
    list_->AddRectFilled(ImVec2(a.x, cy - half), ImVec2(knobX, cy + half), colorOf(kAccent), half);
    list_->AddCircleFilled(ImVec2(knobX, cy), (b.y - a.y) * 0.45f, colorOf(kWidgetFill));
    list_->AddCircle(ImVec2(knobX, cy), (b.y - a.y) * 0.45f, colorOf(kWidgetEdge), 0,
                     std::max(1.0f, scale));
  }
  // The widgets' own paint hooks run after the built-in looks, so what they draw lies over them.
  // ListPainter takes y-up points, as rect has.
  ListPainter painter(*list_, screen_.y);
  for (const Selectable* widget : object.getComponents<Selectable>())
    widget->paint(painter, rect, scale, ownImage);
}

// Takes its rows from the same function the router tests presses against, so what is shown and
// what is hit agree. Row i stands for option i.
void UiPainter::paintOpenDropdown() {
  Dropdown* dropdown = router_ ? router_->openDropdown() : nullptr;
  if (!dropdown) return;
  const UiRect rect = screenRectOf(dropdown->gameObject(), screen_);
  const auto rows = dropdownItemRects(rect, static_cast<int>(dropdown->options.size()));
  const float pixels = rect.size().y * 0.5f;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const ImVec2 a = im(top({rows[i].min.x, rows[i].max.y}));
    const ImVec2 b = im(top({rows[i].max.x, rows[i].min.y}));
    list_->AddRectFilled(a, b,
                         colorOf(i == dropdown->value() ? Color{0.8f, 0.87f, 1, 1} : kWidgetFill));
    list_->AddRect(a, b, colorOf(kWidgetEdge));
    drawText(*list_, fonts_.forSize(pixels), pixels, dropdown->options[i],
             {a.x + pixels * 0.5f, a.y}, {b.x, b.y}, 3, colorOf(kWidgetText));
  }
}

}  // namespace ws
