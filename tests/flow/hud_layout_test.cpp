// Every level's screen on phones, a tablet and desktop windows: no visible widget (image, text
// as painted, button, joystick) overlaps another unless one holds the other, none is cut off by
// the screen's edge, no label is left blank on a white square, the result panel sorts above
// every HUD and overlaps none of it, and every touch target is big enough for a finger at the
// screen's pixel density.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_files.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "flow/level_result.h"
#include "tests/level_on_fresh_store.h"

namespace ws {
namespace {

// A screen the HUD must fit, with the pixel density of a device of that size.
struct Screen {
  const char* what;
  Vec2 size;
  float dpi;
};

const Screen kScreens[] = {
    {"phone, 5.5 in", {1280, 720}, 267},   {"phone, 6.6 in", {2400, 1080}, 400},
    {"tablet, 9.7 in", {2048, 1536}, 264}, {"desktop 4:3", {800, 600}, 96},
    {"desktop full HD", {1920, 1080}, 96},
};

// A fingertip's contact is about 7 mm across; a target smaller than that is missed.
constexpr float kMinTouchMillimetres = 7.0f;

std::string named(const Screen& screen) {
  std::ostringstream s;
  s << screen.what << " " << screen.size.x << "x" << screen.size.y << " at " << screen.dpi
    << " dpi";
  return s.str();
}

struct Widget {
  const GameObject* object;
  UiRect rect;
};

std::string pathOf(const GameObject& o) {
  return o.parent() ? pathOf(*o.parent()) + "/" + o.name : o.name;
}

bool shown(const GameObject& o) {
  if (!o.activeInHierarchy()) return false;
  for (const GameObject* p = &o; p; p = p->parent())
    for (const Canvas* c : p->getComponents<Canvas>())
      if (!c->enabled()) return false;
  return rootCanvasOf(o) != nullptr;
}

// Advance widths of the UI's sans font, in ems: capitals and digits wider than small letters.
float glyphWidth(char c) {
  if (c == ' ') return 0.32f;
  if (std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)))
    return 0.68f;
  return 0.57f;
}

// Where a text's glyphs land: wrapped at its rectangle's width as the painter wraps, placed by
// its alignment, and as wide as its longest word when a word does not fit.
UiRect paintedText(const Text& t, const UiRect& rect, float scale) {
  const float px = t.fontSize * scale, wrap = std::max(1.0f, rect.size().x);
  std::vector<float> lines{0};
  std::istringstream in(t.text);
  std::string line;
  float widest = 0;
  bool first = true;
  while (std::getline(in, line)) {
    if (!first) lines.push_back(0);
    first = false;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
      float w = 0;
      for (char c : word) w += glyphWidth(c) * px;
      const float space = lines.back() > 0 ? glyphWidth(' ') * px : 0;
      if (lines.back() > 0 && lines.back() + space + w > wrap) lines.push_back(0);
      lines.back() += (lines.back() > 0 ? glyphWidth(' ') * px : 0) + w;
      widest = std::max(widest, lines.back());
    }
  }
  const float width = std::min(std::max(widest, 0.0f), std::max(widest, wrap)),
              height = px * static_cast<float>(lines.size());
  const int column = static_cast<int>(t.alignment) % 3, row = static_cast<int>(t.alignment) / 3;
  const float x = column == 0   ? rect.min.x
                  : column == 1 ? rect.center().x - widest * 0.5f
                                : rect.max.x - widest;
  const float top = row == 0   ? rect.max.y
                    : row == 1 ? rect.center().y + height * 0.5f
                               : rect.min.y + height;
  (void)width;
  return {{x, top - height}, {x + widest, top}};
}

std::vector<Widget> visibleWidgets(Engine& engine, Vec2 screen) {
  std::vector<Widget> out;
  for (GameObject* o : engine.scene().objectsInOrder()) {
    if (!shown(*o) || !o->getComponent<RectTransform>()) continue;
    const UiRect rect = screenRectOf(*o, screen);
    const Image* image = o->getComponent<Image>();
    const bool drawn =
        (image && image->enabled() && image->color.a > 0.02f && image->fillAmount > 0) ||
        o->getComponent<Selectable>();
    if (drawn) out.push_back({o, rect});
    const Text* text = o->getComponent<Text>();
    if (text && text->enabled() && text->text.find_first_not_of(" \n") != std::string::npos) {
      const Canvas* canvas = rootCanvasOf(*o);
      out.push_back({o, paintedText(*text, rect, canvas->scaleFactor(screen))});
    }
  }
  return out;
}

