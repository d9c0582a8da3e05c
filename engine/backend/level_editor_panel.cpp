/*
 * Edits the level in the running window for as long as the inspector is visible, with the
 * inspector holding the selection. update pauses and resumes the game when that visibility
 * changes. handle takes window events: keys act at once, while a left press is only stored and
 * draw carries it out through press, which places a prefab, grabs an axis end or picks an object.
 * drag then follows the mouse until release. Moves, turns and scalings meet in pose, which hands
 * the editor a local transform and a gesture name that ties the steps of one drag together.
 */
#include "engine/backend/level_editor_panel.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <cmath>

#include "engine/backend/inspector.h"
#include "engine/core/engine.h"
#include "engine/core/json.h"
#include "engine/editor/pick_ray.h"
#include "engine/editor/placement.h"
#include "engine/render/camera.h"

namespace ws {

namespace {

constexpr float kTurnStep = 15;     // degrees a key turns
constexpr float kScaleStep = 1.1f;  // a key grows or shrinks by this factor
constexpr float kHandleLength = 1.5f;
constexpr float kHandleGrab = 10;  // pixels from an axis end that grab it
constexpr float kPickDistance = 1000;

Vec2 mouseOf(const SDL_Event& event) {
  if (event.type == SDL_MOUSEMOTION) return Vec2(event.motion.x, event.motion.y);
  return Vec2(event.button.x, event.button.y);
}

}  // namespace

LevelEditorPanel::LevelEditorPanel(Engine& engine, Inspector& inspector)
    : engine_(engine), inspector_(inspector), editor_(engine, assetsDirOf(engine)) {
  prefabs_ = placeablePrefabs(assetsDirOf(engine));
  // Field edits made in the inspector become steps of the history while editing; objects the
  // scene file does not hold are set directly, as before.
  inspector_.fields().setCommit(
      [this](void* self, const FieldInfo& field, const Json& value, RefResolver& refs) {
        // Taken from the inspector rather than through selected(), so the fields of an inactive
        // object are offered to the editor too. A false here makes the field editor write the
        // value itself.
        GameObject* object = inspector_.selected();
        if (!editing_ || !object) return false;
        std::string error;
        return editor_.setField(*object, self, field, value, &refs, error);
      });
}

// The hook holds this panel's address, so it has to go first; the inspector must therefore outlive
// the panel.
LevelEditorPanel::~LevelEditorPanel() { inspector_.fields().setCommit(nullptr); }

void LevelEditorPanel::update() {
  const bool want = inspector_.visible();
  // Acts on a change only. A second pass while open would store the paused 0 in pausedScale_, and
  // closing would leave the game standing still.
  if (want == editing_) return;
  editing_ = want;
  Time& time = engine_.time();
  if (editing_) {
    // Paused, so the physics moves nothing while it is being laid out.
    pausedScale_ = time.timeScale;
    time.timeScale = 0;
    std::string error;
    if (!editor_.open(error)) say(error);
  } else {
    time.timeScale = pausedScale_;
    dragMode_ = DragMode::None;
    placing_.clear();
  }
}

// Inactive objects count as no selection here, so the keys, the handle and the buttons leave them
// alone, though the inspector keeps them selected.
GameObject* LevelEditorPanel::selected() const {
  GameObject* o = inspector_.selected();
  return o && o->activeInHierarchy() ? o : nullptr;
}

void LevelEditorPanel::select(GameObject* object) { inspector_.select(object); }

Camera* LevelEditorPanel::camera() const {
  if (Camera* c = Camera::main(engine_)) return c;
  return Camera::current(engine_);
}

// Projects a world point to window pixels, with y growing downwards; empty without a camera or for
// a point at or behind it. With the full rect 0, 0, 1, 1 and an 800 by 600 window, ndc (0, 0.5)
// lands at (400, 150).
std::optional<Vec2> LevelEditorPanel::toScreen(const Vec3& world, const Vec2& window) const {
  const Camera* cam = camera();
  if (!cam) return std::nullopt;
  const Vec4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix() * Vec4(world, 1);
  // Behind a perspective camera w is negative and the division would mirror the point back into
  // view.
  if (clip.w <= 1e-4f) return std::nullopt;
  const Vec2 ndc = Vec2(clip) / clip.w;
  const Vec4& r = cam->rect;
  return Vec2((r.x + (ndc.x + 1) / 2 * r.z) * window.x,
              (1 - (r.y + (ndc.y + 1) / 2 * r.w)) * window.y);
}

bool LevelEditorPanel::handle(const SDL_Event& event, int width, int height, bool overUi) {
  if (!editing_) return false;
  const Vec2 window(width, height);
  switch (event.type) {
    case SDL_KEYDOWN:
      return !overUi && pressKey(event);
    case SDL_MOUSEBUTTONDOWN:
      if (overUi || event.button.button != SDL_BUTTON_LEFT) return false;
      pendingPress_ = mouseOf(event);
      releasedSincePress_ = false;
      return true;
    case SDL_MOUSEMOTION:
      if (dragMode_ == DragMode::None) return false;
      drag(mouseOf(event), window);
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      // The button can come up before draw has seen the press; draw then ends the drag it has just
      // begun.
      if (pendingPress_) releasedSincePress_ = true;
      if (dragMode_ == DragMode::None) return false;
      release();
      return true;
    default:
      return false;
  }
}

bool LevelEditorPanel::pressKey(const SDL_Event& event) {
  const SDL_Keycode key = event.key.keysym.sym;
  const bool ctrl = (event.key.keysym.mod & KMOD_CTRL) != 0;
  const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
  const float step = gridStep_ > 0 ? gridStep_ : 0.1f;
  if (ctrl) {
    if (key == SDLK_s) {
      save();
    } else if (key == SDLK_z && !shift) {
      say(editor_.undo() ? "Undone" : "Nothing to undo");
    } else if (key == SDLK_y || (key == SDLK_z && shift)) {
      say(editor_.redo() ? "Redone" : "Nothing to redo");
    } else if (key == SDLK_d && selected()) {
      std::string error;
      GameObject* copy = editor_.duplicate(*selected(), Vec3(step * 2, 0, 0), error);
      if (copy) select(copy);
      say(copy ? "Duplicated as " + copy->name : error);
    } else {
      return false;
    }
    return true;
  }
  switch (key) {
    case SDLK_ESCAPE:
      // The first Esc drops the prefab being placed, the next clears the selection.
      if (!placing_.empty())
        placing_.clear();
      else
        inspector_.select(nullptr);
      return true;
    case SDLK_DELETE:
      if (GameObject* o = selected()) {
        std::string error;
        if (editor_.remove(*o, error)) {
          say("Removed " + o->name);
          inspector_.select(nullptr);
        } else {
          say(error);
        }
      }
      return true;
    default:
      break;
  }
  // The keys below need an object: nudge, turn and grow use the selection without checking it.
  if (!selected()) return false;
  switch (key) {
    case SDLK_LEFT:
      nudge({-step, 0, 0});
      break;
    case SDLK_RIGHT:
      nudge({step, 0, 0});
      break;
    case SDLK_UP:
      nudge({0, 0, step});
      break;
    case SDLK_DOWN:
      nudge({0, 0, -step});
      break;
    case SDLK_PAGEUP:
      nudge({0, step, 0});
      break;
    case SDLK_PAGEDOWN:
      nudge({0, -step, 0});
      break;
    case SDLK_q:
      turn(-kTurnStep);
      break;
    case SDLK_e:
      turn(kTurnStep);
      break;
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
      grow(kScaleStep);
      break;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      // The inverse factor, so a minus undoes a plus: 1.1 times 1 / 1.1 is 1 again.
      grow(1 / kScaleStep);
      break;
    case SDLK_g:
      dropToGround();
      break;
    default:
      return false;
  }
  return true;
}

// Takes the finished local transform, not a step. Callers pass an empty gesture for a single key
// press and the same name throughout one drag.
void LevelEditorPanel::pose(const Vec3& position, const Quat& rotation, const Vec3& scale,
                            const std::string& gesture) {
  GameObject* o = selected();
  if (!o) return;
  std::string error;
  if (!editor_.setTransform(*o, position, rotation, scale, gesture, error)) say(error);
}

void LevelEditorPanel::nudge(const Vec3& by) {
  GameObject* o = selected();
  Transform& t = o->transform();
  Vec3 p = t.position() + by;
  // Snapped while still in world space, so the grid is the world's and not that of a turned or
  // scaled parent.
  if (snapGrid_) p = snapToGrid(p, gridStep_);
  const Vec3 local = o->parent() ? o->parent()->transform().inverseTransformPoint(p) : p;
  pose(local, t.localRotation(), t.localScale(), "");
}

void LevelEditorPanel::turn(float degrees) {
  Transform& t = selected()->transform();
  // Multiplying from the left turns about the parent's Y axis, so a tilted object doesn't turn
  // about its own tilted one.
  pose(t.localPosition(), glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0)) * t.localRotation(),
       t.localScale(), "");
}

