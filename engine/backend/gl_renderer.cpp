/*
 * Collects what each camera draws and turns it into OpenGL passes. beginCamera opens a frame, the
 * draw calls add to the innermost open one, and endCamera takes it off the stack and executes it:
 * shadow map, opaque things, sky, then blended things. Cameras without a target texture share one
 * scene picture, which present resolves, post-processes and copies into the output chosen by
 * setOutput. GPU copies are cached by the address of their CPU object and checked against its life
 * token; present drops those whose object has died. Cameras are executed and presented after init
 * has succeeded with the context current.
 */
#include "engine/backend/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <unordered_map>

#include "engine/backend/gl_api.h"
#include "engine/backend/gl_framebuffer.h"
#include "engine/backend/gl_mesh.h"
#include "engine/backend/gl_post.h"
#include "engine/backend/gl_program.h"
#include "engine/backend/gl_shaders.h"
#include "engine/backend/gl_terrain.h"
#include "engine/core/engine.h"
#include "engine/geometry/terrain.h"
#include "engine/render/render_system.h"

namespace ws {
namespace {

// Shadow map sizes, picked by the size of the picture: a small mirror texture needs no
// more than a quarter of the main view's shadow detail.
constexpr std::array<int, 3> kShadowMapSizes = {512, 1024, 2048};
constexpr float kShadowRadius = 40;  // half size of the square the shadow map covers
// setOutput and targetFor clamp each side to 1..8192, so a zero or negative size still gives a
// picture.
constexpr int kMaxTargetSize = 8192;

// The layout of the streamed vertex buffer. init describes these fields to attributes 0, 1 and 2,
// so a field added or retyped here needs a matching change there.
struct SpriteVertex {
  Vec3 position;
  Vec4 color;
  Vec2 uv;
};

Vec4 toVec4(const Color& c) { return Vec4(c.r, c.g, c.b, c.a); }
Vec3 rgb(const Color& c) { return Vec3(c.r, c.g, c.b); }

// The ambient light from the sky above and the ground below, tinted by the skybox. The
// scene's ambient colour is what the day sky gives; a darker sky gives less.
struct HemisphereAmbient {
  Vec3 sky, ground;
};
// Without a skybox both halves get the plain ambient colour. With one, a sky average of 0.69 gives
// 1.2 times the ambient from above and a ground of 0.37 gives 0.6 times from below; a sky half as
// bright gives 0.6 times from above.
HemisphereAmbient hemisphereAmbient(const CameraView& v) {
  const Vec3 ambient = rgb(v.ambientLight);
  if (!v.skybox) return {ambient, ambient};
  constexpr float kDaySkyLuma = 0.69f, kDayGroundLuma = 0.37f;
  const Vec3 sky = (rgb(v.skybox->horizonColor) + rgb(v.skybox->skyColor)) * 0.5f;
  const Vec3 ground = rgb(v.skybox->groundColor);
  return {ambient * sky * (1.2f / kDaySkyLuma), ambient * ground * (0.6f / kDayGroundLuma)};
}

// Holds a bare GL name and no destructor: whoever erases an entry must delete the texture first,
// unless the context is gone. The life token tells a new texture at a reused address from the old
// one, and a changed version means the pixels must be uploaded again.
struct GpuTexture {
  std::shared_ptr<LifeToken> life;
  uint64_t version = 0;
  GLuint id = 0;
};

struct GpuTarget {
  std::shared_ptr<LifeToken> life;
  GlFramebuffer framebuffer;
};

struct GpuMesh {
  std::shared_ptr<LifeToken> life;
  uint64_t version = 0;
  GlMesh mesh;
};

// Has no version of its own: noticing changed terrain data is left to GlTerrain::sync, called at
// each use.
struct GpuTerrain {
  std::shared_ptr<LifeToken> life;
  GlTerrain mesh;
};

// What one camera asked to draw, kept until endCamera because shadows need every caster
// before the first lit pixel.
struct CameraFrame {
  // The draws below point to their terrains and mesh assets, so those must stay alive until the
  // camera's endCamera has run.
  CameraView view;
  std::vector<MeshDraw> meshes;
  std::vector<TerrainDraw> terrains;
  std::vector<LineDraw> lines;
  std::vector<ParticleDraw> particles;
};

}  // namespace

struct GlRenderer::Impl {
  Engine* engine = nullptr;
  // Set as the last step of init and cleared by forgetGpu. endCamera, present and uploadTexture
  // issue no GL calls while it is false.
  bool ready = false;
  GlProgram lit, shadow, sky, sprite;
  GlPost post;
  // Indexed by the value of PrimitiveMesh; init fills the six in that order.
  std::array<GlMesh, 6> primitives;
  // When dead entries are dropped, the keys of these caches are not followed, since the object
  // behind the address may be gone by then.
  std::unordered_map<const Texture*, GpuTexture> textures;
  std::unordered_map<const RenderTexture*, std::unique_ptr<GpuTarget>> targets;
  std::unordered_map<const Terrain*, GpuTerrain> terrains;
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  // The multisampled picture exists while the screen cameras ask for more than one sample, and
  // present resolves it into scene. capture is the output of renderOffscreen.
  GlFramebuffer sceneMultisampled, scene, capture;
  std::array<GlFramebuffer, kShadowMapSizes.size()> shadowMaps;
  GlFramebuffer* shadowMap = nullptr;  // the one the current camera uses
  GLuint emptyVao = 0, spriteVao = 0, spriteVbo = 0, white = 0;
  int maxSamples = 0;
  Material defaultMaterial, terrainMaterial;

  // True from setOutput until clearOutput. Without an output, cameras that draw to the screen are
  // skipped.
  bool hasOutput = false;
  int outWidth = 1, outHeight = 1;
  GLuint outFbo = 0;
  // Whether a camera drew into the scene picture since the last present; if none did, the output
  // is cleared to black instead of showing an old picture.
  bool sceneDrawn = false;
  // Filled by the main camera in execute and reset by present, so effects do not carry over to a
  // frame without a main camera.
  GlPost::Settings postSettings;
  GLuint drawingInto = 0;  // colour texture of the current target, never sampled meanwhile

