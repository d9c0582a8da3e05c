/*
 * Draws a handful of widgets into an offscreen 640 by 360 framebuffer, then the loading screen,
 * and writes each picture to a PNG under /tmp. One engine and one framebuffer serve both passes,
 * so the second needs its own clear. Only making the context and the two drawUi calls are
 * asserted; what the pictures show is left to the eye.
 */
#include <gtest/gtest.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#include "engine/backend/egl_context.h"
#include "engine/backend/gl_framebuffer.h"
#include "engine/backend/gl_renderer.h"
#include "engine/backend/ui_overlay.h"
#include "engine/ui/loading_screen.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/slider.h"
#include "engine/ui/dropdown.h"
#include "engine/packages/joystick.h"
#include "tests/backend/ui_fixture.h"
namespace ws {
TEST(ZzTmp, Shot) {
  // The context has to be current before the framebuffer below is made, since GL calls act on the
  // current context.
  EglContext c; std::string e; ASSERT_TRUE(c.create(e)); c.makeCurrent();
  GlFramebuffer fb; GlFramebuffer::Spec s; s.width=640; s.height=360; fb.ensure(s);
  test::UiFixture ui; std::vector<std::string> ev;
  ui.button("B", {-400, 200}, {300, 100}, ev);
  auto* t = ui.widget("T", {-400, 0}, {300, 60})->addComponent<Toggle>(); (void)t;
  auto* sl = ui.widget("S", {0, 0}, {400, 40})->addComponent<Slider>(); sl->setValue(0.3f);
  auto* d = ui.widget("D", {400, 0}, {300, 60})->addComponent<Dropdown>(); d->options={"Yüksek","Düşük"};
  auto* j = ui.widget("J", {-400, -200}, {200, 200})->addComponent<Joystick>(); j->setValue({0.5f,0.2f});
  auto* tx = ui.widget("X", {200, -200}, {600, 200})->addComponent<Text>(); tx->text="Şoför ğ İı wrapped text that goes on and on"; tx->fontSize=40; tx->color={1,1,1,1}; tx->alignment=TextAlignment::MiddleRight;
  auto* im = ui.widget("I", {0, 200}, {200, 100})->addComponent<Image>(); im->color={1,0,0,1}; im->rotation=30; im->fillAmount=0.7f;
  glBindFramebuffer(GL_FRAMEBUFFER, fb.fbo()); glClearColor(0.2f,0.3f,0.2f,1); glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(drawUi(ui.engine, 640, 360, e)) << e;
  std::vector<uint8_t> px; GlRenderer::readPixels(640,360,fb.fbo(),px);
  stbi_write_png("/tmp/widgets.png",640,360,4,px.data(),640*4);
  auto& l = ui.engine.require<LoadingScreen>(); l.show("Yükleniyor", "İpucu: vinç ayaklarını açmadan bomu kaldırma."); l.setProgress(0.4f);
  // Uses the clear colour set before the first pass; without it the loading screen would be
  // blended over the first picture.
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(drawUi(ui.engine, 640, 360, e)) << e;
  GlRenderer::readPixels(640,360,fb.fbo(),px);
  stbi_write_png("/tmp/loading.png",640,360,4,px.data(),640*4);
  // GL objects can only be deleted while their context is current, so this comes before the locals
  // go.
  ui.engine.require<UiOverlay>().releaseGl();
}
}
