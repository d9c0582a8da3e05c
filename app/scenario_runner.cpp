/*
 * Plays a parsed scenario against an engine without a window and turns what it finds into an exit
 * status and an optional JSON result. run() reads the file, sets up scripted input and the scene
 * loader, opens the store, writes the scenario's prefs, loads the scene and then plays the steps
 * in order. Input steps change state that later frames read; game frames run in the frames and
 * seconds steps. A failed expectation is recorded by fail() and the run goes on, while a Broken
 * exception stops it with status 2.
 */
#include "app/scenario_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "app/scenario_steps.h"
#include "app/value_compare.h"
#include "app/value_paths.h"
#include "engine/backend/ui_pointer_router.h"
#include "engine/core/engine.h"
#include "engine/core/file_write.h"
#include "engine/core/reflection.h"
#include "engine/core/value_path.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshotter.h"
#include "engine/scene/json_file.h"
#include "engine/scene/scene_files.h"
#include "engine/ui/joystick.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"

namespace ws {

namespace fs = std::filesystem;

namespace {

// Fixed, so that the engine's random numbers start from the same point in every run of a scenario.
constexpr uint32_t kScenarioSeed = 12345;

// A scenario that cannot go on: its file, the JSON pointer and the reason.
struct Broken : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const char* levelName(Log::Level level) {
  switch (level) {
    case Log::Level::Info:
      return "info";
    case Log::Level::Warning:
      return "warning";
    case Log::Level::Error:
      return "error";
  }
  return "info";
}

// Holds the state of one run: what is held down, what has failed and how far the log has been
// checked. It keeps references to the engine and the options, so both must outlive it.
class Runner {
 public:
  Runner(Engine& engine, const ScenarioOptions& options)
      : engine_(engine), options_(options), paths_(engine) {}

  // Problems before the first step return 2 without a result file. Once the steps have begun the
  // result is written even if one of them breaks the run, so the failures and the log up to that
  // point are kept.
  int run() {
    std::string error;
    auto doc = readJsonFile(options_.file, error);
    if (!doc) return broken(error);
    try {
      scenario_ = parseScenario(*doc, options_.file);
    } catch (const ScenarioError& e) {
      return broken(e.what());
    }
    setUp();
    if (!openStore(error)) return broken(error);
    // Written after the store is open and before the scene loads, so that components find these
    // values when they start.
    for (const auto& [key, value] : scenario_.prefs.items())
      paths_.write("prefs." + key, value, error);
    if (!scenario_.scene.empty()) {
      const std::string scene = scenePath();
      // Checked ahead of loading so that a wrong name is reported at /scene in the scenario file.
      if (!engine_.require<SceneFiles>().locate(scene))
        return broken(
            locatedError(options_.file, "/scene", engine_.require<SceneFiles>().missing(scene)));
      if (!engine_.loadSceneNow(scene, error)) return broken(error);
    }
    try {
      for (std::size_t i = 0; i < scenario_.steps.size(); ++i) runStep(i);
    } catch (const Broken& e) {
      writeResult();
      return broken(e.what());
    }
    // A result that was asked for but not written gives 2, even when each expectation held.
    if (!writeResult()) return 2;
    if (!options_.quiet) {
      if (failures_.empty())
        std::printf("%s: ok (%d frames, %.3f s)\n", options_.file.c_str(),
                    engine_.time().frameCount, engine_.time().time);
      else
        std::printf("%s: %zu expectation(s) failed\n", options_.file.c_str(), failures_.size());
    }
    return failures_.empty() ? 0 : 1;
  }

 private:
  int broken(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 2;
  }