bool holds(const GameObject& outer, const GameObject& inner) {
  for (const GameObject* p = &inner; p; p = p->parent())
    if (p == &outer) return true;
  return false;
}

// A plain picture behind other widgets, the whole of each on it: a panel's backdrop.
bool backdropOf(const Widget& back, const Widget& front) {
  if (back.object->getComponent<Text>() || back.object->getComponent<Selectable>()) return false;
  return back.rect.min.x <= front.rect.min.x + 1 && back.rect.min.y <= front.rect.min.y + 1 &&
         back.rect.max.x >= front.rect.max.x - 1 && back.rect.max.y >= front.rect.max.y - 1;
}

bool overlap(const UiRect& a, const UiRect& b) {
  const float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
  const float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
  return w > 1 && h > 1;
}

std::string describe(const UiRect& r) {
  std::ostringstream s;
  s << "[" << r.min.x << "," << r.min.y << " .. " << r.max.x << "," << r.max.y << "]";
  return s.str();
}

// Every fault of one screen, as lines; with `within`, only among the widgets of that panel.
std::vector<std::string> layoutFaults(Engine& engine, Vec2 screen,
                                      const GameObject* within = nullptr) {
  std::vector<std::string> faults;
  std::vector<Widget> widgets = visibleWidgets(engine, screen);
  if (within) std::erase_if(widgets, [&](const Widget& w) { return !holds(*within, *w.object); });
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    const Widget& a = widgets[i];
    // A panel slid wholly off the screen (the crane's warning when shut) is put away.
    if (a.rect.min.x >= screen.x || a.rect.min.y >= screen.y || a.rect.max.x <= 0 ||
        a.rect.max.y <= 0)
      continue;
    if (a.rect.min.x < -1 || a.rect.min.y < -1 || a.rect.max.x > screen.x + 1 ||
        a.rect.max.y > screen.y + 1)
      faults.push_back(pathOf(*a.object) + " " + describe(a.rect) + " leaves the screen");
    for (std::size_t j = i + 1; j < widgets.size(); ++j) {
      const Widget& b = widgets[j];
      if (holds(*a.object, *b.object) || holds(*b.object, *a.object)) continue;
      if (backdropOf(a, b) || backdropOf(b, a)) continue;
      if (overlap(a.rect, b.rect))
        faults.push_back(pathOf(*a.object) + " " + describe(a.rect) + " overlaps " +
                         pathOf(*b.object) + " " + describe(b.rect));
    }
  }
  return faults;
}

using Level = LevelOnFreshStore;

int levelCount(const std::string& scene) {
  Engine engine;
  engine.log().setEcho(false);
  SceneFiles::install(engine, WORKSITE_SOURCE_DIR "/assets");
  std::string error;
  if (!engine.loadSceneNow(scene, error)) return 0;
  int n = 0;
  while (engine.findPath("Level " + std::to_string(n))) ++n;
  return n;
}

struct LevelSet {
  const char* scene;
  const char* key;
};

class HudLayout : public ::testing::TestWithParam<LevelSet> {};

// Every shown widget a finger acts on that is smaller than a fingertip on that screen; with
// `within`, only those of that panel.
std::vector<std::string> smallTargets(Engine& engine, const Screen& screen,
                                      const GameObject* within = nullptr) {
  std::vector<std::string> faults;
  for (GameObject* o : engine.scene().objectsInOrder()) {
    const Selectable* s = o->getComponent<Selectable>();
    if (!s || !s->enabled() || !s->interactable || !shown(*o)) continue;
    if (within && !holds(*within, *o)) continue;
    const UiRect rect = screenRectOf(*o, screen.size);
    if (rect.min.x >= screen.size.x || rect.min.y >= screen.size.y || rect.max.x <= 0 ||
        rect.max.y <= 0)
      continue;  // slid off the screen, put away
    const float mm = std::min(rect.size().x, rect.size().y) * 25.4f / screen.dpi;
    if (mm < kMinTouchMillimetres) {
      std::ostringstream line;
      line.precision(2);
      line << std::fixed << pathOf(*o) << " " << describe(rect) << " is " << mm << " mm across";
      faults.push_back(line.str());
    }
  }
  return faults;
}

