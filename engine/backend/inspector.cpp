/*
 * Draws the object tree, the selected object's fields and a frame time plot as separate ImGui
 * windows. drawTree sets selected_ on a click, and draw reads it after the tree, so a new
 * selection shows in the same frame. The checkboxes act on the live scene objects at once. draw
 * must run inside an ImGui frame.
 */
#include "engine/backend/inspector.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace ws {

void Inspector::draw() {
  if (!visible_) return;
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(300, io.DisplaySize.y * 0.6f), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Scene", &visible_)) {
    ImGui::Text("%s  (%zu objects)", engine_.scene().name.c_str(), engine_.scene().objectCount());
    ImGui::Separator();
    for (GameObject* root : engine_.scene().rootObjects())
      if (!root->hiddenInHierarchy()) drawTree(*root);
  }
  // End is due even when Begin returns false for a collapsed window; only the contents may be
  // skipped.
  ImGui::End();

  if (GameObject* object = selected_.get()) {
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x - 388, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(380, io.DisplaySize.y * 0.8f), ImGuiCond_FirstUseEver);
    bool open = true;
    if (ImGui::Begin("Object", &open)) drawSelected(*object);
    ImGui::End();
    // Closing this window just clears the selection; the next click in the tree brings it back.
    if (!open) selected_.reset();
  }
  drawFrameTimes();
}

void Inspector::drawTree(GameObject& object) {
  // The nodes share the labels ##active and ##node, so the instance id on the stack is what keeps
  // their states apart.
  ImGui::PushID(object.instanceId());
  bool active = object.activeSelf();
  if (ImGui::Checkbox("##active", &active)) object.setActive(active);
  ImGui::SameLine();
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (object.childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
  if (selected_.get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
  // Objects that do not run (themselves or a parent off) are greyed.
  if (!object.activeInHierarchy())
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1));
  const bool open = ImGui::TreeNodeEx("##node", flags, "%s", object.name.c_str());
  if (!object.activeInHierarchy()) ImGui::PopStyleColor();
  // A click that opens or closes the node by its arrow leaves the selection alone.
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_.reset(&object);
  if (open) {
    for (int i = 0; i < object.childCount(); ++i)
      if (!object.child(i)->hiddenInHierarchy()) drawTree(*object.child(i));
    ImGui::TreePop();
  }
  ImGui::PopID();
}

void Inspector::drawSelected(GameObject& object) {
  ImGui::PushID(object.instanceId());
  ImGui::TextDisabled("%s", object.path().c_str());
  // The object's own tables, as a scene or a scenario reads them.
  for (const FieldInfo* field : GameObject::staticType().allFields()) fields_.edit(object, *field);
  if (ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen))
    for (const FieldInfo* field : Transform::staticType().allFields())
      fields_.edit(&object.transform(), object.instanceId(), *field);

  for (const auto& owned : object.components()) {
    Component& component = *owned;
    if (component.destroyed()) continue;
    const TypeInfo* type = component.reflectedType();
    ImGui::PushID(component.instanceId());
    bool enabled = component.enabled();
    if (ImGui::Checkbox("##enabled", &enabled)) component.setEnabled(enabled);
    ImGui::SameLine();
    // A component without a reflected type still gets its checkbox and header, but has no field
    // table to list.
    if (ImGui::CollapsingHeader(type ? type->name.c_str() : "Component",
                                ImGuiTreeNodeFlags_DefaultOpen) &&
        type) {
      for (const FieldInfo* field : type->allFields()) fields_.edit(component, *field);
    }
    ImGui::PopID();
  }
  ImGui::PopID();
}

void Inspector::drawFrameTimes() {
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos(ImVec2(8, io.DisplaySize.y - 128), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(300, 120), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Frame time")) {
    char overlay[64];
    std::snprintf(overlay, sizeof overlay, "avg %.2f ms  worst %.2f ms", times_.average(),
                  times_.worst());
    // The lambda captures nothing, as ImGui takes a plain function pointer, and reaches the
    // samples through data. The scale's top is at least 33.4 ms: a worst time of 12 leaves it
    // there, so small jitter stays small, while 50 raises it to 50.
    ImGui::PlotLines(
        "##frames",
        [](void* data, int i) { return static_cast<InspectorFrameTimes*>(data)->at(i); }, &times_,
        times_.count(), 0, overlay, 0.0f, std::max(33.4f, times_.worst()),
        ImVec2(ImGui::GetContentRegionAvail().x,
               std::max(40.0f, ImGui::GetContentRegionAvail().y)));
  }
  ImGui::End();
}

}  // namespace ws
