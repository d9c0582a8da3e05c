#pragma once
// The narrow interface between the render walk (engine/render, no GL) and a GPU backend.
// Per camera the walk calls beginCamera, then the draw calls for what the camera sees, then
// endCamera; after all cameras of a frame, present. Matrices are in the engine's convention
// (see camera.h).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_data.h"
#include "engine/geometry/primitive_mesh.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"

namespace ws {

class Terrain;

struct LightData {
  LightType type = LightType::Directional;
  Vec3 position{0, 0, 0};
  Vec3 direction{0, 0, 1};  // where the light shines
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;
  float spotAngle = 30;
  LightShadows shadows = LightShadows::None;
};

struct QualityLevelData {
  float resolutionScale = 1;
  bool shadows = true;
  int msaaSamples = 0;  // 0: none
  bool fxaa = false;
};

struct CameraView {
  const Camera* camera = nullptr;
  Mat4 worldToCamera{1};
  Mat4 projection{1};
  Vec3 position{0, 0, 0};           // of the eye in the world, from worldToCamera
  RenderTexture* target = nullptr;  // null: the screen
  Vec4 rect{0, 0, 1, 1};
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0, 0, 0, 1};
  const Material* skybox = nullptr;  // null: clear to the background colour instead
  bool invertCulling = false;
  // Rendered into its texture from inside a screen camera's walk (a mirror's reflection):
  // only that camera's picture shows it, so a frame that draws no picture may skip it.
  bool forScreenCamera = false;
  bool isMain = false;
  int pixelLightCount = 4;
  QualityLevelData quality;
  Color ambientLight{0.2f, 0.2f, 0.2f, 1};
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogDensity = 0.01f;
  std::vector<LightData> lights;  // most important first: directional, then the brightest
  bool bloom = false;
  float bloomIntensity = 0;
  float bloomThreshold = 0.9f;
  bool sunShafts = false;
  float sunShaftsIntensity = 0;
  Color sunShaftsColor{1, 1, 1, 1};
};

// One sub-mesh (or built-in mesh) with one material. The walk sends a camera's opaque draws
// grouped by material and mesh, then its transparent ones from the farthest to the nearest.
// A renderer of a mesh asset sends every sub-mesh, all with the same transform and shadow
// flags, so passes without materials can draw the whole mesh with sub-mesh 0.
struct MeshDraw {
  PrimitiveMesh mesh = PrimitiveMesh::box;
  const Mesh* asset = nullptr;  // when set, its sub-mesh `subMesh` is drawn instead of `mesh`
  uint32_t subMesh = 0;
  Mat4 localToWorld{1};
  const Material* material = nullptr;  // null draws with the default material
  bool castShadows = true;
  bool receiveShadows = true;
  bool transparent = false;  // blended over the opaque picture, without writing depth
};

struct TerrainDraw {
  const Terrain* terrain = nullptr;  // the backend keeps its mesh, following its changes
  uint64_t version = 0;              // moves whenever the heights or size change
  Mat4 localToWorld{1};
  const Material* material = nullptr;  // null draws with the backend's plain grass
};

struct LineDraw {
  std::vector<Vec3> points;  // world space
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  const Material* material = nullptr;
};

struct ParticleDraw {
  struct Billboard {
    Vec3 position;
    float size;
    Color color;
  };
  std::vector<Billboard> billboards;
  const Material* material = nullptr;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void beginCamera(const CameraView& view) = 0;
  virtual void drawMesh(const MeshDraw& draw) = 0;
  virtual void drawTerrain(const TerrainDraw& draw) = 0;
  virtual void drawLines(const LineDraw& draw) = 0;
  virtual void drawParticles(const ParticleDraw& draw) = 0;
  virtual void endCamera() = 0;
  virtual void present() = 0;
  // Textures are uploaded on first use and whenever Texture::version() moves; this makes it
  // happen now and drops what the backend holds for a texture that is going away.
  virtual void uploadTexture(const Texture& texture) = 0;
  virtual void releaseTexture(const Texture& texture) = 0;
};

}  // namespace ws