  // A stack: a camera opened while another is still collecting is executed first, at its own
  // endCamera, and the outer one then goes on collecting.
  std::vector<CameraFrame> frames;
  GlRenderer::Stats stats;

  ~Impl();
  void forgetGpu();
  GLuint textureFor(const Texture* texture);
  GpuTarget* targetFor(const RenderTexture& texture);
  GlTerrain& terrainMesh(const TerrainDraw& draw);
  const GlMesh& meshFor(const MeshDraw& draw);
  void execute(CameraFrame& frame);
  bool renderShadowMap(const CameraFrame& frame, const LightData& light, int pictureSize,
                       Mat4& lightViewProj);
  void setLights(GlProgram& program, const CameraView& view);
  void setMaterial(const Material& material, const CameraView& view);
  void drawSky(const CameraView& view);
  void drawSprites(const std::vector<SpriteVertex>& vertices, const Material* material, bool round);
  void drawLines(const CameraFrame& frame);
  void drawParticles(const CameraFrame& frame);
  void dropDead();
};

// Needs the context current. After a lost context ready is false and the names are already
// dropped, so nothing is touched.
GlRenderer::Impl::~Impl() {
  if (!ready) return;
  for (auto& [texture, gpu] : textures) glDeleteTextures(1, &gpu.id);
  if (white) glDeleteTextures(1, &white);
  if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
  if (spriteVao) glDeleteVertexArrays(1, &spriteVao);
  if (spriteVbo) glDeleteBuffers(1, &spriteVbo);
}

// Every name goes unfreed: the context that held the objects is gone. What the walk draws
// keeps its CPU-side data (mesh data, texture pixels, the terrain's heights), so the caches
// fill again as the next frames draw.
void GlRenderer::Impl::forgetGpu() {
  ready = false;
  for (GlProgram* p : {&lit, &shadow, &sky, &sprite}) p->forget();
  post.forget();
  for (GlMesh& m : primitives) m.forget();
  textures.clear();
  // forget comes before clear, so that no wrapper still holds a GL name when it is destroyed. The
  // same holds for terrains and meshes below.
  for (auto& [texture, target] : targets) target->framebuffer.forget();
  targets.clear();
  for (auto& [terrain, gpu] : terrains) gpu.mesh.forget();
  terrains.clear();
  for (auto& [mesh, gpu] : meshes) gpu.mesh.forget();
  meshes.clear();
  for (GlFramebuffer* f : {&sceneMultisampled, &scene, &capture}) f->forget();
  for (GlFramebuffer& f : shadowMaps) f.forget();
  shadowMap = nullptr;
  emptyVao = spriteVao = spriteVbo = white = 0;
  frames.clear();
  sceneDrawn = false;
  drawingInto = 0;
}

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {
  // The colour of terrains that come without a material.
  impl_->terrainMaterial.color = Color{0.45f, 0.52f, 0.32f, 1};
}

// Takes this renderer out of the render system, which would otherwise keep a pointer to it. The
// engine is called here, so if it goes first, forgetEngine has to be called before this.
GlRenderer::~GlRenderer() { detach(); }

const GlRenderer::Stats& GlRenderer::stats() const { return impl_->stats; }

// Builds programs, meshes and buffers in the current context and sets ready at the very end. On
// failure the error text names the cause, ready stays false and the call can be repeated.
bool GlRenderer::init(std::string& error) {
  Impl& d = *impl_;
  if (d.ready) d.forgetGpu();  // a second init is a new context's
  const GlApi api = currentGlApi();
  const int version = epoxy_gl_version();
  // epoxy gives the version as major times ten plus minor: 33 is desktop GL 3.3 and 30 is ES 3.0.
  // A desktop context with 32 is refused and reported as 3.2.
  if (version < (api == GlApi::Desktop ? 33 : 30)) {
    error = std::string(glApiName(api)) + " is needed, the context offers " +
            std::to_string(version / 10) + "." + std::to_string(version % 10);
    return false;
  }
  // The chain stops at the first failure, so the error text is that of the step that failed.
  if (!d.lit.build("lit", glsl::kLitVertex, glsl::kLitFragment, error) ||
      !d.shadow.build("shadow", glsl::kShadowVertex, glsl::kShadowFragment, error) ||
      !d.sky.build("sky", glsl::kSkyVertex, glsl::kSkyFragment, error) ||
      !d.sprite.build("sprite", glsl::kSpriteVertex, glsl::kSpriteFragment, error) ||
      !d.post.init(error))
    return false;
  for (int i = 0; i < 6; ++i)
    d.primitives[static_cast<std::size_t>(i)].upload(
        primitiveMeshData(static_cast<PrimitiveMesh>(i)));
  glGenVertexArrays(1, &d.emptyVao);
  glGenVertexArrays(1, &d.spriteVao);
  glGenBuffers(1, &d.spriteVbo);
  // The vertex array remembers which buffer was bound at each glVertexAttribPointer call.
  // drawSprites can therefore refill the buffer without describing the attributes again.
  glBindVertexArray(d.spriteVao);
  glBindBuffer(GL_ARRAY_BUFFER, d.spriteVbo);
  const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
  glBindVertexArray(0);
  const unsigned char pixel[4] = {255, 255, 255, 255};
  glGenTextures(1, &d.white);
  glBindTexture(GL_TEXTURE_2D, d.white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  // GL's default minifying filter expects mipmaps. This texture has one level and would count as
  // incomplete without a plain filter.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGetIntegerv(GL_MAX_SAMPLES, &d.maxSamples);
  d.ready = true;
  return true;
}

void GlRenderer::contextLost() { impl_->forgetGpu(); }

bool GlRenderer::contextRestored(std::string& error) { return init(error); }

bool GlRenderer::ready() const { return impl_->ready; }

void GlRenderer::attach(Engine& engine) {
  // Leaves the earlier engine first, so that two render systems do not both hold this renderer.
  detach();
  impl_->engine = &engine;
  engine.require<RenderSystem>().setBackend(this);
}

void GlRenderer::detach() {
  if (!impl_->engine) return;
  // The backend is cleared only if it is still this one: a renderer installed in the meantime
  // keeps its place.
  if (auto* rs = impl_->engine->find<RenderSystem>(); rs && rs->backend() == this)
    rs->setBackend(nullptr);
  impl_->engine = nullptr;
}

// Unlike detach, drops the pointer without calling into the engine, so it also works when the
// engine can no longer be used.
void GlRenderer::forgetEngine() { impl_->engine = nullptr; }

// Renders one frame into the capture framebuffer and lets the overlay draw on top of it. An output
// set earlier is replaced and then cleared, so the caller has to set it again before drawing to
// the screen.
bool GlRenderer::renderOffscreen(Engine& engine, int width, int height,
                                 const std::function<void()>& overlay) {
  if (!impl_->ready || !impl_->capture.ensure({width, height, 0, 0, false, true, false}))
    return false;
  render(engine, width, height, impl_->capture.fbo());
  if (overlay) {
    // The camera passes and present leave framebuffer 0 bound, so the overlay needs the capture
    // framebuffer bound again.
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->capture.fbo());
    glViewport(0, 0, width, height);
    overlay();
  }
  clearOutput();
  // Waits until the GPU has finished, so the picture is complete when the call returns.
  glFinish();
  return true;
}

bool GlRenderer::renderToPixels(Engine& engine, int width, int height, std::vector<uint8_t>& rgba,
                                const std::function<void()>& overlay) {
  return renderOffscreen(engine, width, height, overlay) &&
         readPixels(width, height, impl_->capture.fbo(), rgba);
}

void GlRenderer::setOutput(int width, int height, unsigned targetFbo) {
  Impl& d = *impl_;
  d.hasOutput = true;
  d.outWidth = std::clamp(width, 1, kMaxTargetSize);
  d.outHeight = std::clamp(height, 1, kMaxTargetSize);
  d.outFbo = targetFbo;
  // Passes on the clamped size, so the render system's screen matches the real viewport. Before
  // attach there is no engine to tell and just the numbers are kept.
  if (d.engine)
    if (auto* rs = d.engine->find<RenderSystem>()) rs->setScreenSize(d.outWidth, d.outHeight);
}

void GlRenderer::clearOutput() { impl_->hasOutput = false; }

void GlRenderer::render(Engine& engine, int width, int height, unsigned targetFbo) {
  // attach goes before setOutput, because setOutput hands the screen size to the attached engine.
  if (impl_->engine != &engine) attach(engine);
  setOutput(width, height, targetFbo);
  engine.require<RenderSystem>().renderAll();
}

// Returns tightly packed RGBA with the top row first. Reading replaces the read framebuffer
// binding, which ends up at 0.
bool GlRenderer::readPixels(int width, int height, unsigned fbo, std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0) return false;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<std::size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  // Rows are packed without padding; at an alignment of 8, for example, a row of odd width would
  // be padded by 4 bytes and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  rgba.resize(bottomUp.size());
  // GL delivers the bottom row first, so the rows are turned over: with a height of 3, output row
  // 0 comes from row 2 as read.
  for (int y = 0; y < height; ++y)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)), row,
                rgba.begin() + static_cast<std::ptrdiff_t>(row * y));
  return glGetError() == GL_NO_ERROR;
}

