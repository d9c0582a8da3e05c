/*
 * Finds the DejaVu files, bakes them into an ImGui atlas at a fixed list of sizes and later picks
 * a baked font for a wanted pixel size. load has to run before forSize or bold, which read the
 * vectors and the fallback it fills. The order of bakedSizes links both ends: entry i of a font
 * vector was baked at size i.
 */
#include "engine/backend/imgui_fonts.h"

#include <imgui.h>

#include <filesystem>

namespace ws {
namespace {

// Latin with the Turkish letters (ğ, ş, ı, İ) of the game's texts, and a few symbols.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x2027, 0x25A0, 0x25FF, 0};

// The first folder that has the file wins; the error_code overload makes an unreadable folder
// count as a miss instead of throwing.
std::string findFile(const std::vector<std::string>& dirs, const std::string& name) {
  for (const auto& dir : dirs) {
    std::error_code ec;
    const auto path = std::filesystem::path(dir) / name;
    if (std::filesystem::is_regular_file(path, ec)) return path.string();
  }
  return {};
}

}  // namespace

const std::vector<float>& ImGuiFonts::bakedSizes() {
  static const std::vector<float> sizes = {15, 22, 32, 48, 72};
  return sizes;
}

std::vector<std::string> ImGuiFonts::defaultSearchDirs() {
  std::vector<std::string> dirs;
#ifdef WORKSITE_SOURCE_DIR
  dirs.push_back(std::string(WORKSITE_SOURCE_DIR) + "/assets/fonts");
#endif
  dirs.push_back("assets/fonts");
  dirs.push_back("/usr/share/fonts/truetype/dejavu");
  return dirs;
}

void ImGuiFonts::load(ImFontAtlas& atlas, const std::vector<std::string>& searchDirs,
                      std::string& error) {
  regular_.clear();
  bold_.clear();
  const std::string regularFile = findFile(searchDirs, "DejaVuSans.ttf");
  const std::string boldFile = findFile(searchDirs, "DejaVuSans-Bold.ttf");
  if (regularFile.empty()) {
    error = "DejaVuSans.ttf not found in the font folders; using the built-in font";
    fallback_ = atlas.AddFontDefault();
    return;
  }
  ImFontConfig config;
  config.OversampleH = 2;
  config.OversampleV = 1;
  for (float size : bakedSizes()) {
    regular_.push_back(atlas.AddFontFromFileTTF(regularFile.c_str(), size, &config, kGlyphRanges));
    // Without a bold file bold_ stays empty, and bold() hands out the regular fonts.
    if (!boldFile.empty())
      bold_.push_back(atlas.AddFontFromFileTTF(boldFile.c_str(), size, &config, kGlyphRanges));
  }
  fallback_ = regular_.front();
}

// Relies on ascending sizes and a non-empty vector. A request for 20 gets the 22 font; 100 exceeds
// every size and gets the 72 one.
ImFont* ImGuiFonts::pick(const std::vector<ImFont*>& fonts, float pixels) {
  const auto& sizes = bakedSizes();
  for (std::size_t i = 0; i < fonts.size(); ++i)
    if (sizes[i] >= pixels) return fonts[i];
  return fonts.back();
}

ImFont* ImGuiFonts::forSize(float pixels) const {
  return regular_.empty() ? fallback_ : pick(regular_, pixels);
}

ImFont* ImGuiFonts::bold(float pixels) const {
  return bold_.empty() ? forSize(pixels) : pick(bold_, pixels);
}

}  // namespace ws