  // Must run before a scene is loaded: the seed, the scripted input, the UI system and the scene
  // files all have to be in place for the components the scene brings.
  void setUp() {
    engine_.headless = true;
    engine_.random().seed(kScenarioSeed);
    input_ = &ScriptedInputBackend::install(engine_);
    engine_.require<UiSystem>();
    SceneFiles& files = SceneFiles::install(engine_, options_.assetsDir);
    // A scene the game asks for that cannot load ends the run as a broken one.
    engine_.setSceneLoader([this, &files](Engine&, const std::string& name, std::string& error) {
      const bool ok = files.load(name, error);
      // Keeps the first error. The load is asked for in the middle of a frame, so it is noted here
      // and runFrames() throws once that frame has returned. The loader captures this runner and
      // is meant for use while run() is going.
      if (!ok && sceneError_.empty()) sceneError_ = error;
      return ok;
    });
  }

  bool openStore(std::string& error) {
    if (options_.saveDir.empty()) {
      error = "no folder for the saved store";
      return false;
    }
    Prefs::open(engine_, options_.saveDir);
    return true;
  }

  // A bare name is handed on as it is, for SceneFiles to find. Anything with a slash or ending in
  // .json is a path, taken from the scenario's own folder and not the working directory:
  // "../scenes/x.json" in /w/scenarios/a.json becomes /w/scenes/x.json.
  std::string scenePath() const {
    const std::string& scene = scenario_.scene;
    if (!scene.ends_with(".json") && scene.find('/') == std::string::npos) return scene;
    const fs::path p(scene);
    if (p.is_absolute()) return scene;
    return (fs::absolute(options_.file).parent_path() / p).lexically_normal().string();
  }

  // The index is zero-based, as in a JSON pointer, so the third step is /steps/2.
  std::string where(std::size_t index) const {
    return options_.file + " at /steps/" + std::to_string(index);
  }

  // Runs count frames of dt seconds; a count of 0 runs none and leaves the lifted fingers pending.
  void runFrames(int count, float dt, std::size_t index) {
    for (int i = 0; i < count; ++i) {
      // Set again before each frame and looked up by name each time, so a joystick that appears in
      // a scene loaded during the run gets its value too. A value holds until another joystick
      // step replaces it.
      for (const auto& [name, value] : joysticks_)
        for (Joystick* j : engine_.findObjectsOfType<Joystick>(true))
          if (j->joystickName == name) j->setValue(value);
      engine_.runFrame(dt);
      // The frame has now seen the fingers that were lifted and put down again. Sending the
      // touches once more without that mark keeps the next frame from starting them anew.
      if (!lifted_.empty()) {
        lifted_.clear();
        sendTouches();
      }
      if (!sceneError_.empty())
        throw Broken(where(index) + ": a scene did not load: " + sceneError_);
    }
  }

  // Records a failed expectation and prints it at once, even in a quiet run; it does not stop the
  // steps. People read a count from 1 and the pointer counts from 0, so index 2 prints "FAIL step
  // 3 (/steps/2)".
  void fail(std::size_t index, const std::string& path, const Json& found, const Json& wanted,
            const std::string& reason = {}) {
    Json f = {
        {"step", index + 1}, {"path", path}, {"found", shortFloats(found)}, {"wanted", wanted}};
    std::string text = "FAIL step " + std::to_string(index + 1) + " (/steps/" +
                       std::to_string(index) + "): " + path + ": found " + f["found"].dump() +
                       ", wanted " + wanted.dump();
    if (!reason.empty()) {
      f["reason"] = reason;
      text += " (" + reason + ")";
    }
    failures_.push_back(f);
    std::printf("%s\n", text.c_str());
  }

  // Returns null after recording the failure itself, so a caller has only to stop its step.
  GameObject* widget(std::size_t index, const Step& step) {
    GameObject* o = engine_.findPath(step.path);
    if (!o)
      fail(index, step.path, nullptr, "an object",
           std::string("no such object to ") + step.kindName());
    return o;
  }

