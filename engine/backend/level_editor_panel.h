#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/editor/level_editor.h"

union SDL_Event;

namespace ws {

class Camera;
class Engine;
class GameObject;
class Inspector;

// Lays out the level in the window while the inspector is open: the game pauses, a click
// picks an object, the mouse and keys move, turn and scale it, a palette places prefabs,
// and Ctrl+S writes the scene file.
class LevelEditorPanel {
 public:
  LevelEditorPanel(Engine& engine, Inspector& inspector);
  ~LevelEditorPanel();

  // Each frame before the events: pauses the game while editing and lets it go on after.
  void update();
  bool editing() const { return editing_; }
  // A window event; true when the editor used it and the game must not see it. `overUi`:
  // the inspector's windows want the mouse or the keys.
  bool handle(const SDL_Event& event, int width, int height, bool overUi);
  // Between ImGui's NewFrame and Render.
  void draw(int width, int height);

 private:
  GameObject* selected() const;
  void select(GameObject* object);
  bool pressKey(const SDL_Event& event);
  void press(const Vec2& mouse, const Vec2& window);
  void drag(const Vec2& mouse, const Vec2& window);
  void release();
  void place(const std::string& prefab, const Vec2& mouse, const Vec2& window);
  // Moves, turns or scales the selection by the given steps, as one edit per gesture.
  void pose(const Vec3& position, const Quat& rotation, const Vec3& scale,
            const std::string& gesture);
  void nudge(const Vec3& by);
  void turn(float degrees);
  void grow(float factor);
  void dropToGround();
  void save();
  void say(std::string message);
  std::optional<Vec2> toScreen(const Vec3& world, const Vec2& window) const;
  Camera* camera() const;
  void drawHandle(const Vec2& window);
  void drawPalette();

  Engine& engine_;
  Inspector& inspector_;
  LevelEditor editor_;
  std::vector<std::string> prefabs_;
  std::string placing_;  // the palette's prefab the next click sets down
  std::string filter_;
  std::string status_;
  bool editing_ = false;
  bool snapGrid_ = true;
  bool snapGround_ = true;
  float gridStep_ = 0.5f;
  float pausedScale_ = 1;
  // A drag of the selection: over the ground level, or along one axis of its handle.
  enum class DragMode { None, Level, Axis } dragMode_ = DragMode::None;
  int dragAxis_ = 0;
  float dragHeight_ = 0;
  Vec3 dragOffset_{0, 0, 0};
  Vec3 dragStart_{0, 0, 0};
  Vec2 dragMouse_{0, 0};
  int gestures_ = 0;
  bool paletteDrag_ = false;
  // A press waits for ImGui's next frame, which knows whether it fell on one of its windows.
  std::optional<Vec2> pendingPress_;
  bool releasedSincePress_ = false;
};

}  // namespace ws
