// Plays each level set headless for a stretch of game time under seeded random keys, axes,
// on-screen sticks, touches and clicks on whatever HUD widget is live, and says what went
// wrong: crashes, NaN poses, bodies below the world, resident memory at one minute and at the
// end, and how big the log grew.
//   soak [--seconds S] [--seed N] [--set towtruck|wrecker]... [--render] [--assets DIR]
// Exits 1 when a set crashed, showed a NaN pose, left a body below the world, or (on runs of
// ten minutes or more) grew its resident memory by more than 10 % after the first minute.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/core/engine.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/world_floor.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_files.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"

namespace fs = std::filesystem;

namespace {

// Game time moves in fixed steps, 50 frames to a second, however long a frame really takes, so the
// limits below are counted in game time: 120 s is about 6000 frames.
constexpr float kDt = 0.02f;
constexpr double kLevelSeconds = 120;  // then the next level of the set
constexpr double kMenuSeconds = 3;     // in a menu the HUD led to, before the next level
constexpr int kLevels = 8;
const char* const kKeys[] = {"W",           "A",       "S",         "D",         "Q",
                             "E",           "R",       "F",         "T",         "C",
                             "V",           "Z",       "X",         "Space",     "LeftShift",
                             "LeftControl", "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
                             "Alpha1",      "Alpha2",  "Alpha3",    "Escape"};
const char* const kAxes[] = {"Horizontal", "Vertical"};

struct Options {
  double seconds = 300;
  unsigned seed = 1;
  std::vector<std::string> sets;
  bool render = false;
  bool verbose = false;  // the kept log at the end
  std::string assets = WORKSITE_SOURCE_DIR "/assets";
};

// The child sends this to its parent as raw bytes through a pipe, so it must hold plain numbers
// only. A string, vector or pointer would be meaningless in the other process.
struct Report {
  long frames = 0, inputs = 0, clicks = 0, nanPoses = 0, stillBelow = 0, putBack = 0;
  long levels = 0, logCount = 0, logKept = 0, logDropped = 0, logBytes = 0;
  double rssMinute = 0, rssEnd = 0, wall = 0;
};

// The second number in statm is the count of resident pages, which the page size turns into bytes.
// If the file cannot be read both counts stay 0, and so does the result.
double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool finite(const ws::Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Plays one level set in an engine of its own. The constructor installs input, UI, preferences and
// the scene loader, all of which must be there before run() loads its first level. run() then
// alternates random input, a frame and periodic checks, and fills the report.
class Soak {
 public:
  Soak(const Options& options, const std::string& set, const std::string& store)
      : options_(options), set_(set), random_(options.seed) {
    engine_.headless = true;
    engine_.log().setEcho(false);
    if (options.render) {
      // A missing renderer is only reported; the run goes on without one.
      std::string error;
      if (!ws::installHeadlessBackend(engine_, error))
        std::fprintf(stderr, "soak: no offscreen renderer (%s)\n", error.c_str());
    }
    input_ = &ws::ScriptedInputBackend::install(engine_);
    engine_.require<ws::UiSystem>();
    ws::Prefs::open(engine_, store);
    ws::SceneFiles& files = ws::SceneFiles::install(engine_, options.assets);
    // The loader keeps a reference to the scene files, so they must last as long as the engine may
    // still load a scene.
    engine_.setSceneLoader([&files](ws::Engine&, const std::string& name, std::string& error) {
      return files.load(name, error);
    });
  }

  // Returns false only when a level fails to load. The report then holds just what was counted so
  // far, without the closing memory, log and wall time figures.
  bool run(Report& report) {
    const auto start = std::chrono::steady_clock::now();
    if (!playLevel(0)) return false;
    double sinceLevel = 0, offSet = 0, nextInput = 0, nextCheck = 0;
    bool minuteTaken = false;
    int level = 0;
    for (double t = 0; t < options_.seconds; t += kDt) {
      // The first input comes on the first frame, later ones 0.1 to 0.8 s apart. Nothing is undone
      // in between, so a pressed key gets no release until a later draw sends one.
      if (t >= nextInput) {
        randomInput(report);
        nextInput = t + std::uniform_real_distribution<double>(0.1, 0.8)(random_);
      }
      // The stick value is written again before each frame for as long as sticks_ is on. Searching
      // for the joysticks is repeated only when the scene tree's version has changed; whether one
      // is active is asked every frame.
      if (sticks_) {
        if (sticksSeen_ != ws::Scene::treeVersion()) {
          sticksSeen_ = ws::Scene::treeVersion();
          joysticks_.clear();
          for (auto* j : engine_.findObjectsOfType<ws::Joystick>(true)) joysticks_.push_back(j);
        }
        for (auto& j : joysticks_)
          if (j && j->isActiveAndEnabled()) j->setValue(stick_);
      }
      engine_.runFrame(kDt);
      ++report.frames;
      sinceLevel += kDt;
      // The HUD may have sent the player to a menu: a look round it, then back to the set.
      offSet = engine_.scene().name == set_ ? 0 : offSet + kDt;
      // Time off the set must be unbroken to count: about 150 frames in another scene force the
      // next level, but a single frame back on the set clears offSet. sinceLevel keeps running in
      // menus too.
      if (sinceLevel >= kLevelSeconds || offSet >= kMenuSeconds) {
        offSet = 0;
        level = (level + 1) % kLevels;
        if (!playLevel(level)) return false;
        ++report.levels;
        sinceLevel = 0;
      }
      // Bodies are searched once per game second rather than every frame. A body that stays bad is
      // counted again at each check, so the totals are sightings, not distinct bodies.
      if (t >= nextCheck) {
        check(report);
        nextCheck = t + 1;
      }
      if (!minuteTaken && t >= 60) {
        report.rssMinute = residentMegabytes();
        minuteTaken = true;
      }
    }
    // The loop can end up to a second after its last check, so the final state is looked at once
    // more.
    check(report);
    if (auto* floor = engine_.find<ws::WorldFloor>()) report.putBack = long(floor->putBack());
    // Taken before the reporting below allocates anything of its own.
    report.rssEnd = residentMegabytes();
    if (options_.verbose)
      std::fprintf(stderr, "  scene %s, %zu objects, %zu bodies, time %.1f\n",
                   engine_.scene().name.c_str(), engine_.scene().objectCount(),
                   engine_.findObjectsOfType<ws::RigidBody>().size(), engine_.time().time);
    // A run too short to reach one minute uses the end figure for both, which makes its growth 0.
    if (!minuteTaken) report.rssMinute = report.rssEnd;
    const ws::Log& log = engine_.log();
    report.logCount = long(log.count());
    report.logDropped = long(log.dropped());
    // Text is counted once per kept line, whatever its repeats: a 40-character line repeated 500
    // times adds 40 bytes.
    for (const auto& line : log.lines()) {
      if (options_.verbose)
        std::fprintf(stderr, "  | %s (x%zu)\n", line.text.c_str(), line.repeats);
      ++report.logKept;
      report.logBytes += long(line.text.size());
    }
    report.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return true;
  }

 private:
  // Every level loads the same scene name; only the stored number differs, so it has to be set
  // before the load.
  bool playLevel(int level) {
    ws::Prefs& prefs = engine_.require<ws::Prefs>();
    prefs.setInt("Talvoren", level);
    std::string error;
    if (!engine_.loadSceneNow(set_, error)) {
      std::fprintf(stderr, "soak: %s: %s\n", set_.c_str(), error.c_str());
      return false;
    }
    return true;
  }

  // Gives 0 to count - 1 with equal chance. The count must be at least 1, since 0 would make the
  // range run backwards.
  template <class T>
  int pick(T count) {
    return std::uniform_int_distribution<int>(0, int(count) - 1)(random_);
  }
  float unit() { return std::uniform_real_distribution<float>(-1, 1)(random_); }

  void randomInput(Report& report) {
    ++report.inputs;
    // Keys own two of the six cases, so they get a third of the draws and each other kind a sixth.
    switch (pick(6)) {
      case 0:
      case 1: {
        const auto key = ws::keyFromName(kKeys[pick(std::size(kKeys))]);
        if (!key) break;
        // Press or release is an even draw that ignores whether the key is already down.
        if (std::uniform_int_distribution<int>(0, 1)(random_))
          input_->pressKey(*key);
        else
          input_->releaseKey(*key);
        break;
      }
      case 2:
        // The first factor is -1, 0 or 1 and the second lies in 0..1, so about a third of the
        // draws centre the axis exactly. A pick of 2 with unit() at 0.2 gives 1 * 0.6 = 0.6.
        input_->setAxis(kAxes[pick(std::size(kAxes))], float(pick(3) - 1) * (0.5f + 0.5f * unit()));
        break;
      case 3:
        // Three draws in four turn the sticks on. The new position then holds until this case
        // comes up again.
        sticks_ = pick(4) != 0;
        stick_ = ws::Vec2(unit(), unit());
        break;
      case 4: {
        std::vector<ws::TouchPoint> touches;
        // Two draws in three put one finger somewhere in a 1280 by 720 area; the third passes an
        // empty list, so no finger is down. Phases are drawn independently, so they need not
        // follow a natural order.
        if (pick(3)) {
          ws::TouchPoint touch;
          touch.fingerId = 0;
          touch.position = ws::Vec2(640 + 640 * unit(), 360 + 360 * unit());
          touch.delta = ws::Vec2(20 * unit(), 20 * unit());
          touch.phase = ws::TouchPhase(pick(4));
          touches.push_back(touch);
        }
        input_->setTouches(std::move(touches));
        break;
      }
      case 5:
        if (clickSomething()) ++report.clicks;
        break;
    }
  }

  // A live button or toggle, as a player's finger would find one.
  bool clickSomething() {
    // Buttons and toggles share one list, so each live widget has the same chance. The pointers
    // are used at once and not kept, as a click may change the scene.
    std::vector<ws::GameObject*> live;
    for (auto* b : engine_.findObjectsOfType<ws::Button>())
      if (b->interactable && ws::UiSystem::receivesEvents(b->gameObject()))
        live.push_back(&b->gameObject());
    for (auto* t : engine_.findObjectsOfType<ws::Toggle>())
      if (t->interactable && ws::UiSystem::receivesEvents(t->gameObject()))
        live.push_back(&t->gameObject());
    // pick() needs at least one entry. The caller counts a click only when this function returns
    // true.
    if (live.empty()) return false;
    engine_.require<ws::UiSystem>().click(*live[std::size_t(pick(live.size()))]);
    return true;
  }

  void check(Report& report) {
    ws::WorldFloor* floor = engine_.find<ws::WorldFloor>();
    float height = 0;
    // Without a floor that reports its height, only the pose test below applies.
    const bool hasFloor = floor && floor->floor(height);
    for (auto* body : engine_.findObjectsOfType<ws::RigidBody>()) {
      const ws::Vec3 p = body->transform().position();
      // This test has to come first: comparisons with NaN are false, so such a body would slip
      // past the height test. Infinite values are counted here as well.
      if (!finite(p) || !std::isfinite(body->transform().rotation().w)) {
        // Only the first case is printed, so that one broken body does not flood the output; the
        // rest are just counted.
        if (report.nanPoses++ == 0)
          std::fprintf(stderr, "soak: %s: NaN pose of '%s'\n", set_.c_str(),
                       body->gameObject().path().c_str());
      } else if (hasFloor && !body->isKinematic && p.y < height - 100) {
        // Well past the floor: the net did not catch it.
        if (report.stillBelow++ == 0)
          std::fprintf(stderr, "soak: %s: '%s' is below the world at y %.1f\n", set_.c_str(),
                       body->gameObject().path().c_str(), p.y);
      }
    }
  }

  Options options_;
  std::string set_;
  std::mt19937 random_;
  ws::Engine engine_;
  ws::ScriptedInputBackend* input_ = nullptr;
  bool sticks_ = false;
  ws::Vec2 stick_{0, 0};
  std::vector<ws::Ref<ws::Joystick>> joysticks_;
  // Starts at the largest value so that the first comparison with the tree version differs and the
  // joysticks get searched for.
  uint64_t sticksSeen_ = ~uint64_t(0);
};

// One set in a child process, so that a crash is reported rather than shared.
bool soakSet(const Options& options, const std::string& set) {
  // mkdtemp replaces the X's in place, so this string becomes the real folder name. That happens
  // before the fork, so the child can keep its preferences there and the parent can delete it
  // afterwards.
  std::string pattern = (fs::temp_directory_path() / "ws-soak-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return false;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    Report report;
    bool ok = false;
    {
      // The inner scope destroys the engine before the report is sent, so a crash during shutdown
      // also leaves the parent without a report.
      Soak soak(options, set, pattern);
      ok = soak.run(report);
    }
    if (write(pipeFds[1], &report, sizeof report) != sizeof report) _exit(3);
    // _exit skips the exit handlers and buffered output copied from the parent, which would
    // otherwise run or print twice. Status 2 means a level did not load, 3 that the report could
    // not be sent.
    _exit(ok ? 0 : 2);
  }
  // The parent must close its own write end before reading. While it stayed open, a child that
  // died silently would never produce end of file and the read would wait forever.
  close(pipeFds[1]);
  Report report;
  const bool got = read(pipeFds[0], &report, sizeof report) == sizeof report;
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  std::error_code ec;
  fs::remove_all(pattern, ec);
  // Death by signal counts as a crash even if the report arrived first. An exit without a full
  // report counts as one too.
  if (WIFSIGNALED(status) || !got) {
    std::printf("%s: CRASHED (%s)\n", set.c_str(),
                WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "no report");
    return false;
  }
  if (WEXITSTATUS(status) != 0) {
    std::printf("%s: could not be played\n", set.c_str());
    return false;
  }
  // From 200 MB at one minute to 230 MB at the end is +15 %. The guard avoids dividing by zero
  // when memory could not be read.
  const double growth =
      report.rssMinute > 0 ? 100.0 * (report.rssEnd - report.rssMinute) / report.rssMinute : 0;
  std::printf(
      "%s: %.0f s of game time (%ld frames) in %.1f s; seed %u; %ld levels after the first; "
      "%ld inputs, %ld clicks\n"
      "  crashes 0, NaN poses %ld, bodies below the world %ld (put back %ld)\n"
      "  resident memory %.1f MB at one minute, %.1f MB at the end (%+.1f %%)\n"
      "  log: %ld lines written, %ld kept, %ld left out, %.1f KB of text\n",
      set.c_str(), options.seconds, report.frames, report.wall, options.seed, report.levels,
      report.inputs, report.clicks, report.nanPoses, report.stillBelow, report.putBack,
      report.rssMinute, report.rssEnd, growth, report.logCount, report.logKept, report.logDropped,
      report.logBytes / 1024.0);
  // Shows the result as soon as the set ends, and keeps this text out of the buffer the next fork
  // copies.
  std::fflush(stdout);
  const bool memoryFlat = options.seconds < 600 || growth <= 10;
  return report.nanPoses == 0 && report.stillBelow == 0 && memoryFlat;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that needs a value but comes last matches no branch below and ends in the usage
    // message.
    const bool hasValue = i + 1 < argc;
    if (arg == "--seconds" && hasValue)
      options.seconds = std::atof(argv[++i]);
    else if (arg == "--seed" && hasValue)
      options.seed = unsigned(std::strtoul(argv[++i], nullptr, 10));
    else if (arg == "--set" && hasValue)
      options.sets.push_back(argv[++i]);
    else if (arg == "--assets" && hasValue)
      options.assets = argv[++i];
    else if (arg == "--render")
      options.render = true;
    else if (arg == "--verbose")
      options.verbose = true;
    else {
      std::fprintf(stderr,
                   "usage: soak [--seconds S] [--seed N] [--set towtruck|wrecker]... [--render] "
                   "[--verbose] [--assets DIR]\n");
      return 2;
    }
  }
  // atof turns text that is not a number into 0, which is refused here.
  if (options.seconds <= 0 || options.seconds > 86400) {
    std::fprintf(stderr, "soak: --seconds must be 0..86400\n");
    return 2;
  }
  if (options.sets.empty()) options.sets = {"towtruck", "wrecker"};
  bool ok = true;
  // soakSet stands on the left of && so that later sets are still played after one has failed.
  for (const std::string& set : options.sets) ok = soakSet(options, set) && ok;
  return ok ? 0 : 1;
}