  // Plays one step. The parser has already checked the step's shape, so what can still go wrong
  // here depends on the running game: a missing object, a value that cannot be set, a scene that
  // does not load.
  void runStep(std::size_t index) {
    const Step& step = scenario_.steps[index];
    // A step's own dt wins; otherwise the scenario's applies, as last changed by a dt step.
    const float dt = step.dt > 0 ? step.dt : scenario_.dt;
    std::string error;
    switch (step.kind) {
      case StepKind::Dt:
        scenario_.dt = step.dt;
        break;
      case StepKind::Frames:
        runFrames(step.count, dt, index);
        break;
      case StepKind::Seconds: {
        // A hair below a whole number of frames counts as that number, not one more.
        const double frames = std::ceil(step.seconds / dt - 1e-6);
        // Checked before the cast to int below, which could not hold a huge count. The parser
        // cannot check it, because the frame time may come from an earlier dt step.
        if (frames > kMaxStepFrames) {
          char text[96];
          std::snprintf(text, sizeof text,
                        "%g seconds at a frame time of %g are more than %d frames", step.seconds,
                        dt, kMaxStepFrames);
          throw Broken(where(index) + "/seconds: " + text);
        }
        runFrames(static_cast<int>(frames), dt, index);
        break;
      }
      case StepKind::KeyDown:
        for (KeyCode k : step.keys) input_->pressKey(k);
        break;
      case StepKind::KeyUp:
        for (KeyCode k : step.keys) input_->releaseKey(k);
        break;
      case StepKind::Axis:
        for (const auto& [name, value] : step.axes) input_->setAxis(name, value);
        break;
      case StepKind::Joystick:
        // Only remembered here; runFrames() hands the values to the joysticks before each frame.
        for (const auto& [name, value] : step.joysticks) joysticks_[name] = value;
        break;
      case StepKind::Touches:
        input_->setTouches(step.touches);
        break;
      case StepKind::Acceleration:
        input_->setAcceleration(step.vector);
        break;
      case StepKind::Screen:
        // Kept as well as passed on, because touchStep() uses it to place fingers on widgets and
        // to test what they hit.
        screen_ = Vec2(float(step.width), float(step.height));
        engine_.require<UiPointerRouter>().setScreenSize(screen_);
        // Widgets that read the touches themselves place themselves on the render's screen.
        engine_.require<RenderSystem>().setScreenSize(step.width, step.height);
        break;
      case StepKind::TouchDown:
      case StepKind::TouchMove:
      case StepKind::TouchUp:
        touchStep(index, step);
        break;
      case StepKind::Click:
      case StepKind::PointerDown:
      case StepKind::PointerUp:
      case StepKind::Toggle:
      case StepKind::Dropdown:
      case StepKind::Slider:
        widgetStep(index, step);
        break;
      case StepKind::Call:
        call(index, step);
        break;
      case StepKind::Set:
        if (!paths_.write(step.path, step.value, error))
          throw Broken(where(index) + "/set: cannot set '" + step.path + "': " + error);
        break;
      case StepKind::Record: {
        Json values = Json::object();
        for (const std::string& path : step.paths) {
          // A path that cannot be read is recorded as null and is not a failure; an expect step is
          // the one that fails on it.
          auto v = paths_.read(path, error);
          values[path] = v ? *v : Json();
        }
        records_[step.name] = shortFloats(values);
        break;
      }
      case StepKind::Say: {
        std::string line = step.name;
        for (std::size_t i = 0; i < step.paths.size(); ++i) {
          auto v = paths_.read(step.paths[i], error);
          // Builds "text (a 1, b ?)", where the question mark stands for a value that could not be
          // read.
          line += (i == 0 ? " (" : ", ") + step.paths[i] + " " +
                  (v ? shortFloats(*v).dump() : std::string("?"));
        }
        if (!step.paths.empty()) line += ")";
        std::printf("%s\n", line.c_str());
        // Stdout is buffered when it goes to a file or a pipe; flushing shows the narration as the
        // run proceeds.
        std::fflush(stdout);
        break;
      }
      case StepKind::Expect:
        // Each path is judged on its own, so one step can record several failures. A path that
        // cannot be read fails with the reader's reason; angles are told to valuesMatch() by their
        // path.
        for (const auto& [path, wanted] : step.expected.items()) {
          auto found = paths_.read(path, error);
          if (!found)
            fail(index, path, nullptr, wanted, error);
          else if (!valuesMatch(*found, wanted, step.tolerance, isAnglePath(path)))
            fail(index, path, *found, wanted);
        }
        break;
      case StepKind::ExpectLog:
        expectLog(index, step);
        break;
      case StepKind::Screenshot:
        screenshot(index, step);
        break;
    }
  }

