/*
 * Opens the window, starts the scene renderer and the UI layer, connects the input source and then
 * loops until the window closes, the game quits, a frame limit is reached or a lost GL context
 * cannot be replaced. Each pass reads the sizes, hands out the events, measures the time, runs one
 * engine frame, paints the UI over it and swaps. Without a scene renderer the loop still runs, on
 * a plain background. Locals of the run are lent to the engine's input and router, so they are
 * taken back before it returns.
 */
#include "engine/backend/window_runner.h"

#include <SDL2/SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/backend/app_lifecycle.h"
#include "engine/backend/display_dpi.h"
#include "engine/backend/gl_renderer.h"
#include "engine/backend/imgui_layer.h"
#include "engine/backend/inspector.h"
#include "engine/backend/level_editor_panel.h"
#include "engine/backend/recorder.h"
#include "engine/backend/recorder_input_tap.h"
#include "engine/backend/sdl_cursor_picture.h"
#include "engine/backend/sdl_input_backend.h"
#include "engine/backend/sdl_window.h"
#include "engine/backend/ui_overlay.h"
#include "engine/backend/ui_pointer_router.h"
#include "engine/backend/window_png.h"
#include "engine/backend/window_pointer_events.h"
#include "engine/core/engine.h"
#include "engine/core/json.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/screen_density.h"

