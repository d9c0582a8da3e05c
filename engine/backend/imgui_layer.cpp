#include "engine/backend/imgui_layer.h"

#include <imgui.h>

namespace ws {

ImGuiLayer::ImGuiLayer() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // window layout is not worth a file in the working folder
  io.LogFilename = nullptr;
  fonts_.load(*io.Fonts, ImGuiFonts::defaultSearchDirs(), fontError_);
  ImGui::StyleColorsDark();
  if (previous) ImGui::SetCurrentContext(previous);
}

ImGuiLayer::~ImGuiLayer() {
  // The renderer's GL objects go in its own destructor; they do not need the ImGui context.
  ImGui::DestroyContext(context_);
}

bool ImGuiLayer::initGl(std::string& error) {
  ImGui::SetCurrentContext(context_);
  if (!renderer_.init(error)) return false;
  if (!fontError_.empty()) error = fontError_;  // usable, but say why the text looks plain
  return true;
}

void ImGuiLayer::beginFrame(float width, float height, float dt) {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  if (width > 0 && height > 0) io.DisplaySize = ImVec2(width, height);
  io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
  if (!io.Fonts->IsBuilt()) io.Fonts->Build();  // drawing without GL still lays out text
  ImGui::NewFrame();
}

ImDrawList* ImGuiLayer::background() const { return ImGui::GetBackgroundDrawList(); }

void ImGuiLayer::endFrame(int fbWidth, int fbHeight) {
  ImGui::Render();
  if (const ImDrawData* data = ImGui::GetDrawData()) renderer_.render(*data, fbWidth, fbHeight);
}

}  // namespace ws