bool GlRenderer::readTexture(const RenderTexture& texture, std::vector<uint8_t>& rgba) {
  // targetFor creates what is not there yet, so a texture that no camera has drawn into comes back
  // black instead of failing.
  GpuTarget* target = impl_->targetFor(texture);
  if (!target) return false;
  return readPixels(target->framebuffer.width(), target->framebuffer.height(),
                    target->framebuffer.fbo(), rgba);
}

// ---- the walk's calls ---------------------------------------------------------------------

void GlRenderer::beginCamera(const CameraView& view) {
  impl_->frames.push_back({view, {}, {}, {}, {}});
}

void GlRenderer::drawMesh(const MeshDraw& draw) {
  // A draw with no camera open is dropped. The same goes for the three calls below.
  if (!impl_->frames.empty()) impl_->frames.back().meshes.push_back(draw);
}

void GlRenderer::drawTerrain(const TerrainDraw& draw) {
  if (!impl_->frames.empty()) impl_->frames.back().terrains.push_back(draw);
}

void GlRenderer::drawLines(const LineDraw& draw) {
  if (!impl_->frames.empty()) impl_->frames.back().lines.push_back(draw);
}

void GlRenderer::drawParticles(const ParticleDraw& draw) {
  if (!impl_->frames.empty()) impl_->frames.back().particles.push_back(draw);
}

void GlRenderer::endCamera() {
  Impl& d = *impl_;
  if (d.frames.empty()) return;
  // Taken off the stack before it is executed, and also when there is no context, so that begin
  // and end stay paired.
  CameraFrame frame = std::move(d.frames.back());
  d.frames.pop_back();
  if (d.ready) d.execute(frame);
}

void GlRenderer::present() {
  Impl& d = *impl_;
  if (!d.ready) return;
  if (d.hasOutput) {
    if (d.sceneDrawn) {
      const GlFramebuffer& s = d.scene;
      // The post passes read plain textures, so the samples are first resolved into scene. A
      // multisampled blit needs equal sizes, and copying depth needs equal depth formats and
      // GL_NEAREST; execute creates both framebuffers with the same size and 24 depth bits.
      if (d.sceneMultisampled.valid()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, d.sceneMultisampled.fbo());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.fbo());
        glBlitFramebuffer(0, 0, s.width(), s.height(), 0, 0, s.width(), s.height(),
                          GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
      }
      d.post.composite(s.colorTexture(), s.depthTexture(), s.width(), s.height(), d.postSettings,
                       d.outFbo, d.outWidth, d.outHeight);
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, d.outFbo);
      glViewport(0, 0, d.outWidth, d.outHeight);
      // glClear obeys the scissor, which would leave part of the output uncleared.
      glDisable(GL_SCISSOR_TEST);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
  }
  d.sceneDrawn = false;
  d.postSettings = {};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  d.dropDead();
}