namespace ws {
namespace {

// A long stall (a dragged window, a breakpoint) must not turn into one huge step.
constexpr float kMaxFrameTime = 0.25f;

// Collects the store's whole numbers and floats for the recorder, which gets them before the first
// frame. Entries of other kinds are left out, and without a Prefs in the engine the object stays
// empty.
Json storeContents(Engine& engine) {
  Json prefs = Json::object();
  if (const Prefs* store = engine.find<Prefs>())
    for (const PrefEntry& e : store->all()) {
      if (e.kind == PrefKind::Int) prefs[e.key] = e.intValue;
      // A float keeps a decimal point in the file so the replay stores a float again.
      if (e.kind == PrefKind::Float) prefs[e.key] = static_cast<double>(e.floatValue);
    }
  return prefs;
}

// An unset or empty variable gives the fallback; text that does not start with a number gives 0,
// as atoi does.
int envInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

}  // namespace

WindowRunner::WindowRunner(Engine& engine, WindowOptions options)
    : engine_(engine), options_(std::move(options)) {}

// Returns 1 when the window or the UI renderer cannot start, and 0 once the loop has been entered,
// however it ended.
int WindowRunner::run() {
  std::string error;
  SdlWindow window;
  if (!window.open("Worksite", options_.width, options_.height, options_.fullscreen, error,
                   options_.api)) {
    engine_.log().error("Window mode: " + error);
    return 1;
  }
  // Set only once the window is open, so a failed start leaves the flag as it was.
  engine_.headless = false;
  if (const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION)))
    engine_.log().info(std::string("Window mode: ") + glApiName(options_.api) + " asked, " +
                       version + " given");
  {
    // Millimetre sizes (a fingertip's target) follow the display the window opened on.
    std::string why;
    const float dpi = displayDpi(window.handle(), ScreenDensity::kDesktopDpi, why);
    engine_.require<ScreenDensity>().set(dpi);
    char line[96];
    std::snprintf(line, sizeof line, "Window mode: the display has %.0f dpi", dpi);
    engine_.log().info(why.empty() ? std::string(line)
                                   : std::string(line) + " (a desktop's; " + why + ")");
  }

  GlRenderer renderer;
  const bool rendering = renderer.init(error);
  if (rendering)
    renderer.attach(engine_);
  else
    engine_.log().error("Window mode: the scene renderer could not start: " + error);

  ImGuiLayer layer;
  // May still hold the scene renderer's message, which would be logged a second time as a warning
  // below.
  error.clear();
  // Only a layer that cannot draw ends the run. If initGl() fails while glReady() holds, its
  // message becomes a warning and the window goes on.
  if (!layer.initGl(error) && !layer.glReady()) {
    engine_.log().error("Window mode: the UI renderer could not start: " + error);
    return 1;
  }
  if (!error.empty()) engine_.log().warning(error);
  ImGui::SetCurrentContext(layer.context());
  ImGui_ImplSDL2_InitForOpenGL(window.handle(), window.glContext());

  Input& input = engine_.require<Input>();
  auto sdlInput = std::make_shared<SdlInputBackend>();
  std::unique_ptr<Recorder> recorder;
  // When recording, the tap stands in as Input's backend and is given the SDL source and the
  // recorder. Window events still go straight to sdlInput in the loop, so both cases are fed
  // alike.
  if (!options_.recordFile.empty()) {
    recorder = std::make_unique<Recorder>(engine_.scene().name, storeContents(engine_));
    input.setBackend(std::make_shared<RecorderInputTap>(sdlInput, *recorder));
  } else {
    input.setBackend(sdlInput);
  }
  UiPointerRouter& router = engine_.require<UiPointerRouter>();
  router.setRecorder(recorder.get());
  UiOverlay& overlay = engine_.require<UiOverlay>();
  Inspector inspector(engine_);
  LevelEditorPanel levelEditor(engine_, inspector);
  SdlCursorPicture cursorPicture;
  WindowPointerEvents pointers(router);
  inspector.setVisible(envInt("WORKSITE_WINDOW_INSPECTOR", 0) != 0);
  AppLifecycle lifecycle(engine_);

  // The context is gone and a new one current: everything on the GPU is made again, the
  // scene's from its CPU-side data as it is next drawn, the UI's font atlas at once.
  const auto contextReset = [&]() {
    // Names of GL objects mean nothing in a new context, so all three holders let go of theirs
    // before the window switches over.
    renderer.contextLost();
    overlay.forgetGl();
    layer.forgetGl();
    std::string why;
    if (!window.contextReset(why)) {
      engine_.log().error("Window mode: the GL context is lost for good: " + why);
      return false;
    }
    // As at the start, a scene renderer that fails is only logged, while a UI renderer that fails
    // ends the run.
    if (rendering && !renderer.contextRestored(why))
      engine_.log().error("Window mode: the scene renderer could not start again: " + why);
    ImGui::SetCurrentContext(layer.context());
    if (!layer.initGl(why) && !layer.glReady()) {
      engine_.log().error("Window mode: the UI renderer could not start again: " + why);
      return false;
    }
    engine_.log().info("Window mode: the GL context was lost; everything is drawn anew");
    return true;
  };

  const int frameLimit = envInt("WORKSITE_WINDOW_FRAMES", 0);
  const char* screenshot = std::getenv("WORKSITE_WINDOW_SCREENSHOT");
  // Read after all the setup, so the time spent loading does not count towards the first frame.
  Uint64 last = SDL_GetPerformanceCounter();
  bool running = true;
  int frames = 0;
  while (running && !engine_.quitRequested()) {
    // The window size is in screen units, the drawable size in pixels, and they differ on a
    // high-density display. Input and widgets use the first, the viewport and the screenshot the
    // second. Both are read each frame, so a resize takes effect on the next pass.
    int width = 0, height = 0, pixelsWide = 0, pixelsHigh = 0;
    window.size(width, height);
    window.drawableSize(pixelsWide, pixelsHigh);
    sdlInput->setWindowSize(width, height);
    router.setScreenSize(Vec2(width, height));

    levelEditor.update();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      // ImGui is given every event, including those kept from the game further down.
      ImGui_ImplSDL2_ProcessEvent(&event);
      if (event.type == SDL_QUIT) running = false;
      if (event.type == SDL_WINDOWEVENT) window.windowEvent();
      if (event.type == SDL_RENDER_DEVICE_RESET && !contextReset()) running = false;
      lifecycle.handle(event);
      // Releases made while another window has the focus never arrive here, so held keys and
      // pointers would stay down.
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        sdlInput->releaseAll();
        router.cancelAll();
      }
      // Repeats are skipped, or holding F1 would flip the inspector again and again. A press used
      // as a shortcut goes no further than this block.
      if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        const SDL_Scancode code = event.key.keysym.scancode;
        const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        if (code == SDL_SCANCODE_F1) {
          inspector.toggle();
          continue;
        }
        if (code == SDL_SCANCODE_F11 || (alt && code == SDL_SCANCODE_RETURN)) {
          window.toggleFullscreen();
          continue;
        }
      }
      // Over the inspector, presses, moves and typing are its own; releases always pass so
      // nothing the game holds stays down.
      const ImGuiIO& io = ImGui::GetIO();
      const bool mouseEvent = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEMOTION ||
                              event.type == SDL_MOUSEWHEEL;
      const bool overUi =
          inspector.visible() && ((io.WantCaptureMouse && mouseEvent) ||
                                  (io.WantCaptureKeyboard && event.type == SDL_KEYDOWN));
      // The level editor comes before the inspector's filter and is told through overUi when the
      // inspector wants the event. What the editor takes reaches neither the widgets nor the game.
      if (levelEditor.handle(event, width, height, overUi)) continue;
      if (inspector.visible() && io.WantCaptureMouse && mouseEvent) continue;
      if (inspector.visible() && io.WantCaptureKeyboard && event.type == SDL_KEYDOWN) continue;
      pointers.handle(event, width, height);
      sdlInput->handle(event);
    }

    const Uint64 now = SDL_GetPerformanceCounter();
    // The counter difference divided by its frequency gives seconds; a stall of 2 s comes out as
    // 0.25.
    float dt = std::min(kMaxFrameTime, static_cast<float>(double(now - last) /
                                                          double(SDL_GetPerformanceFrequency())));
    last = now;
    // A recorded frame runs for the time written for it, or the replay's fixed steps would
    // drift from this session's by the rounding and land on the other side of a key press.
    if (recorder) dt = Recorder::frameTime(dt > 0 ? dt : 1.0f / 60.0f);

    if (rendering) renderer.setOutput(pixelsWide, pixelsHigh, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, pixelsWide, pixelsHigh);
    // With no scene renderer the window is cleared here, or the last picture would show through
    // under the UI.
    if (!rendering) {
      glClearColor(0.1f, 0.1f, 0.12f, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Two equal counter readings give 0, and a sixtieth of a second stands in so that the step is
    // above zero.
    engine_.runFrame(dt > 0 ? dt : 1.0f / 60.0f);
    cursorPicture.apply(engine_, input.cursor());
    if (recorder) recorder->frameDone(dt > 0 ? dt : 1.0f / 60.0f);

    ImGui::SetCurrentContext(layer.context());
    ImGui_ImplSDL2_NewFrame();
    layer.beginFrame(0, 0, dt);
    overlay.paint(*layer.background(), layer.fonts(), Vec2(width, height));
    inspector.frameTime(dt);
    inspector.draw();
    levelEditor.draw(width, height);
    // Bound again, as the engine frame may have left another framebuffer bound and the UI must
    // land in the window.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    layer.endFrame(pixelsWide, pixelsHigh);

    ++frames;
    const bool lastFrame = frameLimit > 0 && frames >= frameLimit;
    // The pixels are read before the swap, because the back buffer's contents are undefined after
    // it. Without a frame limit lastFrame is never true, so no screenshot is written.
    if (screenshot && *screenshot && lastFrame) {
      std::string why;
      if (!writeWindowPng(screenshot, pixelsWide, pixelsHigh, why))
        engine_.log().error("Window mode: " + why);
    }
    window.swap();
    if (lastFrame) running = false;
  }

  if (recorder) {
    std::string why;
    if (recorder->write(options_.recordFile, why))
      engine_.log().info("Recorded the session to " + options_.recordFile);
    else
      engine_.log().error("Window mode: " + why);
  }
  // The input source and the router point into this frame of the stack; unhook them.
  input.setBackend(nullptr);
  // The recorder is unhooked first, so cancelAll() has none left to report to.
  router.setRecorder(nullptr);
  router.cancelAll();
  // GL objects have to be released while the context is still current. The window was declared
  // before the renderer and the layer, so it is destroyed after them.
  overlay.releaseGl();
  // The SDL side shuts down for whichever ImGui context is current, so the layer's own is selected
  // first.
  ImGui::SetCurrentContext(layer.context());
  ImGui_ImplSDL2_Shutdown();
  layer.releaseGl();
  if (rendering) renderer.detach();
  return 0;
}

int runWindow(Engine& engine, const WindowOptions& options) {
  return WindowRunner(engine, options).run();
}

}  // namespace ws
