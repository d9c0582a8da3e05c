#pragma once
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace ws {

// DejaVu Sans baked at a few pixel sizes; text is drawn with the nearest larger size scaled
// down, which stays sharp. Falls back to ImGui's built-in font when no DejaVu file is found.
class ImGuiFonts {
 public:
  // Adds the fonts to the atlas before it is built; the first one becomes ImGui's default.
  // `error` tells why the fallback is used.
  void load(ImFontAtlas& atlas, const std::vector<std::string>& searchDirs, std::string& error);
  ImFont* forSize(float pixels) const;
  ImFont* bold(float pixels) const;
  bool usingFallback() const { return regular_.empty(); }

  static const std::vector<float>& bakedSizes();
  // The folders searched for DejaVu: the game's assets first, then the system's fonts.
  static std::vector<std::string> defaultSearchDirs();

 private:
  static ImFont* pick(const std::vector<ImFont*>& fonts, float pixels);
  std::vector<ImFont*> regular_;
  std::vector<ImFont*> bold_;
  ImFont* fallback_ = nullptr;
};

}  // namespace ws
