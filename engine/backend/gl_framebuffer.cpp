#include "engine/backend/gl_framebuffer.h"

namespace ws {

bool GlFramebuffer::ensure(const Spec& spec) {
  if (fbo_ && spec.width == spec_.width && spec.height == spec_.height &&
      spec.samples == spec_.samples && spec.depthBits == spec_.depthBits &&
      spec.depthTexture == spec_.depthTexture && spec.color == spec_.color &&
      spec.linear == spec_.linear)
    return true;
  destroy();
  spec_ = spec;
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  if (spec.color) {
    if (spec.samples > 0) {
      glGenRenderbuffers(1, &colorRb_);
      glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, spec.samples, GL_RGBA8, spec.width,
                                       spec.height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    } else {
      glGenTextures(1, &color_);
      glBindTexture(GL_TEXTURE_2D, color_);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, spec.width, spec.height, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, nullptr);
      const GLint filter = spec.linear ? GL_LINEAR : GL_NEAREST;
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    }
  } else {
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
  }
  if (spec.depthBits > 0) {
    const GLenum format = spec.depthBits <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24;
    if (spec.depthTexture && spec.samples == 0) {
      glGenTextures(1, &depthTex_);
      glBindTexture(GL_TEXTURE_2D, depthTex_);
      glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), spec.width, spec.height, 0,
                   GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTex_, 0);
    } else {
      glGenRenderbuffers(1, &depthRb_);
      glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
      if (spec.samples > 0)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, spec.samples, format, spec.width,
                                         spec.height);
      else
        glRenderbufferStorage(GL_RENDERBUFFER, format, spec.width, spec.height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    }
  }
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) destroy();
  return complete;
}

void GlFramebuffer::destroy() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteTextures(1, &color_);
  if (depthTex_) glDeleteTextures(1, &depthTex_);
  if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
  if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
  fbo_ = color_ = colorRb_ = depthRb_ = depthTex_ = 0;
}

}  // namespace ws
