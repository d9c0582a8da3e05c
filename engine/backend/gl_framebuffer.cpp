/*
 * Builds an offscreen target from a Layout and keeps it until a different Layout is asked for.
 * ensure is the way in: it returns at once when nothing changed, else destroys the old buffers,
 * makes new ones and checks them. Colour and depth each become a texture or a renderbuffer, and
 * the names not made stay zero. destroy and forget both end with no names held, but only destroy
 * calls GL and needs the context current.
 */
#include "engine/backend/gl_framebuffer.h"

#include "engine/backend/gl_api.h"

namespace ws {

bool GlFramebuffer::ensure(const Layout& layout) {
  // The comparison is with the layout asked for, not with what the context granted. A target that
  // wanted hdr and got eight bits still matches, so it is not rebuilt at each call. This way out
  // binds nothing.
  if (fbo_ && layout.width == layout_.width && layout.height == layout_.height &&
      layout.samples == layout_.samples && layout.depthBits == layout_.depthBits &&
      layout.depthTexture == layout_.depthTexture && layout.color == layout_.color &&
      layout.linear == layout_.linear && layout.hdr == layout_.hdr &&
      layout.compare == layout_.compare)
    return true;
  destroy();
  layout_ = layout;
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  hdr_ = layout.hdr && glHalfFloatTargets();
  // The format follows hdr_, not layout.hdr, so storage, pixel type and the hdr() answer agree
  // when half floats cannot be rendered.
  const GLenum colorFormat = hdr_ ? GL_RGBA16F : GL_RGBA8;
  if (layout.color) {
    if (layout.samples > 0) {
      glGenRenderbuffers(1, &colorRb_);
      glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, layout.samples, colorFormat, layout.width,
                                       layout.height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    } else {
      glGenTextures(1, &color_);
      glBindTexture(GL_TEXTURE_2D, color_);
      glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(colorFormat), layout.width, layout.height,
                   0, GL_RGBA, hdr_ ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
      const GLint filter = layout.linear ? GL_LINEAR : GL_NEAREST;
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    }
  } else {
    // With no colour attachment, drawing and reading are turned off for this framebuffer; desktop
    // GL 3.3 may otherwise call it incomplete.
    const GLenum none = GL_NONE;  // ES 3.0 has only the plural form
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
  }
  if (layout.depthBits > 0) {
    // Depth comes in two sizes: 1 to 16 bits give 16, and anything above gives 24, so a request
    // for 32 gets 24.
    const GLenum format = layout.depthBits <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24;
    // A multisampled target gets a depth renderbuffer even when depthTexture is set, and
    // depthTexture() then returns 0.
    if (layout.depthTexture && layout.samples == 0) {
      glGenTextures(1, &depthTex_);
      glBindTexture(GL_TEXTURE_2D, depthTex_);
      // Unsigned ints are the one pixel type ES 3.0 takes for both depth formats.
      glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), layout.width, layout.height, 0,
                   GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
      // ES 3.0 filters depth only by comparison; read plainly, a filtered depth texture is
      // incomplete there and reads as zero.
      const GLint filter = layout.compare ? GL_LINEAR : GL_NEAREST;
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
      if (layout.compare) {
        // A lookup now returns the result of the test instead of the depth: 1 where the reference
        // is at or nearer than the stored value, else 0.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
      }
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTex_, 0);
    } else {
      glGenRenderbuffers(1, &depthRb_);
      glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
      if (layout.samples > 0)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, layout.samples, format, layout.width,
                                         layout.height);
      else
        glRenderbufferStorage(GL_RENDERBUFFER, format, layout.width, layout.height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    }
  }
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // A failed build leaves fbo_ at zero, so the next ensure with the same layout tries again
  // instead of taking the early return.
  if (!complete) destroy();
  return complete;
}

void GlFramebuffer::destroy() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteTextures(1, &color_);
  if (depthTex_) glDeleteTextures(1, &depthTex_);
  if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
  if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
  forget();
}

// layout_ is kept, so width() and height() still tell the last size asked for; valid() tells
// whether there are buffers.
void GlFramebuffer::forget() {
  fbo_ = color_ = colorRb_ = depthRb_ = depthTex_ = 0;
  hdr_ = false;
}

}  // namespace ws