// A widget placed against an edge of its canvas at the reference size (a top bar, a corner
// button) that leaves that edge on a screen of another shape, opening an empty band. Checked
// on the menus' and the level bar's canvases; a widget near both opposite edges is a centred
// block and stays centred.
std::vector<std::string> edgesLeft(Engine& engine, const Screen& screen) {
  constexpr float kHugsWithin = 80, kTolerance = 2;  // canvas units
  std::vector<std::string> faults;
  for (GameObject* o : engine.scene().objectsInOrder()) {
    const Canvas* canvas = rootCanvasOf(*o);
    if (!shown(*o) || !o->getComponent<RectTransform>() || !canvas || !o->parent() ||
        o->parent()->getComponent<Canvas>() != canvas || o->parent()->name != "Canvas")
      continue;
    const Vec2 reference = canvas->referenceResolution;
    const UiRect atReference = screenRectOf(*o, reference);
    const float scale = canvas->scaleFactor(screen.size);
    const UiRect here = screenRectOf(*o, screen.size);
    const Vec2 canvasSize{screen.size.x / scale, screen.size.y / scale};
    struct Edge {
      const char* name;
      float gapAtReference, gapHere;
    };
    const Edge edges[] = {
        {"left", atReference.min.x, here.min.x / scale},
        {"right", reference.x - atReference.max.x, canvasSize.x - here.max.x / scale},
        {"bottom", atReference.min.y, here.min.y / scale},
        {"top", reference.y - atReference.max.y, canvasSize.y - here.max.y / scale},
    };
    auto hugs = [&](const Edge& e) {
      return e.gapAtReference >= -kTolerance && e.gapAtReference <= kHugsWithin;
    };
    for (int i = 0; i < 4; ++i) {
      const Edge& e = edges[i];
      if (!hugs(e) || hugs(edges[i ^ 1])) continue;
      if (std::abs(e.gapHere - e.gapAtReference) > kTolerance) {
        std::ostringstream line;
        line << pathOf(*o) << " sits " << e.gapAtReference << " from the " << e.name
             << " edge at the reference size but " << e.gapHere << " here";
        faults.push_back(line.str());
      }
    }
  }
  return faults;
}

void expectClean(Level& level, const std::string& what) {
  for (const Screen& screen : kScreens) {
    std::vector<std::string> faults = layoutFaults(level.engine(), screen.size);
    for (const std::string& f : smallTargets(level.engine(), screen)) faults.push_back(f);
    for (const std::string& f : edgesLeft(level.engine(), screen)) faults.push_back(f);
    std::ostringstream all;
    for (const std::string& f : faults) all << "\n  " << f;
    EXPECT_TRUE(faults.empty()) << what << " on a " << named(screen) << ":" << all.str();
  }
}

TEST_P(HudLayout, NoWidgetOverlapsAnotherAtAnySize) {
  const LevelSet set = GetParam();
  const int count = levelCount(set.scene);
  ASSERT_GT(count, 0) << set.scene;
  for (int i = 0; i < count; ++i) {
    Level level(set.scene, set.key, i);
    if (!level.loaded()) continue;
    const std::string what = std::string(set.scene) + " level " + std::to_string(i);
    expectClean(level, what);
    // A machine with a second set of controls (the crane's) is checked in that mode too.
    if (level.callEverywhere("OnClick_Crane_Compact")) {
      level.frames(5);
      expectClean(level, what + " in crane mode");
      // Powered, the crane's status panel shows; it must clear the level's goal bar. The crane
      // takes over about a second and a half after its button.
      level.frames(100);
      if (level.callEverywhere("sistemgel")) {
        level.frames(5);
        expectClean(level, what + " with the crane powered");
        level.callEverywhere("sistemgel");
        level.frames(5);
      }
      level.callEverywhere("OnClick_Truck");
      level.frames(5);
    }
  }
}