void GlRenderer::uploadTexture(const Texture& texture) {
  // Does the upload ahead of the first draw; a texture whose version is already on the GPU costs
  // just the lookup.
  if (impl_->ready) impl_->textureFor(&texture);
}

// Frees the GPU copy at once instead of waiting for present to find it dead. If the texture is
// drawn again, textureFor uploads it anew. Render textures live in the other cache, hence the
// second lookup.
void GlRenderer::releaseTexture(const Texture& texture) {
  Impl& d = *impl_;
  if (auto it = d.textures.find(&texture); it != d.textures.end()) {
    glDeleteTextures(1, &it->second.id);
    d.textures.erase(it);
  }
  if (const auto* rt = dynamic_cast<const RenderTexture*>(&texture)) d.targets.erase(rt);
}

// ---- resources ----------------------------------------------------------------------------

void GlRenderer::Impl::dropDead() {
  // An entry shares the life token with its object, so alive can still be read after the object is
  // gone. Texture names are bare and have to be deleted by hand before their entry goes.
  std::erase_if(textures, [](auto& entry) {
    if (entry.second.life->alive) return false;
    glDeleteTextures(1, &entry.second.id);
    return true;
  });
  std::erase_if(targets, [](const auto& entry) { return !entry.second->life->alive; });
  std::erase_if(terrains, [](const auto& entry) { return !entry.second.life->alive; });
  std::erase_if(meshes, [](const auto& entry) { return !entry.second.life->alive; });
}

