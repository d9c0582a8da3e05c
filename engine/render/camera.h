#pragma once
#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_texture.h"

namespace ws {

WS_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing)

// A view into the scene. Camera space is the engine's own: left-handed, X right, Y up,
// looking down +Z. The projection takes that space straight to OpenGL clip space (depth -1
// at the near plane, +1 at the far plane, w = view depth), so the backend uses both matrices
// as they are.
class Camera : public Component {
  WS_TYPE(Camera, Component)
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0};
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height, scene units
  float depth = 0;             // cameras render lowest depth first
  int cullingMask = -1;        // bit n set: layer n is drawn
  std::shared_ptr<RenderTexture> targetTexture;
  Vec4 rect{0, 0, 1, 1};  // viewport x, y, width, height in 0..1 of the target

  // Width over height: of the target's viewport unless set.
  float aspect() const;
  void setAspect(float a) { aspect_ = a; }
  void resetAspect() { aspect_.reset(); }
  int pixelWidth() const;
  int pixelHeight() const;

  // World to camera space; setting one overrides the placement from the transform until
  // it is reset.
  Mat4 worldToCameraMatrix() const;
  void setWorldToCameraMatrix(const Mat4& m) { worldToCamera_ = m; }
  void resetWorldToCameraMatrix() { worldToCamera_.reset(); }
  // Camera space to clip space; setting one overrides the fields until it is reset.
  Mat4 projectionMatrix() const;
  void setProjectionMatrix(const Mat4& m) { projection_ = m; }
  void resetProjectionMatrix() { projection_.reset(); }
  // This camera's projection with its near plane replaced by `clipPlane` (camera space,
  // the kept side positive), for cutting away what lies behind a mirror.
  Mat4 CalculateObliqueMatrix(const Vec4& clipPlane) const;

  // Renders this camera now, into its targetTexture when it has one.
  void Render();

  void Awake() override;

  // The first enabled camera on an active object tagged "MainCamera".
  static Camera* main(Engine& engine);
  // The camera rendering right now (valid inside OnWillRenderObject), else null.
  static Camera* current(Engine& engine);

 private:
  std::optional<Mat4> worldToCamera_;
  std::optional<Mat4> projection_;
  std::optional<float> aspect_;
};

// The oblique-near-plane form of `projection` (see Camera::CalculateObliqueMatrix).
Mat4 obliqueProjection(const Mat4& projection, const Vec4& clipPlane);

}  // namespace ws