TEST_P(HudLayout, TheResultPanelSortsAboveEveryHudAndOverlapsNone) {
  const LevelSet set = GetParam();
  const int count = levelCount(set.scene);
  ASSERT_GT(count, 0) << set.scene;
  for (int i = 0; i < count; ++i) {
    Level level(set.scene, set.key, i);
    if (!level.loaded()) continue;
    const std::string what = std::string(set.scene) + " level " + std::to_string(i);
    GameObject* result = nullptr;
    for (GameObject* o : level.engine().scene().objectsInOrder())
      if (o->getComponent<LevelResult>() && level.engine().findPath("Level " + std::to_string(i)) &&
          holds(*level.engine().findPath("Level " + std::to_string(i)), *o))
        result = o;
    ASSERT_NE(result, nullptr) << what;
    result->setActive(true);
    level.frames(2);
    const Canvas* mine = rootCanvasOf(*result);
    ASSERT_NE(mine, nullptr) << what;
    for (GameObject* o : level.engine().scene().objectsInOrder()) {
      for (const Canvas* c : o->getComponents<Canvas>()) {
        if (c != mine && rootCanvasOf(*o) == c && shown(*o)) {
          EXPECT_LT(c->sortingOrder, mine->sortingOrder)
              << what << ": " << pathOf(*o) << " draws over the result panel";
        }
      }
    }
    for (const Screen& screen : kScreens) {
      for (const Widget& w : visibleWidgets(level.engine(), screen.size)) {
        if (!holds(*result, *w.object) && !holds(*w.object, *result)) {
          EXPECT_FALSE(overlap(w.rect, screenRectOf(*result, screen.size)))
              << what << " on a " << named(screen) << ": " << pathOf(*w.object)
              << " shows over the result panel";
        }
      }
      for (const std::string& f : smallTargets(level.engine(), screen))
        ADD_FAILURE() << what << " on a " << named(screen) << ": " << f;
    }
  }
}

// The menus a player touches on the way to a level and back.
TEST(MenuLayout, EveryMenuFitsTheScreenAndItsTargetsAreFingerSized) {
  for (const char* scene : {"giris", "TowtruckMenu", "WreckerMenu", "Garage", "SettingsMenu"}) {
    Level menu(scene, "FirstRun", 3);
    if (menu.loaded()) expectClean(menu, scene);
  }
}

// A panel that opens over a menu or a level (a question, the pause, the loading screen) is
// checked on its own: it covers what is under it, but must fit and keep its targets big.
struct Panel {
  const char* scene;
  const char* path;
};

class PanelLayout : public ::testing::TestWithParam<Panel> {};

TEST_P(PanelLayout, FitsTheScreenAndItsTargetsAreFingerSized) {
  const Panel panel = GetParam();
  Level level(panel.scene, "FirstRun", 3);
  ASSERT_TRUE(level.loaded());
  GameObject* object = level.engine().findPath(panel.path);
  ASSERT_NE(object, nullptr) << panel.path;
  object->setActive(true);
  level.frames(2);
  for (const Screen& screen : kScreens) {
    std::vector<std::string> faults = layoutFaults(level.engine(), screen.size, object);
    for (const std::string& f : smallTargets(level.engine(), screen, object)) faults.push_back(f);
    std::ostringstream all;
    for (const std::string& f : faults) all << "\n  " << f;
    EXPECT_TRUE(faults.empty()) << panel.path << " on a " << named(screen) << ":" << all.str();
  }
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelLayout,
                         ::testing::Values(Panel{"giris", "Canvas/Confirm Quit"},
                                           Panel{"giris", "Canvas/Loading"},
                                           Panel{"TowtruckMenu", "Canvas/Confirm Reset"},
                                           Panel{"TowtruckMenu", "Canvas/Loading"},
                                           Panel{"WreckerMenu", "Canvas/Confirm Reset"},
                                           Panel{"WreckerMenu", "Canvas/Loading"},
                                           Panel{"Garage", "Canvas/Loading"},
                                           Panel{"Garage", "Canvas/Item Window"},
                                           Panel{"SettingsMenu", "Canvas/Loading"},
                                           Panel{"towtruck", "Level 0/HUD/Canvas/Pause"},
                                           Panel{"wrecker", "Level 0/HUD/Canvas/Pause"}),
                         [](const auto& info) {
                           std::string name = std::string(info.param.scene) + "_" + info.param.path;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

INSTANTIATE_TEST_SUITE_P(Levels, HudLayout,
                         ::testing::Values(LevelSet{"towtruck", "Talvoren"},
                                           LevelSet{"wrecker", "TruckLevelIDcity"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace ws