  // These steps act on a widget through the UI system directly, without a screen position or a hit
  // test. touchStep() is the way that goes through both.
  void widgetStep(std::size_t index, const Step& step) {
    GameObject* o = widget(index, step);
    if (!o) return;
    UiSystem& ui = engine_.require<UiSystem>();
    switch (step.kind) {
      case StepKind::Click:
        ui.click(*o);
        break;
      case StepKind::PointerDown:
        ui.pointerDown(*o);
        break;
      case StepKind::PointerUp:
        ui.pointerUp(*o);
        break;
      case StepKind::Toggle:
        // The parser has settled the type of the value for each of these kinds, so get<> meets the
        // JSON it expects.
        ui.setToggle(*o, step.value.get<bool>());
        break;
      case StepKind::Dropdown:
        ui.setDropdown(*o, step.value.get<int>());
        break;
      case StepKind::Slider:
        ui.setSlider(*o, step.value.get<float>());
        break;
      default:
        break;
    }
  }

  // A finger on the screen as a player's: the widgets under it take it as the window's
  // fingers do, and the game reads it among the touches.
  void touchStep(std::size_t index, const Step& step) {
    UiPointerRouter& router = engine_.require<UiPointerRouter>();
    // setUp() does not give the router a size, so without a screen step this is where it learns
    // the default of 1280 by 720.
    router.setScreenSize(screen_);
    // Pointer ids start at 1 here: finger 0 is pointer 1.
    const int pointer = 1 + step.finger;
    if (step.kind == StepKind::TouchUp) {
      auto it = fingers_.find(step.finger);
      if (it == fingers_.end())
        throw Broken(where(index) + "/touchUp: finger " + std::to_string(step.finger) +
                     " is not down");
      // A lift names no place, so the finger is released where it last was. The entry is erased
      // after that, since the iterator still supplies the point.
      router.pointerUp(pointer, it->second);
      fingers_.erase(it);
      lifted_.insert(step.finger);
    } else {
      const bool down = step.kind == StepKind::TouchDown;
      // One test for both mistakes: putting down a finger that is already down, and moving one
      // that is not.
      if (down == fingers_.contains(step.finger))
        throw Broken(where(index) + "/" + step.kindName() + ": finger " +
                     std::to_string(step.finger) + (down ? " is already down" : " is not down"));
      Vec2 point = step.point;
      if (!step.path.empty()) {
        GameObject* target = widget(index, step);
        // The finger is not noted as down in this case, so a later touchMove or touchUp of it
        // breaks the run.
        if (!target) return;
        const UiRect rect = screenRectOf(*target, screen_);
        // An offset of 0 is the widget's centre and 1 or -1 its edges. With a centre of (100, 50)
        // and a size of (40, 20), an offset of (0.5, -1) gives (110, 40).
        point = rect.center() + step.offset * rect.size() * 0.5f;
        // Put down on a widget, the finger must land on it and on nothing drawn above it; on
        // a picture that reads the touches itself (a steering wheel), on no widget at all.
        if (down) {
          Selectable* hit = engine_.require<UiSystem>().hitTest(point, screen_);
          const bool selectable = target->getComponent<Selectable>() != nullptr;
          // A mismatch is recorded, yet the finger still goes down, so the moves and the lift that
          // follow remain valid steps.
          if (selectable ? !hit || &hit->gameObject() != target : hit != nullptr)
            fail(index, step.path, hit ? Json(hit->gameObject().path()) : Json(),
                 selectable ? Json(step.path) : Json(),
                 "the finger lands on another widget or on none");
        }
      }
      if (down)
        router.pointerDown(pointer, point);
      else
        router.pointerMove(pointer, point);
      fingers_[step.finger] = point;
    }
    sendTouches();
  }