// Gives the GL name to sample, or 0 when there is nothing to show; callers then bind the white
// texture. An upload leaves the texture bound on whichever unit is active.
GLuint GlRenderer::Impl::textureFor(const Texture* texture) {
  if (!texture) return 0;
  if (const auto* rt = dynamic_cast<const RenderTexture*>(texture)) {
    GpuTarget* target = targetFor(*rt);
    return target ? target->framebuffer.colorTexture() : 0;
  }
  GpuTexture& gpu = textures[texture];
  if (gpu.life == texture->life() && gpu.version == texture->version()) return gpu.id;
  // Stamped before the pixels are checked: a texture with too few pixels is remembered as 0 and
  // not tried again until its version changes.
  gpu.life = texture->life();
  gpu.version = texture->version();
  const int w = texture->width, h = texture->height;
  // Four bytes per pixel are needed: a 4 x 4 texture with fewer than 64 bytes would make the copy
  // below read past its end.
  if (w <= 0 || h <= 0 || texture->pixels.size() < static_cast<std::size_t>(w) * h * 4) {
    if (gpu.id) glDeleteTextures(1, &gpu.id);
    gpu.id = 0;
    return 0;
  }
  if (!gpu.id) glGenTextures(1, &gpu.id);
  // Our images keep their top row first; GL puts texture row 0 at v = 0, the bottom.
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  std::vector<uint8_t> flipped(row * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    std::copy_n(texture->pixels.begin() + static_cast<std::ptrdiff_t>(row * (h - 1 - y)), row,
                flipped.begin() + static_cast<std::ptrdiff_t>(row * y));
  glBindTexture(GL_TEXTURE_2D, gpu.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  // The minifying filter samples the smaller levels, so they are rebuilt with each upload.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return gpu.id;
}

// Finds, creates or resizes the framebuffer behind a render texture; null when it cannot be made.
// A different life token means another texture now has the old address, and its predecessor's
// framebuffer is thrown away.
GpuTarget* GlRenderer::Impl::targetFor(const RenderTexture& texture) {
  auto& slot = targets[&texture];
  if (!slot || slot->life != texture.life()) {
    slot = std::make_unique<GpuTarget>();
    slot->life = texture.life();
  }
  GlFramebuffer::Layout layout;
  layout.width = std::clamp(texture.width, 1, kMaxTargetSize);
  layout.height = std::clamp(texture.height, 1, kMaxTargetSize);
  // A depth of 1 to 16 gets 16 bits, more gets 24, and 0 or less gets no depth buffer.
  layout.depthBits = texture.depth <= 0 ? 0 : texture.depth <= 16 ? 16 : 24;
  // Has to be worked out before ensure, which changes the size it is compared with.
  const bool fresh = !slot->framebuffer.valid() || slot->framebuffer.width() != layout.width ||
                     slot->framebuffer.height() != layout.height;
  if (!slot->framebuffer.ensure(layout)) return nullptr;
  // New storage has undefined content. Black makes it fit for sampling even before a camera has
  // drawn into it.
  if (fresh) {
    glBindFramebuffer(GL_FRAMEBUFFER, slot->framebuffer.fbo());
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  return slot.get();
}

GlTerrain& GlRenderer::Impl::terrainMesh(const TerrainDraw& draw) {
  GpuTerrain& gpu = terrains[draw.terrain];
  // Another terrain at the same address must not inherit the old one's mesh, so that is destroyed
  // before sync builds from the new heights.
  if (gpu.life != draw.terrain->life()) {
    gpu.life = draw.terrain->life();
    gpu.mesh.destroy();
  }
  gpu.mesh.sync(*draw.terrain);
  return gpu.mesh;
}

// A mesh asset goes to the GPU once, and again only when its version moves.
const GlMesh& GlRenderer::Impl::meshFor(const MeshDraw& draw) {
  // The modulo keeps an unknown mesh number inside the array: 7 draws primitive 1.
  if (!draw.asset) return primitives[static_cast<std::size_t>(draw.mesh) % primitives.size()];
  // References into an unordered_map survive later insertions, so callers may keep the address of
  // the last bound mesh and compare it to save a bind.
  GpuMesh& gpu = meshes[draw.asset];
  if (gpu.life != draw.asset->life() || gpu.version != draw.asset->version()) {
    gpu.life = draw.asset->life();
    gpu.version = draw.asset->version();
    gpu.mesh.upload(draw.asset->data);
  }
  return gpu.mesh;
}

namespace {

// The index range a draw covers: a sub-mesh of an asset, or all of a built-in mesh.
SubMesh rangeOf(const MeshDraw& draw) {
  if (draw.asset) return draw.asset->subMesh(draw.subMesh);
  return {0, static_cast<uint32_t>(primitiveMeshData(draw.mesh).indices.size())};
}

}  // namespace

// ---- one camera ---------------------------------------------------------------------------

namespace {

// "uLightPos[3]" and its kin, made once.
struct LightUniformNames {
  std::string pos, color, spot, range;
};
// Built at the first call and kept. As std::string they go through the location cache keyed by
// text, while the other one is meant for literals.
const std::array<LightUniformNames, glsl::kMaxLights>& lightUniformNames() {
  static const auto names = [] {
    std::array<LightUniformNames, glsl::kMaxLights> out;
    for (int i = 0; i < glsl::kMaxLights; ++i) {
      // Room for the brackets, five digits and the closing zero.
      char index[8];
      std::snprintf(index, sizeof index, "[%d]", i);
      auto& n = out[static_cast<std::size_t>(i)];
      n.pos = std::string("uLightPos").append(index);
      n.color = std::string("uLightColor").append(index);
      n.spot = std::string("uLightSpot").append(index);
      n.range = std::string("uLightRange").append(index);
    }
    return out;
  }();
  return names;
}

}  // namespace

// Sends the camera's lights in their given order; those past kMaxLights are left out. The program
// must be in use, as glUniform writes to the current one.
void GlRenderer::Impl::setLights(GlProgram& p, const CameraView& view) {
  const int count = std::min(static_cast<int>(view.lights.size()), glsl::kMaxLights);
  p.set("uLightCount", count);
  p.set("uPixelLightCount", std::min(count, view.pixelLightCount));
  for (int i = 0; i < count; ++i) {
    const LightData& l = view.lights[static_cast<std::size_t>(i)];
    const LightUniformNames& n = lightUniformNames()[static_cast<std::size_t>(i)];
    const bool directional = l.type == LightType::Directional;
    // The fourth component tells the kinds apart: 0 marks a direction, 1 a position.
    p.set(n.pos, directional ? Vec4(glm::normalize(l.direction), 0) : Vec4(l.position, 1));
    p.set(n.color, rgb(l.color) * l.intensity);
    // spotAngle is the full cone, so the cosine of its half is sent: 60 degrees give cos 30, about
    // 0.87. No cosine is below -1, so -2 cannot be mistaken for a cone.
    p.set(n.spot, l.type == LightType::Spot
                      ? Vec4(glm::normalize(l.direction),
                             std::cos(clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * kDegToRad))
                      : Vec4(0, 0, 0, -2));
    p.set(n.range, l.range);
  }
}

// Expects the lit program to be in use. Fills texture units 0, 1 and 3, leaves the shadow map on
// unit 2 alone and ends with unit 0 active.
void GlRenderer::Impl::setMaterial(const Material& m, const CameraView&) {
  lit.set("uColor", m.color);
  lit.set("uMetallic", m.metallic);
  lit.set("uRoughness", m.roughness);
  const int mode = m.shader == MaterialShader::Unlit    ? 1
                   : m.shader == MaterialShader::Mirror ? 2
                                                        : 0;
  lit.set("uMode", mode);
  // Every texture is looked up (and uploaded, which binds it) before any unit is bound.
  GLuint main = textureFor(m.mainTexture.get());
  GLuint detail = textureFor(m.detailTexture.get());
  GLuint reflection = mode == 2 ? textureFor(m.texture("_ReflectionTex").get()) : 0;
  // Sampling the texture that is being drawn into is undefined in GL, so such a texture is treated
  // as missing. With drawingInto at 0, as for the screen, these tests change nothing.
  if (main == drawingInto) main = 0;
  if (detail == drawingInto) detail = 0;
  if (reflection == drawingInto) reflection = 0;
  glActiveTexture(GL_TEXTURE3);
  glBindTexture(GL_TEXTURE_2D, detail ? detail : white);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, reflection ? reflection : white);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, main ? main : white);
  lit.set("uHasMainTex", main ? 1 : 0);
  lit.set("uHasDetail", detail ? 1 : 0);
  lit.set("uHasReflection", reflection ? 1 : 0);
  // Scale goes into the first two components and offset into the last two.
  lit.set("uTexST", Vec4(m.mainTextureScale, m.mainTextureOffset));
  lit.set("uWorldUv", m.isKeywordEnabled("_WORLD_UV") ? 1 : 0);
  Vec3 emission(0);
  if (m.isKeywordEnabled("_EMISSION")) {
    // A lamp whose emission colour was never set glows in its own colour.
    const Color e = m.emissionColor;
    emission = (e.r + e.g + e.b > 0) ? rgb(e) : rgb(m.color);
  }
  lit.set("uEmission", emission);
}

// Draws the casters' depth as seen from the light. False means the map could not be made and the
// camera goes on without shadows. Framebuffer, viewport and culling are left changed; execute sets
// its own afterwards.
bool GlRenderer::Impl::renderShadowMap(const CameraFrame& f, const LightData& light,
                                       int pictureSize, Mat4& lightViewProj) {
  // Works on the longer side of the picture: 1920 gets the 2048 map, 800 the 1024 one and 256 the
  // 512 one.
  const std::size_t level = pictureSize >= 1024 ? 2 : pictureSize >= 512 ? 1 : 0;
  const int size = kShadowMapSizes[level];
  shadowMap = &shadowMaps[level];
  GlFramebuffer::Layout layout{size, size, 0, 24, true, false, true, false, true};
  if (!shadowMap->ensure(layout)) return false;
  const Mat4 cameraToWorld = glm::inverse(f.view.worldToCamera);
  const Vec3 forward = glm::normalize(Vec3(cameraToWorld[2]));
  // The square is centred 24 metres ahead of the camera, since little behind it can be seen. With
  // the light straight overhead and a level view it reaches from 16 metres behind to 64 ahead.
  const Vec3 center = f.view.position + forward * (kShadowRadius * 0.6f);
  const Vec3 dir = glm::normalize(light.direction);
  // lookAt fails when up is parallel to the view direction, so a nearly vertical light takes the z
  // axis as up.
  const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  // The light's eye stands 80 metres back from the centre and the projection reaches 200, so
  // casters are caught from about 80 metres before the centre to 120 beyond it.
  const Mat4 lightView = glm::lookAt(center - dir * (kShadowRadius * 2), center, up);
  const Mat4 lightProj = glm::ortho(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius,
                                    0.1f, kShadowRadius * 5);
  lightViewProj = lightProj * lightView;
  glBindFramebuffer(GL_FRAMEBUFFER, shadowMap->fbo());
  glViewport(0, 0, size, size);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Closed meshes cast from their far sides: no acne on the lit sides, and half the
  // triangles never reach the rasteriser.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  // Set outright, because an earlier mirror camera may have left the flipped winding behind.
  glFrontFace(GL_CW);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth a little away from the light, more so on steep faces, which keeps a
  // surface from shadowing itself.
  glPolygonOffset(2.0f, 4.0f);
  shadow.use();
  shadow.set("uLightViewProj", lightViewProj);
  const GlMesh* bound = nullptr;
  for (const MeshDraw& m : f.meshes) {
    // Depth needs no materials: a mesh asset's first sub-mesh draws all of them at once.
    if (!m.castShadows || (m.asset && m.subMesh != 0)) continue;
    shadow.set("uModel", m.localToWorld);
    const GlMesh& mesh = meshFor(m);
    if (&mesh != bound) mesh.bind();
    bound = &mesh;
    // One range for the whole asset, so the castShadows flag of its first sub-mesh decides for the
    // others too.
    const SubMesh range = m.asset ? m.asset->allSubMeshes() : rangeOf(m);
    mesh.drawRange(range.firstIndex, range.indexCount);
  }
  for (const TerrainDraw& t : f.terrains) {
    shadow.set("uModel", t.localToWorld);
    terrainMesh(t).draw(lightViewProj * t.localToWorld);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  return true;
}

// Needs v.skybox to be set; execute checks that before calling.
void GlRenderer::Impl::drawSky(const CameraView& v) {
  const Material& m = *v.skybox;
  sky.use();
  sky.set("uInvViewProj", glm::inverse(v.projection * v.worldToCamera));
  sky.set("uCameraPos", v.position);
  sky.set("uSky", rgb(m.skyColor));
  sky.set("uHorizon", rgb(m.horizonColor));
  sky.set("uGround", rgb(m.groundColor));
  // The first directional light counts as the sun, the same choice that execute makes for the sun
  // shafts.
  const LightData* sun = nullptr;
  for (const LightData& l : v.lights)
    if (l.type == LightType::Directional) {
      sun = &l;
      break;
    }
  sky.set("uHasSun", sun ? 1 : 0);
  if (sun) {
    sky.set("uSunDir", glm::normalize(sun->direction));
    // The intensity is capped, so a light of 3 colours the sky like one of 1.5.
    sky.set("uSunColor", rgb(sun->color) * std::min(sun->intensity, 1.5f));
  }
  // Opaque things are already in the depth buffer, so the sky is tested against them. GL_LEQUAL
  // also passes a sky lying exactly at the cleared depth, and with writes off the sky leaves that
  // depth untouched.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // The triangle has no vertex attributes, yet a core profile refuses to draw without a vertex
  // array bound.
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  // The blended pass does not set the depth function itself and relies on GL_LESS being back.
  glDepthFunc(GL_LESS);
}

// Draws one batch of triangles. The sprite program must be in use with its matrix set, as execute
// does before calling drawLines and drawParticles.
void GlRenderer::Impl::drawSprites(const std::vector<SpriteVertex>& vertices,
                                   const Material* material, bool round) {
  if (vertices.empty()) return;
  sprite.set("uColor", material ? material->color : Color{1, 1, 1, 1});
  GLuint tex = material ? textureFor(material->mainTexture.get()) : 0;
  if (tex == drawingInto) tex = 0;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, tex ? tex : white);
  sprite.set("uHasMainTex", tex ? 1 : 0);
  sprite.set("uRound", round ? 1 : 0);
  glBindVertexArray(spriteVao);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
  // Gives the buffer new storage for each batch, so the driver need not wait for draws still
  // reading the previous one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SpriteVertex)),
               vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

// Builds one quad per segment, turned about the segment to face the camera, and draws each line on
// its own because its material may differ.
void GlRenderer::Impl::drawLines(const CameraFrame& f) {
  std::vector<SpriteVertex> v;
  for (const LineDraw& line : f.lines) {
    v.clear();
    const std::size_t n = line.points.size();
    // Written as i + 1 < n, so 0 or 1 points give no segment, n - 1 cannot wrap around and the
    // divisions below are not by zero.
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const Vec3 a = line.points[i], b = line.points[i + 1];
      // Position along the line goes by point number, not by length: with 5 points the second one
      // is at 0.25.
      const float ta = float(i) / float(n - 1), tb = float(i + 1) / float(n - 1);
      const Vec3 toEye = f.view.position - (a + b) * 0.5f;
      Vec3 side = glm::cross(b - a, toEye);
      // The cross product vanishes when the points coincide or the segment points at the eye, and
      // normalizing it would divide by zero.
      if (glm::dot(side, side) < 1e-12f) continue;
      // Half a unit long, so that a width of 2 puts each edge 1 away from the line.
      side = glm::normalize(side) * 0.5f;
      const float wa = lerpUnclamped(line.startWidth, line.endWidth, ta);
      const float wb = lerpUnclamped(line.startWidth, line.endWidth, tb);
      const Vec4 ca = glm::mix(toVec4(line.startColor), toVec4(line.endColor), ta);
      const Vec4 cb = glm::mix(toVec4(line.startColor), toVec4(line.endColor), tb);
      const SpriteVertex a0{a - side * wa, ca, {ta, 0}}, a1{a + side * wa, ca, {ta, 1}};
      const SpriteVertex b0{b - side * wb, cb, {tb, 0}}, b1{b + side * wb, cb, {tb, 1}};
      // Two triangles that share the diagonal from a0 to b1.
      v.insert(v.end(), {a0, b0, b1, a0, b1, a1});
    }
    drawSprites(v, line.material, false);
  }
}

void GlRenderer::Impl::drawParticles(const CameraFrame& f) {
  const Mat4& view = f.view.worldToCamera;
  // The rows of the view matrix's rotation are the camera's axes in world space. glm indexes the
  // column first, so a row is gathered from three columns.
  const Vec3 right(view[0][0], view[1][0], view[2][0]), up(view[0][1], view[1][1], view[2][1]);
  std::vector<SpriteVertex> v;
  for (const ParticleDraw& p : f.particles) {
    v.clear();
    for (const auto& b : p.billboards) {
      // Half the size to either side: a billboard of size 2 reaches 1 from its centre along each
      // axis.
      const Vec3 r = right * (b.size * 0.5f), u = up * (b.size * 0.5f);
      const Vec4 c = toVec4(b.color);
      const SpriteVertex q0{b.position - r - u, c, {0, 0}}, q1{b.position + r - u, c, {1, 0}};
      const SpriteVertex q2{b.position + r + u, c, {1, 1}}, q3{b.position - r + u, c, {0, 1}};
      v.insert(v.end(), {q0, q1, q2, q0, q2, q3});
    }
    drawSprites(v, p.material, true);
  }
}

// Picks the picture to draw into, then runs the passes in an order that matters: the shadow map
// before the lit pass that samples it, opaque things before the sky and blended ones that are
// tested against their depth. It sets the GL state it needs itself, whatever the camera before
// left.
void GlRenderer::Impl::execute(CameraFrame& f) {
  const CameraView& v = f.view;
  GLuint fbo = 0;
  int width = 0, height = 0;
  drawingInto = 0;
  if (v.target && v.forScreenCamera && !hasOutput) return;  // nobody will see it this frame
  if (v.target) {
    GpuTarget* target = targetFor(*v.target);
    if (!target) return;
    fbo = target->framebuffer.fbo();
    width = target->framebuffer.width();
    height = target->framebuffer.height();
    drawingInto = target->framebuffer.colorTexture();
  } else {
    if (!hasOutput) return;
    // An output 1920 wide at a scale of 0.5 is drawn 960 wide and scaled up by the last pass. The
    // lower limit of 1 keeps tiny scales drawable.
    const int w = std::max(1, static_cast<int>(std::lround(outWidth * v.quality.resolutionScale)));
    const int h = std::max(1, static_cast<int>(std::lround(outHeight * v.quality.resolutionScale)));
    // Half floats: light brighter than white survives until the tone curve.
    if (!scene.ensure({w, h, 0, 24, true, true, true, true})) return;
    const int samples = std::min(v.quality.msaaSamples, maxSamples);
    if (samples > 1) {
      if (!sceneMultisampled.ensure({w, h, samples, 24, false, true, true, true})) return;
      fbo = sceneMultisampled.fbo();
    } else {
      // present resolves the multisampled picture whenever it is valid, so one left over from
      // earlier settings would overwrite what is drawn into scene now.
      sceneMultisampled.destroy();
      fbo = scene.fbo();
    }
    width = w;
    height = h;
    sceneDrawn = true;
    if (v.isMain) {
      // Edge smoothing is left out when multisampling already does that work.
      postSettings.fxaa = v.quality.fxaa && samples <= 1;
      postSettings.bloom = v.bloom;
      postSettings.bloomIntensity = v.bloomIntensity;
      postSettings.bloomThreshold = v.bloomThreshold;
      postSettings.shafts = false;
      if (v.sunShafts)
        for (const LightData& l : v.lights)
          if (l.type == LightType::Directional) {
            // The sun is taken as a point 1000 units from the camera, against the direction of its
            // light.
            const Vec4 clip = v.projection * v.worldToCamera *
                              Vec4(v.position - glm::normalize(l.direction) * 1000.0f, 1);
            // A w of 0 or less means the sun is behind the camera and has no place on screen, so
            // shafts stay off.
            if (clip.w > 0) {
              postSettings.shafts = true;
              postSettings.shaftsIntensity = v.sunShaftsIntensity;
              postSettings.shaftsColor = v.sunShaftsColor;
              // From clip space to 0..1: x of 0.5 with w of 1 becomes 0.75.
              postSettings.sunUv = Vec2(clip.x, clip.y) / clip.w * 0.5f + 0.5f;
            }
            break;
          }
    }
  }

  Mat4 lightViewProj(1);
  // The tests come before renderShadowMap, so the map is drawn only when they pass. Just the first
  // light can cast shadows, and it has to be directional.
  const bool shadows = v.quality.shadows && v.pixelLightCount > 0 && !v.lights.empty() &&
                       v.lights[0].type == LightType::Directional &&
                       v.lights[0].shadows != LightShadows::None &&
                       renderShadowMap(f, v.lights[0], std::max(width, height), lightViewProj);
  if (shadows) {
    ++stats.shadowMaps;
    if (v.target) ++stats.targetShadowMaps;
  }

  const int x = static_cast<int>(std::lround(clamp01(v.rect.x) * width));
  const int y = static_cast<int>(std::lround(clamp01(v.rect.y) * height));
  // Cut to what is left of the picture and at least one pixel. On a width of 101, a right half
  // starts at 51, and its rounded width of 51 is cut to 50.
  const int w =
      std::max(1, std::min(width - x, static_cast<int>(std::lround(clamp01(v.rect.z) * width))));
  const int h =
      std::max(1, std::min(height - y, static_cast<int>(std::lround(clamp01(v.rect.w) * height))));
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(x, y, w, h);
  // glClear ignores the viewport; the scissor keeps it from wiping the pictures of other cameras
  // next to this one.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  // Depth is not cleared while depth writes are off.
  glDepthMask(GL_TRUE);
  glClearColor(v.backgroundColor.r, v.backgroundColor.g, v.backgroundColor.b, v.backgroundColor.a);
  switch (v.clearFlags) {
    // The colour is cleared for a skybox camera too, so its background colour shows when no skybox
    // is set.
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    // Keeps the colours of the cameras drawn before and puts this one's things in front of them.
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Our triangles turn clockwise seen from the front (mesh_data.h); a mirror flips that.
  glFrontFace(v.invertCulling ? GL_CCW : GL_CW);
  glDisable(GL_BLEND);

  const Mat4 viewProj = v.projection * v.worldToCamera;
  lit.use();
  lit.set("uViewProj", viewProj);
  lit.set("uCameraPos", v.position);
  const HemisphereAmbient ambient = hemisphereAmbient(v);
  lit.set("uSkyAmbient", ambient.sky);
  lit.set("uGroundAmbient", ambient.ground);
  lit.set("uDetailTex", 3);
  lit.set("uFog", v.fog ? 1 : 0);
  lit.set("uFogColor", rgb(v.fogColor));
  lit.set("uFogDensity", v.fogDensity);
  lit.set("uViewport", Vec4(float(x), float(y), float(w), float(h)));
  // Units 0, 1, 2 and 3 hold the main, reflection, shadow and detail textures. These numbers must
  // agree with the units bound in setMaterial and below.
  lit.set("uMainTex", 0);
  lit.set("uReflectionTex", 1);
  lit.set("uShadowMap", 2);
  lit.set("uShadowTexel", shadows ? 1.0f / shadowMap->width() : 0.0f);
  // Two texels of the map, in metres.
  lit.set("uShadowNormalOffset", shadows ? kShadowRadius * 4 / shadowMap->width() : 0.0f);
  lit.set("uLightViewProj", lightViewProj);
  setLights(lit, v);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap->depthTexture() : 0);
  // Back to unit 0, because an upload inside setMaterial binds to the active unit and would
  // otherwise replace the shadow map.
  glActiveTexture(GL_TEXTURE0);

  for (const TerrainDraw& t : f.terrains) {
    lit.set("uModel", t.localToWorld);
    // The inverse transpose keeps normals perpendicular under uneven scaling: a stretch by 2 along
    // x multiplies the x of a normal by one half.
    lit.set("uNormalMatrix", glm::transpose(glm::inverse(t.localToWorld)));
    lit.set("uShadows", shadows ? 1 : 0);
    setMaterial(t.material ? *t.material : terrainMaterial, v);
    terrainMesh(t).draw(viewProj * t.localToWorld);
  }
  // Draws come grouped by material and mesh: state is set only where it changes.
  const Material* currentMaterial = nullptr;
  const GlMesh* bound = nullptr;
  // Neither 0 nor 1, so the first mesh sets uShadows whatever the terrains left there.
  int currentShadows = -1;
  // Serves the opaque and the blended pass. The lit program must be in use, and the three
  // variables above must match what is really set and bound.
  auto drawMesh = [&](const MeshDraw& m) {
    const Material& material = m.material ? *m.material : defaultMaterial;
    if (&material != currentMaterial) setMaterial(material, v);
    currentMaterial = &material;
    const int receive = shadows && m.receiveShadows ? 1 : 0;
    if (receive != currentShadows) lit.set("uShadows", receive);
    currentShadows = receive;
    lit.set("uModel", m.localToWorld);
    lit.set("uNormalMatrix", glm::transpose(glm::inverse(m.localToWorld)));
    const GlMesh& mesh = meshFor(m);
    if (&mesh != bound) mesh.bind();
    bound = &mesh;
    const SubMesh range = rangeOf(m);
    mesh.drawRange(range.firstIndex, range.indexCount);
  };
  for (const MeshDraw& m : f.meshes)
    if (!m.transparent) drawMesh(m);
  if (v.clearFlags == CameraClearFlags::Skybox && v.skybox) drawSky(v);

  // See-through things last, blended over what is behind them, in the walk's order.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended things are still hidden by opaque ones, but write no depth and so do not cut each
  // other out.
  glDepthMask(GL_FALSE);
  // drawSky switches culling off, so it is turned on again here.
  glEnable(GL_CULL_FACE);
  lit.use();
  // The sky bound its own vertex array, so material and mesh are set anew. currentShadows may
  // stay, since the lit program keeps its uniforms while another is in use.
  currentMaterial = nullptr;
  bound = nullptr;
  for (const MeshDraw& m : f.meshes)
    if (m.transparent) drawMesh(m);
  // Lines and billboards are flat and may face either way, so both sides are drawn.
  glDisable(GL_CULL_FACE);
  sprite.use();
  sprite.set("uViewProj", viewProj);
  sprite.set("uMainTex", 0);
  drawLines(f);
  drawParticles(f);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // The scissor cuts blits as well, and present's resolve has to cover the whole picture.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  drawingInto = 0;
}

}  // namespace ws
