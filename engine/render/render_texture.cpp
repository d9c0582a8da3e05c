/*
 * Sets a render target's size, depth and created mark; create() and release() raise the version
 * that the renderer watches.
 */
#include "engine/render/render_texture.h"

#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(RenderTexture, t) { t.field("depth", &RenderTexture::depth); }

RenderTexture::RenderTexture(int w, int h, int depthBits) : depth(depthBits) {
  width = w;
  height = h;
}

void RenderTexture::create() {
  created_ = true;
  touch();
}

void RenderTexture::release() {
  created_ = false;
  touch();
}

}  // namespace ws