  // The fingers down as the game's touches. One lifted and put down again before a frame ran
  // ends its old touch and begins a new one.
  void sendTouches() {
    // Sends the whole set, not a change to it, in the order of finger ids. A finger that was
    // lifted and not put back is simply absent.
    std::vector<TouchPoint> touches;
    for (const auto& [finger, at] : fingers_)
      touches.push_back({finger, at, {}, {}, lifted_.contains(finger)});
    input_->setTouches(std::move(touches));
  }

  // Calls a method or starts a routine on a component. Whatever prevents it ends the run as
  // broken, since the steps after it would test a state that was never reached.
  void call(std::size_t index, const Step& step) {
    const std::string at = where(index) + "/call";
    std::string reason;
    // The step keeps only the text of the path, so it is taken apart again here to get the object,
    // type and method.
    const auto path = parseValuePath(step.path, reason);
    if (!path || !path->onComponent() || path->steps.size() != 1 || path->steps[0].indexed())
      throw Broken(at + ": a call is PATH#TYPE.METHOD" +
                   (path ? ", got '" + step.path + "'" : ": " + reason));
    const std::string& objectPath = path->object;
    const std::string& typeName = path->type;
    const std::string& method = path->steps[0].name;
    const int typeIndex = path->typeIndex;
    GameObject* o = engine_.findPath(objectPath);
    if (!o) throw Broken(at + ": no object '" + objectPath + "'");
    Component* c = o->getComponent(typeName, typeIndex);
    if (!c) throw Broken(at + ": '" + objectPath + "' has no " + typeName);
    const TypeInfo& type = *c->reflectedType();
    // Looked up by name and number of arguments. A method that fits is preferred to a routine of
    // the same name.
    if (const MethodInfo* m = type.findMethod(method, static_cast<int>(step.args.size()))) {
      try {
        m->invoke(static_cast<Object*>(c), step.args, nullptr);
      } catch (const std::exception& e) {
        // An exception from the call, such as an argument that does not convert, becomes a broken
        // run that names the method.
        throw Broken(at + ": " + typeName + "." + method + ": " + e.what());
      }
      return;
    }
    // A named routine starts the way a component starts it.
    if (step.args.empty() && type.findRoutine(method)) {
      c->startRoutine(method);
      return;
    }
    throw Broken(at + ": " + typeName + " has no method '" + method + "' taking " +
                 std::to_string(step.args.size()) + " argument(s)");
  }

  // Looks for the wanted lines in order among the unseen ones; other lines may stand between them.
  // Each match uses up one repeat, so a line written 3 times can satisfy up to three equal wanted
  // lines in a row.
  void expectLog(std::size_t index, const Step& step) {
    const auto lines = engine_.log().lines();
    // A line folded with its repeats stands for that many lines; those written before the
    // mark were seen by the previous expectLog.
    auto unseen = [&](std::size_t i) -> uint64_t {
      // With seq 10 and 4 repeats the line covers 10 to 13 and end is 14. A mark of 12 leaves 14 -
      // 12 = 2 unseen; a mark of 14 or more leaves none.
      const uint64_t end = lines[i].seq + lines[i].repeats;
      return end <= logMark_ ? 0 : end - std::max<uint64_t>(lines[i].seq, logMark_);
    };
    std::size_t next = 0;
    uint64_t left = 0;  // of lines[next]'s repeats
    while (next < lines.size() && (left = unseen(next)) == 0) ++next;
    for (const std::string& wanted : step.lines) {
      // Moves on when the current line is used up or has another text. The count must be fetched
      // anew for each line reached, or the previous line's remainder would be used for it.
      while (next < lines.size() && (left == 0 || lines[next].text != wanted))
        if (++next < lines.size()) left = unseen(next);
      if (next == lines.size()) {
        fail(index, "log", nullptr, wanted,
             "not among the lines written since the previous expectLog, in order");
        // The search has run to the end of the log, so the remaining wanted lines could not be
        // found either; just the first missing one is reported.
        break;
      }
      --left;
    }
    // Moves past everything written so far, matched or not and even after a failure, so the next
    // expectLog starts with new lines.
    logMark_ = engine_.log().written();
  }