void LevelEditorPanel::grow(float factor) {
  Transform& t = selected()->transform();
  pose(t.localPosition(), t.localRotation(), t.localScale() * factor, "");
}

// Replaces only the height, keeping x and z. Also called by release, where the selection may be
// gone, hence the check.
void LevelEditorPanel::dropToGround() {
  GameObject* o = selected();
  if (!o) return;
  Transform& t = o->transform();
  const auto ground = groundBelow(engine_, t.position(), o);
  if (!ground) {
    say("Nothing below " + o->name + " to stand on");
    return;
  }
  Vec3 p = t.position();
  p.y = *ground;
  const Vec3 local = o->parent() ? o->parent()->transform().inverseTransformPoint(p) : p;
  pose(local, t.localRotation(), t.localScale(), "");
}

void LevelEditorPanel::place(const std::string& prefab, const Vec2& mouse, const Vec2& window) {
  Camera* cam = camera();
  if (!cam) {
    say("No camera to place " + prefab + " through");
    return;
  }
  const PickRay ray = rayThroughPixel(*cam, mouse, window);
  std::optional<Vec3> at;
  if (auto pick = pickAlongRay(engine_, ray, kPickDistance)) at = pick->point;
  // With nothing hit, the point falls back to the plane at height 0; a ray that misses this too
  // places nothing.
  if (!at) at = rayOnLevel(ray, 0);
  if (!at) {
    say("Point at the ground to place " + prefab);
    return;
  }
  Vec3 p = snapGrid_ ? snapToGrid(*at, gridStep_) : *at;
  // After the grid, because snapping can move the point sideways and the ground has to be measured
  // where the prefab ends up.
  if (snapGround_)
    if (auto ground = groundBelow(engine_, p, nullptr)) p.y = *ground;
  std::string error;
  GameObject* added = editor_.addPrefab(prefab, p, error);
  if (added) select(added);
  say(added ? "Placed " + added->name : error);
}

