/*
 * Walks the scene for each camera and hands the backend what that camera sees. A frame takes the
 * active cameras in order of depth, renders each and presents once. Rendering a camera first culls
 * and gathers, then calls OnWillRenderObject on the gathered objects, and only then builds the
 * view and sends the draws. Those callbacks may render another camera, so renderCamera can be
 * re-entered, with current_ as the stack of renders under way. They may also destroy things, which
 * is why the gathered lists hold Refs that are tested again before use.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/geometry/terrain.h"
#include "engine/render/bloom.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "engine/render/skybox.h"
#include "engine/render/sun_shafts.h"
#include "engine/render/terrain_material.h"

namespace ws {
namespace {

// Bit n of the mask stands for layer n: a mask of 5 shows layers 0 and 2, and -1 shows all 32. The
// range test comes first because shifting by a negative amount or by 32 is undefined.
bool layerVisible(int cullingMask, int layer) {
  return layer >= 0 && layer < 32 && (static_cast<unsigned>(cullingMask) >> layer & 1u);
}

// One draw per sub-mesh with its material; a built-in mesh draws once with the first material
// given. Transparent draws note their renderer's distance for the back-to-front order.
void addMeshDraws(const MeshRenderer& r, const Vec3& eye, std::vector<MeshDraw>& draws,
                  std::vector<float>& distances) {
  const Mat4 model = r.transform().localToWorldMatrix();
  // A sub-mesh without a slot, or with an empty one, gets null, which the backend draws with its
  // default material.
  auto material = [&](std::size_t i) -> const Material* {
    return i < r.materials.size() ? r.materials[i].get() : nullptr;
  };
  auto add = [&](MeshDraw d) {
    d.transparent = d.material && d.material->isTransparent();
    // Pushed for opaque draws too, so that distances stays parallel to draws. The distance is to
    // the centre of the whole renderer, so transparent sub-meshes of one renderer tie and keep
    // their order in the stable sort.
    distances.push_back(d.transparent ? glm::length(r.bounds().center - eye) : 0.0f);
    draws.push_back(d);
  };
  if (const Mesh* asset = r.sharedMesh.get()) {
    // The box here is only a filler, since a set asset is drawn in its place.
    for (std::size_t i = 0; i < asset->subMeshCount(); ++i)
      add({PrimitiveMesh::box, asset, static_cast<uint32_t>(i), model, material(i), r.castShadows,
           r.receiveShadows});
    return;
  }
  // Empty slots are skipped, so a built-in mesh uses the first material that is really set.
  const Material* first = nullptr;
  for (const auto& m : r.materials)
    if (m) {
      first = m.get();
      break;
    }
  add({r.mesh, nullptr, 0, model, first, r.castShadows, r.receiveShadows});
}

}  // namespace

// Expects distances to have an entry for each draw. If draws 1 and 3 are transparent at distances
// 3 and 8, the result is the opaque draws 0 and 2, grouped by material and mesh, then 3, then 1.
std::vector<MeshDraw> orderMeshDraws(const std::vector<MeshDraw>& draws,
                                     const std::vector<float>& distances) {
  std::vector<std::size_t> opaque, transparent;
  for (std::size_t i = 0; i < draws.size(); ++i)
    (draws[i].transparent ? transparent : opaque).push_back(i);
  // Fewer state changes: the same material, then the same mesh, one after another.
  std::stable_sort(opaque.begin(), opaque.end(), [&](std::size_t a, std::size_t b) {
    const MeshDraw &x = draws[a], &y = draws[b];
    // std::less gives unrelated pointers a consistent order, which the built-in < does not
    // promise. The order itself means nothing; it only brings equal pointers together.
    if (x.material != y.material) return std::less<>()(x.material, y.material);
    if (x.asset != y.asset) return std::less<>()(x.asset, y.asset);
    return x.mesh < y.mesh;
  });
  std::stable_sort(transparent.begin(), transparent.end(),
                   [&](std::size_t a, std::size_t b) { return distances[a] > distances[b]; });
  std::vector<MeshDraw> out;
  out.reserve(draws.size());
  for (std::size_t i : opaque) out.push_back(draws[i]);
  for (std::size_t i : transparent) out.push_back(draws[i]);
  return out;
}

RenderSystem::RenderSystem(Engine& engine)
    : engine_(engine),
      quality_(engine.require<QualitySettings>()),
      settings_(engine.require<RenderSettings>()) {}

void RenderSystem::render() { renderAll(); }

// The two groups of settings are applied independently, so an error in the look is logged and the
// quality level is still read.
void RenderSystem::sceneLoaded() {
  std::string error;
  const Scene& scene = engine_.scene();
  const std::string where = scene.file.empty() ? "scene '" + scene.name + "'" : scene.file;
  if (!settings_.applySceneSettings(scene.settings(), error))
    engine_.log().error(where + ": " + error);
  error.clear();
  if (!quality_.applySceneSettings(scene.settings(), error))
    engine_.log().error(where + ": " + error);
}

// At least one pixel each way, so a window reported as 0 by 0 never gives an empty size.
void RenderSystem::setScreenSize(int width, int height) {
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

// Caches the search by type and repeats it only when the component or tree version has moved.
// Enabling or disabling need not move either, so callers test for destroyed and inactive entries
// themselves. The list is refilled in place, so a caller must not hold on to it across code that
// may call this again.
template <class T>
const std::vector<T*>& RenderSystem::every(Found<T>& found) {
  if (found.components != GameObject::componentsVersion() || found.tree != Scene::treeVersion()) {
    found.all = engine_.findObjectsOfType<T>(true);
    found.components = GameObject::componentsVersion();
    found.tree = Scene::treeVersion();
  }
  return found.all;
}

void RenderSystem::renderAll() {
  std::vector<Camera*> cameras;
  for (Camera* c : every(cameras_))
    if (!c->destroyed() && c->isActiveAndEnabled()) cameras.push_back(c);
  // Lower depth renders first, so a higher one lands on top; equal depths keep the order in which
  // they were found.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // Rendering one camera can run callbacks that destroy or disable a later one, so each is held by
  // Ref and tested again just before its turn.
  std::vector<Ref<Camera>> refs(cameras.begin(), cameras.end());
  for (const Ref<Camera>& c : refs)
    if (c && c->isActiveAndEnabled()) renderCamera(*c);
  if (backend_) backend_->present();
}

std::vector<LightData> RenderSystem::collectLights(int) {
  std::vector<LightData> lights;
  for (Light* l : every(lights_)) {
    if (l->destroyed() || !l->isActiveAndEnabled() || l->intensity <= 0) continue;
    const Transform& t = l->transform();
    lights.push_back({l->lightType, t.position(), t.forward(), l->color, l->intensity, l->range,
                      l->spotAngle, l->shadows});
  }
  // Directional lights lead whatever their intensity: a point light of 8, a directional of 1 and a
  // spot of 3 come out as directional, point, spot. Nothing is cut off here; the view carries
  // pixelLightCount beside the full list.
  std::stable_sort(lights.begin(), lights.end(), [](const LightData& a, const LightData& b) {
    const bool da = a.type == LightType::Directional, db = b.type == LightType::Directional;
    if (da != db) return da;
    return a.intensity > b.intensity;
  });
  return lights;
}

// The view holds raw pointers to the camera, its target and the sky material, so it is built just
// before drawing and not kept.
CameraView RenderSystem::makeView(Camera& camera) {
  CameraView v;
  v.camera = &camera;
  v.worldToCamera = camera.worldToCameraMatrix();
  v.projection = camera.projectionMatrix();
  // The fourth column of the inverse is the eye's position, which therefore agrees with the matrix
  // used for drawing.
  v.position = Vec3(glm::inverse(v.worldToCamera)[3]);
  v.target = camera.targetTexture.get();
  v.rect = camera.rect;
  v.clearFlags = camera.clearFlags;
  v.backgroundColor = camera.backgroundColor;
  const Skybox* own = camera.getComponent<Skybox>();
  // A camera's own enabled Skybox wins when it has a material; otherwise the scene's sky is used,
  // which may be null.
  v.skybox = own && own->enabled() && own->material ? own->material.get() : settings_.skybox.get();
  v.invertCulling = invertCulling;
  v.isMain = &camera == Camera::main(engine_);
  v.pixelLightCount = std::max(0, quality_.pixelLightCount);
  v.quality = {quality_.resolutionScale, quality_.shadows, quality_.antiAliasing, quality_.fxaa};
  v.ambientLight = settings_.ambientLight;
  v.fog = settings_.fog;
  v.fogColor = settings_.fogColor;
  v.fogDensity = settings_.fogDensity;
  v.lights = collectLights(v.pixelLightCount);
  if (const Bloom* b = camera.getComponent<Bloom>(); b && b->enabled()) {
    v.bloom = true;
    v.bloomIntensity = b->intensity;
    v.bloomThreshold = b->threshold;
  }
  if (const SunShafts* s = camera.getComponent<SunShafts>(); s && s->enabled()) {
    v.sunShafts = true;
    v.sunShaftsIntensity = s->intensity;
    v.sunShaftsColor = s->color;
  }
  return v;
}

// A call that would exceed the nesting limit returns before anything is counted or pushed. This
// ends the recursion when cameras render each other from their callbacks, such as two mirrors in
// view of one another.
void RenderSystem::renderCamera(Camera& camera) {
  if (static_cast<int>(current_.size()) >= kMaxNestedRenders) {
    engine_.log().once("render-nesting:" + camera.gameObject().path(),
                       camera.gameObject().path() + "#Camera: Render() called " +
                           std::to_string(kMaxNestedRenders) +
                           " renders deep; skipped to stop renders rendering each other");
    return;
  }
  ++cameraRenders_;
  Ref<Camera> self(&camera);
  const int mask = camera.cullingMask;
  const Mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();

  // Everything is gathered before any callback runs, so callbacks may change the scene without
  // disturbing this loop. What they add is not part of this camera's draws.
  std::vector<Ref<Renderer>> renderers;
  std::vector<Ref<Terrain>> terrains;
  std::vector<Ref<GameObject>> objects;
  for (GameObject* o : engine_.scene().objectsInOrder()) {
    if (!o->activeInHierarchy() || !layerVisible(mask, o->layer)) continue;
    bool drawn = false;
    for (const auto& c : o->components()) {
      if (c->destroyed() || !c->enabled()) continue;
      if (auto* r = detail::componentAs<Renderer>(c.get())) {
        const Bounds b = r->bounds();
        if (!inFrustum(viewProjection, b.min(), b.max())) continue;
        renderers.emplace_back(r);
        drawn = true;
      } else if (auto* t = detail::componentAs<Terrain>(c.get())) {
        // The terrain's box runs from its position by its size, without rotation or scale,
        // matching the translation-only matrix it is drawn with.
        const Vec3 lo = t->transform().position();
        if (!inFrustum(viewProjection, lo, lo + t->size)) continue;
        terrains.emplace_back(t);
        drawn = true;
      }
    }
    // Listed once even when several of its renderers are visible, so its callbacks run once per
    // camera render.
    if (drawn) objects.emplace_back(o);
  }

  // Pushed before the callbacks, so that a render started by one of them counts this one towards
  // the limit and finds it as its outer camera.
  current_.push_back(self);
  for (const Ref<GameObject>& o : objects) {
    if (!o) continue;
    // Works on a copy, because a callback may add or remove components of the same object.
    std::vector<Ref<Component>> components;
    for (const auto& c : o->components()) components.emplace_back(c.get());
    for (const Ref<Component>& c : components)
      if (c && c->isActiveAndEnabled()) c->OnWillRenderObject();
  }

  // The camera itself may have been destroyed by a callback. The view is made only now, so it
  // includes changes the callbacks made to the camera, lights or settings.
  if (backend_ && self && !self->destroyed()) {
    CameraView view = makeView(*self);
    if (current_.size() >= 2) {
      // The entry below the top is the camera whose walk started this render. The flag is set only
      // when this one draws into a texture and that one draws to the screen.
      const Camera* outer = current_[current_.size() - 2].get();
      view.forScreenCamera = view.target && outer && !outer->targetTexture;
    }
    if (view.target) view.target->noteRendered();
    backend_->beginCamera(view);
    for (const Ref<Terrain>& t : terrains) {
      if (!t || !t->enabled()) continue;
      const auto* look = t->getComponent<TerrainMaterial>();
      backend_->drawTerrain({t.get(), t->version(),
                             glm::translate(Mat4(1), t->transform().position()),
                             look && look->enabled() ? look->material.get() : nullptr});
    }
    // Meshes are collected and sent sorted after the loop, while lines and particles go to the
    // backend as the loop reaches them.
    std::vector<MeshDraw> meshes;
    std::vector<float> distances;  // of each transparent draw's renderer from the eye
    for (const Ref<Renderer>& r : renderers) {
      if (!r || !r->enabled()) continue;
      // Lines and particles use the first slot only, even when it is empty.
      const Material* first = r->materials.empty() ? nullptr : r->materials.front().get();
      if (auto* mesh = detail::componentAs<MeshRenderer>(r.get())) {
        addMeshDraws(*mesh, view.position, meshes, distances);
      } else if (auto* line = detail::componentAs<LineRenderer>(r.get())) {
        backend_->drawLines({line->worldPositions(), line->startWidth, line->endWidth,
                             line->startColor, line->endColor, first});
      } else if (auto* ps = detail::componentAs<ParticleSystem>(r.get())) {
        ParticleDraw draw;
        draw.material = first;
        for (const auto& p : ps->particles())
          draw.billboards.push_back({p.position, ps->startSize, ps->colorOf(p)});
        backend_->drawParticles(draw);
      }
    }
    for (const MeshDraw& d : orderMeshDraws(meshes, distances)) backend_->drawMesh(d);
    backend_->endCamera();
  } else if (self && self->targetTexture) {
    self->targetTexture->noteRendered();
  }
  // Matches the push above; the early return for deep nesting happens before it, so the stack
  // stays balanced.
  current_.pop_back();
}

}  // namespace ws
