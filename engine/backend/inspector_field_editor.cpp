/*
 * Draws one reflected field as the ImGui control that suits its kind and writes the value back
 * when the user changes it. Each call reads the field afresh as JSON, lets the control alter a
 * copy, and hands a changed copy to the commit hook, or straight to the field when there is no
 * hook or it declines. Kinds with no control of their own fall to editJson, which walks the JSON's
 * shape recursively. Exceptions from the read, the drawing and the write become red text, and one
 * failed edit is remembered across frames by owner id and field name.
 */
#include "engine/backend/inspector_field_editor.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <cstdint>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/engine_refs.h"
#include "engine/core/value_evaluator.h"

namespace ws {
namespace {

// A JSON value as controls; true when the user changed it.
bool editJson(const char* label, Json& value) {
  if (value.is_boolean()) {
    bool b = value.get<bool>();
    if (!ImGui::Checkbox(label, &b)) return false;
    value = b;
    return true;
  }
  // Whole numbers are tested before is_number, which is true for them too; the other way round an
  // int would come back as a float.
  if (value.is_number_integer()) {
    int i = value.get<int>();
    if (!ImGui::DragInt(label, &i)) return false;
    value = i;
    return true;
  }
  if (value.is_number()) {
    float f = value.get<float>();
    if (!ImGui::DragFloat(label, &f, 0.05f, 0, 0, "%.4g")) return false;
    value = f;
    return true;
  }
  if (value.is_string()) {
    std::string s = value.get<std::string>();
    if (!ImGui::InputText(label, &s, ImGuiInputTextFlags_EnterReturnsTrue)) return false;
    value = s;
    return true;
  }
  if (value.is_null()) {
    ImGui::TextDisabled("%s: none", label);
    return false;
  }
  bool changed = false;
  if (ImGui::TreeNode(label)) {
    if (value.is_array()) {
      for (std::size_t i = 0; i < value.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        // Room for the longest index: 20 digits of a 64-bit size_t, two brackets and the
        // terminator make 23.
        char element[24];
        std::snprintf(element, sizeof element, "[%zu]", i);
        // The |= has no short-circuit, so the elements after a changed one are still drawn this
        // frame.
        changed |= editJson(element, value[i]);
        ImGui::PopID();
      }
    } else {
      for (auto& [key, item] : value.items()) changed |= editJson(key.c_str(), item);
    }
    ImGui::TreePop();
  }
  return changed;
}

// Shows count numbers, 2 to 4, as one row. Elements the array lacks start as 0, and a change
// rewrites the whole array at exactly count long, so [1] edited as a Vector3 comes back with three
// numbers.
bool editFloats(const char* label, Json& value, int count) {
  float v[4] = {};
  for (int i = 0; i < count && i < static_cast<int>(value.size()); ++i)
    v[i] = value[i].get<float>();
  const bool changed = count == 2   ? ImGui::DragFloat2(label, v, 0.05f, 0, 0, "%.4g")
                       : count == 3 ? ImGui::DragFloat3(label, v, 0.05f, 0, 0, "%.4g")
                                    : ImGui::DragFloat4(label, v, 0.05f, 0, 0, "%.4g");
  if (!changed) return false;
  value = Json::array();
  for (int i = 0; i < count; ++i) value.push_back(v[i]);
  return true;
}

}  // namespace

void InspectorFieldEditor::edit(Object& owner, const FieldInfo& field) {
  edit(static_cast<Object*>(&owner), owner.instanceId(), field);
}

void InspectorFieldEditor::edit(void* self, int ownerId, const FieldInfo& field) {
  Json value;
  try {
    value = field.get(self);
  } catch (const std::exception& e) {
    ImGui::TextColored(ImVec4(1, 0.4f, 0.4f, 1), "%s: %s", field.name.c_str(), e.what());
    return;
  }
  // Owner 12 and field speed give "12.speed", so the same field on another owner doesn't show this
  // one's error.
  std::string key = std::to_string(ownerId);
  key += '.';
  key += field.name;
  const char* label = field.name.c_str();
  Json next = value;
  bool changed = false;
  if (field.readOnly) ImGui::BeginDisabled();
  try {
    switch (field.kind) {
      case FieldKind::Vector2:
        changed = editFloats(label, next, 2);
        break;
      case FieldKind::Vector3:
        changed = editFloats(label, next, 3);
        break;
      case FieldKind::Vector4:
        changed = editFloats(label, next, 4);
        break;
      case FieldKind::Quaternion: {
        // Shown and edited as Euler angles, which the field also reads.
        const Vec3 e = toEuler(makeQuat(next[0].get<float>(), next[1].get<float>(),
                                        next[2].get<float>(), next[3].get<float>()));
        // The three angles replace the four numbers even when nothing was touched; next is written
        // only if changed is set.
        next = Json::array({e.x, e.y, e.z});
        changed = editFloats(label, next, 3);
        break;
      }
      case FieldKind::Color: {
        float c[4] = {next[0].get<float>(), next[1].get<float>(), next[2].get<float>(),
                      next[3].get<float>()};
        changed = ImGui::ColorEdit4(label, c, ImGuiColorEditFlags_Float);
        if (changed) next = Json::array({c[0], c[1], c[2], c[3]});
        break;
      }
      case FieldKind::Key: {
        // A name that keyFromName doesn't know is shown as None.
        int current =
            static_cast<int>(keyFromName(next.get<std::string>()).value_or(KeyCode::None));
        changed = ImGui::Combo(
            label, &current,
            [](void*, int i, const char** out) {
              // ImGui reads the pointer after the callback returns, so the name must outlive it;
              // each call reuses the one string.
              static std::string name;
              name = std::string(keyName(static_cast<KeyCode>(i)));
              *out = name.c_str();
              return true;
            },
            nullptr, static_cast<int>(KeyCode::Count));
        if (changed) next = std::string(keyName(static_cast<KeyCode>(current)));
        break;
      }
      case FieldKind::Enum: {
        if (!field.enumNamesOf || !next.is_string()) {
          ImGui::Text("%s: %s", label, next.dump().c_str());
          break;
        }
        const std::vector<std::string>& names = field.enumNamesOf();
        int current = 0;
        for (std::size_t i = 0; i < names.size(); ++i)
          if (names[i] == next.get<std::string>()) current = static_cast<int>(i);
        // The list travels through ImGui's untyped pointer, which is why its const is cast off;
        // the callback only reads it.
        changed = ImGui::Combo(
            label, &current,
            [](void* list, int i, const char** out) {
              *out = (*static_cast<const std::vector<std::string>*>(list))[i].c_str();
              return true;
            },
            const_cast<std::vector<std::string>*>(&names), static_cast<int>(names.size()));
        if (changed) next = names[current];
        break;
      }
      case FieldKind::ObjectRef:
      case FieldKind::ComponentRef:
      case FieldKind::AssetRef: {
        // Shown as the path a scene would write; a new path takes effect on Enter.
        std::string text = next.is_string() ? next.get<std::string>() : std::string();
        if (ImGui::InputTextWithHint(label, "none", &text, ImGuiInputTextFlags_EnterReturnsTrue)) {
          changed = true;
          // Empty text clears the reference to null. Text that referenceValue turns down leaves
          // the field untouched and puts its reason under the control.
          if (text.empty()) {
            next = nullptr;
          } else if (auto form = referenceValue(field, text, error_)) {
            next = std::move(*form);
          } else {
            changed = false;
            errorKey_ = key;
          }
        }
        break;
      }
      case FieldKind::Event:
        ImGui::TextDisabled("%s: %d call(s)", label, field.size ? field.size(self) : 0);
        break;
      default:
        changed = editJson(label, next);
        break;
    }
  } catch (const std::exception& e) {
    // A value of an unexpected shape is shown, never allowed to take the game down.
    changed = false;
    ImGui::TextColored(ImVec4(1, 0.4f, 0.4f, 1), "%s: %s", label, e.what());
  }
  // Reached after a caught exception too, keeping BeginDisabled and EndDisabled paired.
  if (field.readOnly) ImGui::EndDisabled();

  if (changed && !field.readOnly) {
    EngineRefs refs(engine_);
    try {
      if (!commit_ || !commit_(self, field, next, refs)) FieldSlot{&field, self}.write(next, &refs);
      // A success clears only this field's own error, so a message under another field stays.
      if (errorKey_ == key) errorKey_.clear();
    } catch (const std::exception& e) {
      errorKey_ = key;
      error_ = e.what();
    }
  }
  if (errorKey_ == key) ImGui::TextColored(ImVec4(1, 0.4f, 0.4f, 1), "%s", error_.c_str());
}

}  // namespace ws