void LevelEditorPanel::press(const Vec2& mouse, const Vec2& window) {
  if (!placing_.empty()) {
    place(placing_, mouse, window);
    if (!(SDL_GetModState() & KMOD_SHIFT)) placing_.clear();
    return;
  }
  Camera* cam = camera();
  if (!cam) return;
  // The handle's axis ends first: they stand in front of the object.
  if (GameObject* o = selected()) {
    const Vec3 at = o->transform().position();
    const auto centre = toScreen(at, window);
    for (int axis = 0; axis < 3 && centre; ++axis) {
      Vec3 end = at;
      end[axis] += kHandleLength;
      const auto tip = toScreen(end, window);
      // Axes are tried in x, y, z order and the first end within 10 pixels wins when several
      // overlap.
      if (tip && glm::distance(*tip, mouse) <= kHandleGrab) {
        dragMode_ = DragMode::Axis;
        dragAxis_ = axis;
        dragStart_ = at;
        dragMouse_ = mouse;
        ++gestures_;
        return;
      }
    }
  }
  const PickRay ray = rayThroughPixel(*cam, mouse, window);
  const auto pick = pickAlongRay(engine_, ray, kPickDistance);
  // Noted before select changes it, to tell a press on the existing selection from one that picks
  // something new.
  GameObject* before = selected();
  // Alt picks exactly the part under the mouse.
  GameObject* hit = pick ? pick->object : nullptr;
  select(hit && !(SDL_GetModState() & KMOD_ALT) ? editor_.selectionFor(*hit) : hit);
  GameObject* now = selected();
  if (now && now == before) {
    // A second press on the selection drags it over the level it stands on.
    dragMode_ = DragMode::Level;
    dragHeight_ = now->transform().position().y;
    const auto onLevel = rayOnLevel(ray, dragHeight_);
    // Remembers where the object was grabbed: at x 3, pressed where the ray meets its level at x
    // 2.4, the offset is 0.6, which drag adds back before snapping so the object's origin doesn't
    // jump to the mouse.
    dragOffset_ = onLevel ? now->transform().position() - *onLevel : Vec3(0);
    ++gestures_;
  }
}

