#pragma once
#include "engine/core/math.h"

struct ImDrawList;

namespace ws {

class ImGuiFonts;
class LoadingScreen;
class UiTextureCache;

// Draws the loading screen over the whole screen: background colour and image, the title
// in the upper third, the tip above a progress bar near the bottom.
class LoadingScreenPainter {
 public:
  LoadingScreenPainter(const ImGuiFonts& fonts, UiTextureCache& textures)
      : fonts_(fonts), textures_(textures) {}
  void paint(const LoadingScreen& screen, ImDrawList& list, Vec2 screenSize);

 private:
  const ImGuiFonts& fonts_;
  UiTextureCache& textures_;
};

}  // namespace ws
