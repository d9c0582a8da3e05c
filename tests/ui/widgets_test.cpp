/*
 * Checks slider, toggle, button and dropdown behaviour, hit testing and canvas scaling on a fresh
 * engine with one canvas. Values set on a widget directly take effect at once, while actions sent
 * through the UiSystem wait for the next frame, so those tests act, check for silence, run a frame
 * and then compare what the listeners heard. Many tables are sequences: a row starts from the
 * state the rows before it left, so reordering them changes the expected results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/json.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"

namespace ws {
namespace {

// Collects what the widgets pass on.
struct Heard {
  std::vector<Json> values;
  void listen(WidgetEvent& e) {
    // The listener keeps a pointer to this Heard, so the object must stay in place for as long as
    // the event can fire.
    e.addListener([this](const Json& v) { values.push_back(v); });
  }
};

class Widgets : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.log().setEcho(false);
    ui = &engine.require<UiSystem>();
    engine.beginBuild();
    canvasObject = engine.createObject("Canvas");
    canvas = canvasObject->addComponent<Canvas>();
    engine.endBuild();
  }
  // Puts a W on a new object under the fixture's canvas, with its rect set before the widget is
  // added. The position is an offset from the anchor, in canvas units. The pointer is only
  // borrowed; tests never delete it.
  template <class W>
  W* widget(const char* name, Vec2 at = {0, 0}, Vec2 size = {100, 50}) {
    GameObject* o = engine.createObject(name, canvasObject);
    auto* rect = o->addComponent<RectTransform>();
    rect->anchoredPosition = at;
    rect->size = size;
    return o->addComponent<W>();
  }

  // GoogleTest builds a new fixture for each test, so no widget or queued action carries over. The
  // pointers below lead into this engine and are null until SetUp has run.
  Engine engine;
  UiSystem* ui = nullptr;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

TEST_F(Widgets, SliderKeepsItsValueWithinItsLimitsAndSaysWhenItMoves) {
  Slider* s = widget<Slider>("Volume");
  s->setMaxValue(10);
  Heard heard;
  heard.listen(s->onValueChanged);
  struct Row {
    float set;
    bool whole;
    float expected;
  };
  // 12 is cut to the maximum 10 and -3 to 0; the second -3 changes nothing, so six rows make five
  // events. Whole numbers round halves to the even side: 2.5 gives 2, 3.5 gives 4. The value is
  // already 0 when whole numbers are switched on, so the switch itself adds no event.
  for (const Row& r : {Row{5, false, 5}, Row{12, false, 10}, Row{-3, false, 0}, Row{-3, false, 0},
                       Row{2.5f, true, 2}, Row{3.5f, true, 4}}) {
    s->setWholeNumbers(r.whole);
    s->setValue(r.set);
    EXPECT_FLOAT_EQ(s->value(), r.expected) << r.set;
  }
  // Repeating a value says nothing; moving a limit pulls the value in and says so.
  EXPECT_EQ(heard.values, (std::vector<Json>{5.0f, 10.0f, 0.0f, 2.0f, 4.0f}));
  // The value stands at 4 from the last row, so the new limit has to pull it down to 3.
  s->setMaxValue(3);
  EXPECT_FLOAT_EQ(s->value(), 3);
  EXPECT_EQ(heard.values.back(), 3.0f);
}

TEST_F(Widgets, PointerActionsWaitForTheNextFrameAndFireTheirEvents) {
  Button* button = widget<Button>("Continue");
  Toggle* toggle = widget<Toggle>("Ambient");
  Dropdown* dropdown = widget<Dropdown>("Quality");
  // Three options make 2 the last index, which is where the out-of-range 7 in the rows below ends
  // up.
  dropdown->options = {"Low", "Mid", "High"};
  Slider* slider = widget<Slider>("Height");
  // One list for all the widgets, so the order between different events is checked too: a click
  // must be heard as down, up, click.
  std::vector<std::string> heard;
  button->onPointerDown.addListener([&](const Json&) { heard.push_back("down"); });
  button->onPointerUp.addListener([&](const Json&) { heard.push_back("up"); });
  button->onClick.addListener([&](const Json&) { heard.push_back("click"); });
  toggle->onValueChanged.addListener([&](const Json& v) { heard.push_back("toggle " + v.dump()); });
  dropdown->onValueChanged.addListener(
      [&](const Json& v) { heard.push_back("dropdown " + v.dump()); });
  slider->onValueChanged.addListener([&](const Json& v) { heard.push_back("slider " + v.dump()); });

  struct Row {
    std::function<void()> act;
    std::vector<std::string> expected;
  };
  // The rows run in order on the same widgets. The toggle starts on, so the first false is a
  // change, the second is silent, and the click flips it back to true.
  const std::vector<Row> rows = {
      {[&] { ui->click(button->gameObject()); }, {"down", "up", "click"}},
      {[&] { ui->pointerDown(button->gameObject()); }, {"down"}},
      {[&] { ui->pointerUp(button->gameObject()); }, {"up"}},
      {[&] { ui->setToggle(toggle->gameObject(), false); }, {"toggle false"}},
      {[&] { ui->setToggle(toggle->gameObject(), false); }, {}},
      {[&] { ui->click(toggle->gameObject()); }, {"toggle true"}},
      {[&] { ui->setDropdown(dropdown->gameObject(), 7); }, {"dropdown 2"}},
      {[&] { ui->setSlider(slider->gameObject(), 0.5f); }, {"slider 0.5"}},
      // Not for widgets that a player could not reach.
      {[&] { button->interactable = false, ui->click(button->gameObject()); }, {}},
      {[&] {
         // Undoes the block of the row before, so that just one thing at a time keeps the button
         // out of reach: here the disabled canvas, in the next row the inactive object.
         button->interactable = true, canvas->setEnabled(false), ui->click(button->gameObject());
       },
       {}},
      {[&] {
         canvas->setEnabled(true), button->gameObject().setActive(false),
             ui->click(button->gameObject());
       },
       {}},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    heard.clear();
    rows[i].act();
    // The action may only have been queued so far; the events belong to the frame run below.
    EXPECT_TRUE(heard.empty()) << "row " << i << " acted before the frame";
    engine.runFrame(0.02f);
    EXPECT_EQ(heard, rows[i].expected) << "row " << i;
  }
}

TEST_F(Widgets, HitTestFindsTheTopMostReachableWidget) {
  // 1280x720 reference on a 640x360 screen: everything at half size.
  Button* wide = widget<Button>("Wide", {0, 0}, {400, 200});
  // Made after Wide under the same parent, so it lies on top where the two overlap.
  Button* small = widget<Button>("Small", {100, 0}, {60, 60});
  GameObject* other = engine.createObject("Overlay");
  other->addComponent<Canvas>()->sortingOrder = 5;
  GameObject* corner = engine.createObject("Corner", other);
  auto* rect = corner->addComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
  rect->size = {100, 100};
  Button* cornerButton = corner->addComponent<Button>();
  const Vec2 screen{640, 360};
  struct Row {
    Vec2 point;
    Selectable* expected;
  };
  // In pixels Wide covers 220..420 by 130..230, Small 355..385 by 165..195 and the corner button
  // 0..50 both ways. So x = 370 meets both centre widgets and takes Small, x = 420 lies on Wide's
  // edge and still counts, and (60, 60) just misses the corner.
  for (const Row& r : {Row{{320, 180}, wide}, Row{{370, 180}, small}, Row{{20, 20}, cornerButton},
                       Row{{60, 60}, nullptr}, Row{{420, 180}, wide}, Row{{600, 300}, nullptr}}) {
    EXPECT_EQ(ui->hitTest(r.point, screen), r.expected) << r.point.x << "," << r.point.y;
  }
  // A widget that is not interactable does not block the one beneath it: the same point now finds
  // Wide.
  small->interactable = false;
  EXPECT_EQ(ui->hitTest({370, 180}, screen), wide);
  other->getComponent<Canvas>()->setEnabled(false);
  EXPECT_EQ(ui->hitTest({20, 20}, screen), nullptr);
}

TEST_F(Widgets, CanvasScalesWithTheScreenByItsMatchRule) {
  // A 1280x720 reference; a corner widget 100 units square, anchored bottom-right.
  GameObject* corner = engine.createObject("Corner", canvasObject);
  auto* rect = corner->addComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = {1, 0};
  rect->size = {100, 100};
  struct Row {
    ScreenMatchMode mode;
    float match;
    Vec2 screen;
    float scale;
  };
  // The two candidates are screen width / 1280 and height / 720. For 2400x1080 they are 1.875 and
  // 1.5: Expand takes the smaller, Shrink the larger, and a match of 0 takes the width's, 1 the
  // height's. For 2048x1536 they are 1.6 and 2.1333.
  const Row rows[] = {
      // Expand keeps the whole reference on screen: a wide phone by its height, a 4:3
      // tablet by its width.
      {ScreenMatchMode::Expand, 0, {2400, 1080}, 1.5f},
      {ScreenMatchMode::Expand, 0, {2048, 1536}, 1.6f},
      {ScreenMatchMode::Expand, 0, {1280, 720}, 1.0f},
      {ScreenMatchMode::Shrink, 0, {2400, 1080}, 1.875f},
      {ScreenMatchMode::Shrink, 0, {2048, 1536}, 2048.0f / 960.0f},
      {ScreenMatchMode::MatchWidthOrHeight, 0, {2400, 1080}, 1.875f},
      {ScreenMatchMode::MatchWidthOrHeight, 1, {2400, 1080}, 1.5f},
      // Halfway, in log space: the geometric mean of the two.
      {ScreenMatchMode::MatchWidthOrHeight, 0.5f, {2400, 1080}, std::sqrt(1.875f * 1.5f)},
  };
  for (const Row& r : rows) {
    canvas->screenMatchMode = r.mode;
    canvas->matchWidthOrHeight = r.match;
    EXPECT_NEAR(canvas->scaleFactor(r.screen), r.scale, 1e-4f) << r.screen.x << "x" << r.screen.y;
    const UiRect placed = screenRectOf(*corner, r.screen);
    // Anchor and pivot are both on the right edge, so the widget must touch the screen's side at
    // any scale, while its width grows with the scale.
    EXPECT_NEAR(placed.max.x, r.screen.x, 1e-2f);
    EXPECT_NEAR(placed.size().x, 100 * r.scale, 1e-2f);
  }
  // 100 units on a 400 dpi phone, 1.5 pixels each: 150 px, 9.525 mm.
  canvas->screenMatchMode = ScreenMatchMode::Expand;
  EXPECT_NEAR(100 * canvas->millimetresPerUnit({2400, 1080}, 400), 9.525f, 1e-3f);
  // A density of zero yields a length of zero rather than a division by zero.
  EXPECT_EQ(canvas->millimetresPerUnit({2400, 1080}, 0), 0.0f);
}

}  // namespace
}  // namespace ws