void LevelEditorPanel::drag(const Vec2& mouse, const Vec2& window) {
  GameObject* o = selected();
  Camera* cam = camera();
  if (!o || !cam) return;
  Vec3 p = o->transform().position();
  if (dragMode_ == DragMode::Level) {
    const auto onLevel = rayOnLevel(rayThroughPixel(*cam, mouse, window), dragHeight_);
    if (!onLevel) return;
    p = *onLevel + dragOffset_;
    if (snapGrid_) p = snapToGrid(p, gridStep_);
  } else {
    // Along the axis as far as the mouse went along its picture on the screen.
    Vec3 end = dragStart_;
    end[dragAxis_] += kHandleLength;
    const auto a = toScreen(dragStart_, window), b = toScreen(end, window);
    // An axis seen end-on has almost no length on screen, and dividing by it would throw the
    // object far away.
    if (!a || !b || glm::distance(*a, *b) < 1) return;
    const Vec2 along = *b - *a;
    // Projects the mouse's way since the press onto the axis. If the axis end lies 100 pixels to
    // the right and the mouse went 50, that is 50 * 100 / 10000 * 1.5 = 0.75 units, which a grid
    // of 0.5 rounds to 1. Measuring from the press keeps rounding from piling up over many
    // motions.
    const float metres =
        glm::dot(mouse - dragMouse_, along) / glm::dot(along, along) * kHandleLength;
    p = dragStart_;
    // The distance is rounded, not the position: a start at 0.2 moved by 1 ends at 1.2.
    p[dragAxis_] +=
        snapGrid_ && gridStep_ > 0 ? std::round(metres / gridStep_) * gridStep_ : metres;
  }
  const Vec3 local = o->parent() ? o->parent()->transform().inverseTransformPoint(p) : p;
  pose(local, o->transform().localRotation(), o->transform().localScale(),
       "drag " + std::to_string(gestures_));
}

void LevelEditorPanel::release() {
  const bool level = dragMode_ == DragMode::Level;
  dragMode_ = DragMode::None;
  // Axis drags are left out, or lifting an object by its Y end would drop it straight back.
  if (level && snapGround_) dropToGround();
  editor_.history().endGesture();
}

void LevelEditorPanel::say(std::string message) {
  status_ = std::move(message);
  engine_.log().info("Level editor: " + status_);
}

void LevelEditorPanel::save() {
  std::string error;
  if (editor_.save(error))
    say("Saved " + editor_.document().file());
  else
    say(error);
}

void LevelEditorPanel::drawHandle(const Vec2& window) {
  GameObject* o = selected();
  if (!o) return;
  const Vec3 at = o->transform().position();
  const auto centre = toScreen(at, window);
  if (!centre) return;
  // The background list lies behind ImGui's windows, so the handle never covers a panel.
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  const ImU32 colours[3] = {IM_COL32(230, 60, 50, 255), IM_COL32(80, 210, 70, 255),
                            IM_COL32(60, 120, 240, 255)};
  for (int axis = 0; axis < 3; ++axis) {
    Vec3 end = at;
    end[axis] += kHandleLength;
    const auto tip = toScreen(end, window);
    if (!tip) continue;
    draw->AddLine(ImVec2(centre->x, centre->y), ImVec2(tip->x, tip->y), colours[axis], 3);
    draw->AddCircleFilled(ImVec2(tip->x, tip->y), kHandleGrab * 0.7f, colours[axis]);
  }
  draw->AddCircle(ImVec2(centre->x, centre->y), 6, IM_COL32(255, 255, 255, 255), 12, 2);
}