  // A missing renderer or a failed capture counts as a failed expectation, so the steps after it
  // still run. A relative file goes beside the result file when there is one, else under the
  // working directory.
  void screenshot(std::size_t index, const Step& step) {
    fs::path file(step.path);
    if (file.is_relative() && !options_.outFile.empty())
      file = fs::absolute(options_.outFile).parent_path() / file;
    Screenshotter* shooter = engine_.find<Screenshotter>();
    if (!shooter) {
      fail(index, "screenshot", nullptr, step.path, "no renderer is available to take screenshots");
      return;
    }
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    std::string error;
    if (!shooter->capture(file.string(), step.width, step.height, error))
      fail(index, "screenshot", nullptr, step.path, error);
  }

  // False, with the reason on stderr, when the result file cannot be written.
  bool writeResult() {
    if (options_.outFile.empty()) return true;
    Json store = Json::object();
    // The store as it stands at the end of the run. Entries that are neither Int nor Float are
    // left out.
    for (const PrefEntry& e : engine_.require<Prefs>().all()) {
      if (e.kind == PrefKind::Int)
        store[e.key] = e.intValue;
      else if (e.kind == PrefKind::Float)
        store[e.key] = shortFloats(e.floatValue);
    }
    Json log = Json::array();
    const Log& kept = engine_.log();
    const auto lines = kept.lines();
    // Runs one past the last line so that the note about dropped lines can also come at the very
    // end. With gapAt() 2 and 5 dropped, the note follows the first two kept lines.
    for (std::size_t i = 0; i <= lines.size(); ++i) {
      if (i == kept.gapAt() && kept.dropped())
        log.push_back({{"level", "info"},
                       {"text", std::to_string(kept.dropped()) + " lines left out"},
                       {"dropped", kept.dropped()}});
      if (i == lines.size()) break;
      Json entry = {{"level", levelName(lines[i].level)}, {"text", lines[i].text}};
      // A missing "repeats" means the line was written once.
      if (lines[i].repeats > 1) entry["repeats"] = lines[i].repeats;
      log.push_back(std::move(entry));
    }
    const Json result = {{"ok", failures_.empty()},
                         {"failures", failures_},
                         {"frames", engine_.time().frameCount},
                         {"time", engine_.time().time},
                         {"scene", engine_.scene().name},
                         {"records", records_},
                         {"prefs", store},
                         {"log", log}};
    // A log line may hold any bytes; bad UTF-8 is replaced, so the result stays readable.
    const std::string text = result.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    std::string error;
    if (writeWholeFile(options_.outFile, text, error)) return true;
    std::fprintf(stderr, "cannot write the result to %s: %s\n", options_.outFile.c_str(),
                 error.c_str());
    return false;
  }

  Engine& engine_;
  const ScenarioOptions& options_;
  ValuePaths paths_;
  Scenario scenario_;
  ScriptedInputBackend* input_ = nullptr;
  std::map<std::string, Vec2> joysticks_;
  Vec2 screen_{1280, 720};       // the screen the fingers touch, pixels
  std::map<int, Vec2> fingers_;  // the fingers down, by id, and where
  std::set<int> lifted_;         // fingers lifted since the last frame ran
  Json failures_ = Json::array();
  Json records_ = Json::object();
  uint64_t logMark_ = 0;  // Log::written() at the previous expectLog
  std::string sceneError_;
};

}  // namespace

// The runner lives for this call alone; the engine is the caller's and keeps the state the
// scenario left.
int runScenario(Engine& engine, const ScenarioOptions& options) {
  Runner runner(engine, options);
  return runner.run();
}

}  // namespace ws
