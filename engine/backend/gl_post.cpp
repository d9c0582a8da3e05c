/*
 * Turns a rendered scene into the final picture: bloom and light shafts are drawn at half size,
 * then mixed with the scene into the target framebuffer. init must succeed before composite, and
 * after a lost context forget comes before a new init. An effect that is off or whose target
 * cannot be made is replaced by a black texture and zero intensity, so the last pass runs the same
 * way. Each pass is one full-screen triangle.
 */
#include "engine/backend/gl_post.h"

#include <algorithm>

#include "engine/backend/gl_shaders.h"

namespace ws {
// Only the raw names are deleted here; the framebuffer members free their own. After forget both
// are zero and GL is not called.
GlPost::~GlPost() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (black_) glDeleteTextures(1, &black_);
}

void GlPost::forget() {
  for (GlProgram* p : {&bright_, &blur_, &shafts_, &composite_}) p->forget();
  for (GlFramebuffer* f : {&bloomA_, &bloomB_, &shaftsTarget_}) f->forget();
  vao_ = black_ = 0;
}

// Stops at the first program that fails to build, with its reason in error and the vertex array
// and black texture not yet made.
bool GlPost::init(std::string& error) {
  if (!bright_.build("bright", glsl::kSkyVertex, glsl::kBrightFragment, error) ||
      !blur_.build("blur", glsl::kSkyVertex, glsl::kBlurFragment, error) ||
      !shafts_.build("shafts", glsl::kSkyVertex, glsl::kShaftsFragment, error) ||
      !composite_.build("composite", glsl::kSkyVertex, glsl::kCompositeFragment, error))
    return false;
  glGenVertexArrays(1, &vao_);
  const unsigned char pixel[4] = {0, 0, 0, 255};
  glGenTextures(1, &black_);
  glBindTexture(GL_TEXTURE_2D, black_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

// The vertex array has no attributes, so the vertex shader must place the three corners itself; a
// core context still needs one bound to draw.
void GlPost::fullScreen() const {
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlPost::composite(GLuint sceneColor, GLuint sceneDepth, int width, int height,
                       const Settings& s, GLuint targetFbo, int outWidth, int outHeight) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  // The depth test is off, so these passes write no depth; the mask matters to later code, as a
  // depth clear obeys it.
  glDepthMask(GL_TRUE);
  // Glow and shafts are soft, so half size is plenty and a quarter of the cost.
  const int halfW = std::max(1, width / 2), halfH = std::max(1, height / 2);
  // No samples, no depth, linear colour; hdr stays false, so the effects are held in eight bits. A
  // 1280 by 720 scene gives 640 by 360.
  GlFramebuffer::Layout half{halfW, halfH, 0, 0, false, true, true};
  GLuint bloom = black_, shafts = black_;
  glActiveTexture(GL_TEXTURE0);
  // ensure may bind its own texture and framebuffer, so it runs before the pass binds what it
  // needs.
  if (s.bloom && s.bloomIntensity > 0 && bloomA_.ensure(half) && bloomB_.ensure(half)) {
    glViewport(0, 0, halfW, halfH);
    glBindFramebuffer(GL_FRAMEBUFFER, bloomA_.fbo());
    bright_.use();
    bright_.set("uSource", 0);
    bright_.set("uThreshold", s.bloomThreshold);
    glBindTexture(GL_TEXTURE_2D, sceneColor);
    fullScreen();
    blur_.use();
    blur_.set("uSource", 0);
    // A texture must not be read while it is drawn into, so the blur goes across from A to B, then
    // down from B to A. Each round thus ends in A, which is what bloom takes.
    for (int pass = 0; pass < 2; ++pass) {
      glBindFramebuffer(GL_FRAMEBUFFER, bloomB_.fbo());
      // The step is 1.5 texels of the half-size target: at 640 wide, about 0.0023 in texture
      // coordinates.
      blur_.set("uStep", Vec2(1.5f / halfW, 0));
      glBindTexture(GL_TEXTURE_2D, bloomA_.colorTexture());
      fullScreen();
      glBindFramebuffer(GL_FRAMEBUFFER, bloomA_.fbo());
      blur_.set("uStep", Vec2(0, 1.5f / halfH));
      glBindTexture(GL_TEXTURE_2D, bloomB_.colorTexture());
      fullScreen();
    }
    bloom = bloomA_.colorTexture();
  }
  // A sceneDepth of zero skips the shafts, which read depth as a texture.
  if (s.shafts && s.shaftsIntensity > 0 && sceneDepth && shaftsTarget_.ensure(half)) {
    glViewport(0, 0, halfW, halfH);
    glBindFramebuffer(GL_FRAMEBUFFER, shaftsTarget_.fbo());
    shafts_.use();
    shafts_.set("uSource", 0);
    shafts_.set("uDepth", 1);
    shafts_.set("uSun", s.sunUv);
    glBindTexture(GL_TEXTURE_2D, sceneColor);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, sceneDepth);
    glActiveTexture(GL_TEXTURE0);
    fullScreen();
    shafts = shaftsTarget_.colorTexture();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
  glViewport(0, 0, outWidth, outHeight);
  composite_.use();
  composite_.set("uScene", 0);
  composite_.set("uBloom", 1);
  composite_.set("uShafts", 2);
  // One texel of the scene, not of the output, whose size may differ.
  composite_.set("uTexel", Vec2(1.0f / width, 1.0f / height));
  composite_.set("uFxaa", s.fxaa ? 1 : 0);
  // Still black_ means the pass did not run, whether switched off or without a target.
  composite_.set("uBloomIntensity", bloom != black_ ? s.bloomIntensity : 0.0f);
  composite_.set("uShaftsIntensity", shafts != black_ ? s.shaftsIntensity : 0.0f);
  composite_.set("uShaftsColor", Vec3(s.shaftsColor.r, s.shaftsColor.g, s.shaftsColor.b));
  glBindTexture(GL_TEXTURE_2D, sceneColor);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, bloom);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, shafts);
  // Unit 0 is made active again because the code above binds sceneColor without choosing a unit.
  glActiveTexture(GL_TEXTURE0);
  fullScreen();
}

}  // namespace ws
