#pragma once
union SDL_Event;

namespace ws {

class Engine;

// Tells the engine when the app goes into the background and comes back: on a phone SDL's
// app events, on a desktop the window minimised and restored. Going away, the store is
// saved to the disk too, as the system may end the app without a word once it is away.
// What pauses is the game's to say (OnApplicationPause); the sound goes quiet by itself.
class AppLifecycle {
 public:
  explicit AppLifecycle(Engine& engine) : engine_(engine) {}
  void handle(const SDL_Event& event);

 private:
  void enterBackground();
  void enterForeground();

  Engine& engine_;
};

}  // namespace ws
