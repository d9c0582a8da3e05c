#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/service.h"
#include "engine/geometry/mesh_data.h"
#include "engine/render/render_backend.h"

namespace ws {

class Engine;
class Camera;
class Renderer;
class QualitySettings;
class RenderSettings;

// A camera's mesh draws in the order the backend gets them: opaque ones grouped by material
// and mesh, then transparent ones from the farthest to the nearest (`distances` holds each
// draw's distance from the eye; equal ones keep their scene order).
std::vector<MeshDraw> orderMeshDraws(const std::vector<MeshDraw>& draws,
                                     const std::vector<float>& distances);

// The render walk, step 7 of the frame. Each enabled camera of an active object, lowest
// depth first: collect what it draws (active, enabled, layer in its culling mask, inside
// its frustum), call OnWillRenderObject on every component of those objects with the camera
// as Camera::current, then hand the camera and its draws to the backend, if one is
// installed. Without a backend the walk and the calls still happen.
class RenderSystem : public System {
 public:
  explicit RenderSystem(Engine& engine);
  SystemOrder order() const override { return SystemOrder::Render; }
  void render() override;
  void sceneLoaded() override;

  // Every camera now, then present: what the frame step does.
  void renderAll();
  // One camera now (Camera::Render). Renders started from inside a render nest; past a
  // small depth they are skipped with a logged line, so cameras that render each other
  // cannot recurse without end.
  void renderCamera(Camera& camera);

  void setBackend(RenderBackend* backend) { backend_ = backend; }
  RenderBackend* backend() const { return backend_; }
  Camera* current() const { return current_.empty() ? nullptr : current_.back().get(); }

  // Size of the screen the cameras without a target texture draw to, pixels.
  void setScreenSize(int width, int height);
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }

  // Flips which triangle side faces the camera for the renders that follow (a mirror's
  // reflection sees the world the other way round).
  bool invertCulling = false;

  // Cameras rendered since start, counting nested renders.
  int cameraRenderCount() const { return cameraRenders_; }

  static constexpr int kMaxNestedRenders = 4;

 private:
  CameraView makeView(Camera& camera);
  std::vector<LightData> collectLights(int pixelLightCount);

  // Every T of the scene, active or not, found again only when components or the tree
  // change: a frame walks the objects only after something came, went or moved.
  template <class T>
  struct Found {
    std::vector<T*> all;
    uint64_t components = ~uint64_t(0), tree = ~uint64_t(0);
  };
  template <class T>
  const std::vector<T*>& every(Found<T>& found);

  Engine& engine_;
  Found<Camera> cameras_;
  Found<Light> lights_;
  QualitySettings& quality_;
  RenderSettings& settings_;
  RenderBackend* backend_ = nullptr;
  std::vector<Ref<Camera>> current_;
  int screenWidth_ = 1280;
  int screenHeight_ = 720;
  int cameraRenders_ = 0;
};

}  // namespace ws
