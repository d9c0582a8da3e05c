/*
 * Paints a loading screen into an ImGui draw list from back to front: background, image, title,
 * tip, then the bar. Positions are fractions of the given size, while text sizes and the bar's
 * thickness scale with its height. Fonts and textures are held by reference, so both must outlive
 * the painter.
 */
#include "engine/backend/loading_screen_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>

#include "engine/backend/imgui_fonts.h"
#include "engine/backend/ui_painter.h"
#include "engine/backend/ui_texture_cache.h"
#include "engine/render/texture.h"
#include "engine/ui/loading_screen.h"

namespace ws {
namespace {

ImU32 colorOf(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

}  // namespace

void LoadingScreenPainter::paint(const LoadingScreen& screen, ImDrawList& list, Vec2 size) {
  if (!screen.visible || size.x <= 0 || size.y <= 0) return;
  list.AddRectFilled(ImVec2(0, 0), ImVec2(size.x, size.y), colorOf(screen.background));
  if (screen.sprite) {
    // An id of zero means there is nothing to draw, so the plain background stays visible.
    if (unsigned id = textures_.glTexture(screen.sprite->texture)) {
      const Vec4 r = screen.sprite->rect;
      // The rect holds an offset in x, y and a size in z, w, so the far corner is their sum.
      list.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id)), ImVec2(0, 0),
                    ImVec2(size.x, size.y), ImVec2(r.x, r.y), ImVec2(r.x + r.z, r.y + r.w));
    }
  }
  // Sizes follow the screen's height so the layout holds on any window.
  const float unit = size.y / 720.0f;
  const ImU32 white = IM_COL32(255, 255, 255, 255);
  const float titlePixels = 56 * unit;
  UiPainter::drawText(list, fonts_.bold(titlePixels), titlePixels, screen.title,
                      {size.x * 0.1f, size.y * 0.2f}, {size.x * 0.9f, size.y * 0.4f}, 4, white);
  const float tipPixels = 24 * unit;
  UiPainter::drawText(list, fonts_.forSize(tipPixels), tipPixels, screen.tip,
                      {size.x * 0.1f, size.y * 0.62f}, {size.x * 0.9f, size.y * 0.8f}, 7,
                      IM_COL32(225, 225, 225, 255));

  const ImVec2 barMin(size.x * 0.1f, size.y * 0.84f);
  // At 240 pixels high, 14 * unit is about 4.7, so the floor of 6 applies.
  const ImVec2 barMax(size.x * 0.9f, size.y * 0.84f + std::max(6.0f, 14 * unit));
  const float rounding = (barMax.y - barMin.y) * 0.5f;
  list.AddRectFilled(barMin, barMax, IM_COL32(255, 255, 255, 50), rounding);
  // On a width of 1000 the bar runs from 100 to 900, so progress 0.25 ends at 300.
  const float filled = barMin.x + (barMax.x - barMin.x) * screen.progress();
  if (filled > barMin.x)
    list.AddRectFilled(barMin, ImVec2(filled, barMax.y), colorOf(screen.barColor), rounding);
}

}  // namespace ws
