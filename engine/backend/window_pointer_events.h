#pragma once

typedef union SDL_Event SDL_Event;

namespace ws {

class UiPointerRouter;

// The window's mouse and fingers as pointers for the widgets: the left button is pointer 0,
// each finger a pointer of its own. Mouse events SDL makes up from fingers are skipped, so a
// tap is not seen twice.
class WindowPointerEvents {
 public:
  explicit WindowPointerEvents(UiPointerRouter& router) : router_(router) {}
  // width and height: the window in screen units, for the bottom-left origin of the UI.
  void handle(const SDL_Event& event, int width, int height);

 private:
  UiPointerRouter& router_;
};

}  // namespace ws