void LevelEditorPanel::drawPalette() {
  ImGui::InputTextWithHint("##filter", "filter prefabs", &filter_);
  if (ImGui::BeginListBox("##prefabs", ImVec2(-1, 180))) {
    for (const std::string& name : prefabs_) {
      if (!filter_.empty() && name.find(filter_) == std::string::npos) continue;
      if (ImGui::Selectable(name.c_str(), placing_ == name)) placing_ = name;
      // Dragged out of the list, it is set down where the mouse lets go.
      if (ImGui::IsItemActive() && ImGui::IsMouseDragging(ImGuiMouseButton_Left)) {
        placing_ = name;
        paletteDrag_ = true;
      }
    }
    ImGui::EndListBox();
  }
}

void LevelEditorPanel::draw(int width, int height) {
  if (!editing_) return;
  // While a control is held or an object dragged the gesture stays open; ending it sooner could
  // split one slide into many undo steps.
  if (!ImGui::IsAnyItemActive() && dragMode_ == DragMode::None) editor_.history().endGesture();
  const Vec2 window(width, height);
  if (pendingPress_) {
    if (!ImGui::GetIO().WantCaptureMouse) press(*pendingPress_, window);
    pendingPress_.reset();
    if (releasedSincePress_ && dragMode_ != DragMode::None) release();
  }
  drawHandle(window);
  ImGui::SetNextWindowPos(ImVec2(width - 700.0f, 8),
                          ImGuiCond_FirstUseEver);  // beside the inspector
  ImGui::SetNextWindowSize(ImVec2(300, 440), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Level editor")) {
    ImGui::TextDisabled("%s%s", engine_.scene().file.c_str(),
                        editor_.document().dirty() ? " (changed)" : "");
    if (ImGui::Button("Save")) save();
    ImGui::SameLine();
    ImGui::BeginDisabled(!editor_.history().canUndo());
    if (ImGui::Button("Undo")) editor_.undo();
    ImGui::EndDisabled();
    ImGui::SameLine();
    ImGui::BeginDisabled(!editor_.history().canRedo());
    if (ImGui::Button("Redo")) editor_.redo();
    ImGui::EndDisabled();
    // Looked up after Undo and Redo, which may have changed what is selected or active.
    GameObject* o = selected();
    ImGui::BeginDisabled(!o);
    ImGui::SameLine();
    if (ImGui::Button("Duplicate") && o) {
      std::string error;
      GameObject* copy = editor_.duplicate(*o, Vec3(gridStep_ * 2, 0, 0), error);
      if (copy) select(copy);
      say(copy ? "Duplicated as " + copy->name : error);
    }
    ImGui::SameLine();
    if (ImGui::Button("Delete") && o) {
      std::string error;
      if (editor_.remove(*o, error)) inspector_.select(nullptr);
      say(error.empty() ? "Removed" : error);
    }
    ImGui::EndDisabled();
    if (!status_.empty()) ImGui::TextWrapped("%s", status_.c_str());
    ImGui::Checkbox("Snap to grid", &snapGrid_);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(70);
    // The lower bound keeps dragging from bringing the step to 0.
    ImGui::DragFloat("m##grid", &gridStep_, 0.05f, 0.05f, 10, "%.2f");
    ImGui::Checkbox("Set down on the ground", &snapGround_);
    ImGui::Text("Selected: %s", o ? o->path().c_str() : "nothing (click an object)");
    ImGui::TextWrapped(
        "Drag the selection or its axis ends; arrows, PgUp/PgDn move, Q/E turn, +/- scale, G "
        "to ground, Del, Ctrl+D, Ctrl+Z/Y, Ctrl+S");
    ImGui::Separator();
    if (placing_.empty())
      ImGui::TextUnformatted("Prefabs (click one, then the ground)");
    else
      ImGui::Text("Placing %s (Esc to stop)", placing_.c_str());
    drawPalette();
  }
  // ImGui wants End even when Begin returned false for a collapsed window.
  ImGui::End();
  // Outside the Begin block, so the release is noticed while the window is collapsed. Let go over
  // a window, the prefab stays in placing_ and waits for a click.
  if (paletteDrag_ && ImGui::IsMouseReleased(ImGuiMouseButton_Left)) {
    paletteDrag_ = false;
    if (!ImGui::IsWindowHovered(ImGuiHoveredFlags_AnyWindow)) {
      const ImVec2 m = ImGui::GetIO().MousePos;
      place(placing_, Vec2(m.x, m.y), window);
      placing_.clear();
    }
  }
}

}  // namespace ws
