/*
 * Draws the UI into an offscreen framebuffer and judges it by the pixels read back, once for each
 * GL API in the list at the end. SetUp makes a context current and sizes the target, then each
 * test builds widgets, calls draw() and samples colours with at(). The target is a quarter of the
 * canvas reference along each side, so 4 canvas units make one pixel and the centre is (160, 90).
 */
#include "engine/backend/ui_overlay.h"

#include <gtest/gtest.h>

#include "engine/backend/egl_context.h"
#include "engine/backend/gl_framebuffer.h"
#include "engine/backend/gl_renderer.h"
#include "engine/ui/loading_screen.h"
#include "engine/ui/text.h"
#include "tests/backend/ui_fixture.h"
#include "tests/gpu.h"
#include "tests/needs_device.h"

namespace ws {
namespace {

// The UI drawn into an offscreen target of 320 x 180: a quarter of the canvas reference.
struct OverlayTest : ::testing::TestWithParam<GlApi> {
  static constexpr int kWidth = 320, kHeight = 180;
  // Declared first so that it is destroyed last, after the target and the engine, which may hold
  // GL objects.
  EglContext context;
  GlFramebuffer target;
  test::UiFixture ui;
  std::vector<uint8_t> pixels;

  void SetUp() override {
    std::string error;
    WS_NEEDS(context.create(error, GetParam()) && context.makeCurrent(),
             "no offscreen " << glApiName(GetParam()) << " context here: " << error);
    GlFramebuffer::Layout layout;
    layout.width = kWidth;
    layout.height = kHeight;
    ASSERT_TRUE(target.ensure(layout));
  }
  void TearDown() override {
    // The overlay's GL objects must go while the context still exists. SetUp may have stopped
    // before there was one, hence the check.
    if (context.valid()) ui.engine.require<UiOverlay>().releaseGl();
  }

  void draw() {
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo());
    // Opaque black, so a pixel no widget covers reads as {0, 0, 0}.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    std::string error;
    ASSERT_TRUE(drawUi(ui.engine, kWidth, kHeight, error)) << error;
    ASSERT_TRUE(GlRenderer::readPixels(kWidth, kHeight, target.fbo(), pixels));
  }
  // Rows from the top, as read back.
  std::array<int, 3> at(int x, int yFromTop) const {
    // Four bytes per pixel with alpha left out: (210, 90) starts at (90 * 320 + 210) * 4 = 116040.
    const std::size_t i = (static_cast<std::size_t>(yFromTop) * kWidth + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
};

TEST_P(OverlayTest, ImageShowsItsColourAtItsRectOnly) {
  // 400 x 200 canvas units right of centre by 200: 100 x 50 pixels centred at (210, 90).
  GameObject* panel = ui.widget("Panel", {200, 0}, {400, 200});
  panel->addComponent<Image>()->color = Color{0, 1, 0, 1};
  draw();
  // The panel covers columns 160 to 260 and rows 65 to 115; the points below lie on either side of
  // those edges.
  EXPECT_EQ(at(210, 90), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(at(165, 70), (std::array<int, 3>{0, 255, 0}));  // just inside the corner
  EXPECT_EQ(at(150, 90), (std::array<int, 3>{0, 0, 0}));    // left of it
  EXPECT_EQ(at(210, 120), (std::array<int, 3>{0, 0, 0}));   // below it

  ui.canvas->getComponent<Canvas>()->setEnabled(false);
  draw();
  EXPECT_EQ(at(210, 90), (std::array<int, 3>{0, 0, 0}));
}

TEST_P(OverlayTest, HigherSortingOrderDrawsOnTopAndLoadingScreenCoversAll) {
  ui.widget("Red", {0, 0}, {400, 400})->addComponent<Image>()->color = Color{1, 0, 0, 1};
  GameObject* top = ui.engine.createObject("Top");
  top->addComponent<Canvas>()->sortingOrder = 5;
  GameObject* blue = ui.engine.createObject("Blue", top);
  blue->addComponent<RectTransform>()->size = {200, 200};
  blue->addComponent<Image>()->color = Color{0, 0, 1, 1};
  // The canvas made later but sorted lower must still draw below.
  ui.canvas->getComponent<Canvas>()->sortingOrder = 1;
  draw();
  EXPECT_EQ(at(160, 90), (std::array<int, 3>{0, 0, 255}));
  // Red reaches 50 pixels from the centre and blue 25, so 40 to the right shows red alone.
  EXPECT_EQ(at(160 + 40, 90), (std::array<int, 3>{255, 0, 0}));

  auto& loading = ui.engine.require<LoadingScreen>();
  loading.show("Loading", "Tip");
  loading.background = Color{1, 1, 1, 1};
  loading.setProgress(0.5f);
  draw();
  // Row 20 lies above the red square, which starts at row 40, so white here comes from the loading
  // screen.
  EXPECT_EQ(at(160, 20), (std::array<int, 3>{255, 255, 255}));
}

TEST_P(OverlayTest, TextDrawsInsideItsRectInItsColour) {
  GameObject* label = ui.widget("Label", {0, 0}, {1200, 400});
  auto* text = label->addComponent<Text>();
  text->text = "WWWW";
  text->fontSize = 200;  // 50 pixels on this screen
  text->color = Color{1, 1, 0, 1};
  text->alignment = TextAlignment::MiddleCenter;
  draw();
  // The label is 100 pixels high and centred, covering rows 40 to 139. Yellow in other rows counts
  // as outside; the thresholds pass over the dimmer, blended edges of the glyphs.
  int yellow = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (at(x, y)[0] > 200 && at(x, y)[1] > 200 && at(x, y)[2] < 50)
        (y >= 40 && y < 140 ? yellow : outside)++;
  EXPECT_GT(yellow, 200);
  EXPECT_EQ(outside, 0);
}

INSTANTIATE_TEST_SUITE_P(Apis, OverlayTest, test::kGlApis, test::glApiTestName);

}  // namespace
}  // namespace ws
