/*
 * Turns a camera's fields and its object's transform into view and projection matrices, and finds
 * the main or current camera. Matrices and aspect are worked out anew on each call unless an
 * override is set, so a changed field shows at once. Pixel size comes from the target texture, or
 * else the screen; it gives the aspect, which in turn shapes the projection. Drawing itself is
 * handed to the render system.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/render/render_system.h"

namespace ws {

WS_REFLECT(Camera, t) {
  t.field("clearFlags", &Camera::clearFlags)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("depth", &Camera::depth)
      .field("cullingMask", &Camera::cullingMask)
      .field("targetTexture", &Camera::targetTexture)
      .field("rect", &Camera::rect)
      .property("aspect", &Camera::aspect, &Camera::setAspect)
      .readOnly("pixelWidth", &Camera::pixelWidth)
      .readOnly("pixelHeight", &Camera::pixelHeight)
      .method("Render", &Camera::Render)
      .method("ResetAspect", &Camera::resetAspect)
      .method("ResetWorldToCameraMatrix", &Camera::resetWorldToCameraMatrix)
      .method("ResetProjectionMatrix", &Camera::resetProjectionMatrix);
}

void Camera::Awake() { engine().require<RenderSystem>(); }

int Camera::pixelWidth() const {
  int w = targetTexture ? targetTexture->width : 0;
  if (!targetTexture)
    if (const auto* rs = engine().find<RenderSystem>()) w = rs->screenWidth();
  return std::max(1, static_cast<int>(std::lround(w * clamp01(rect.z))));
}

int Camera::pixelHeight() const {
  int h = targetTexture ? targetTexture->height : 0;
  if (!targetTexture)
    if (const auto* rs = engine().find<RenderSystem>()) h = rs->screenHeight();
  // At least 1, because aspect() divides by it: with neither a target nor a render system h is 0.
  // A height of 720 with rect.w 0.5 gives 360.
  return std::max(1, static_cast<int>(std::lround(h * clamp01(rect.w))));
}

float Camera::aspect() const {
  if (aspect_) return *aspect_;
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Mat4 Camera::worldToCameraMatrix() const {
  if (worldToCamera_) return *worldToCamera_;
  // The object's scale is left out, so a scaled object does not stretch the view.
  const Mat4 pose =
      glm::translate(Mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(pose);
}

Mat4 Camera::projectionMatrix() const {
  if (projection_) return *projection_;
  const float a = std::max(1e-4f, aspect());
  const float n = std::max(1e-4f, nearClipPlane);
  // Keeps far beyond near, since equal planes would divide by zero: near 0.3 with far 0.1 gives
  // 0.301.
  const float f = std::max(n + 1e-3f, farClipPlane);
  if (orthographic) {
    // Size 5 at aspect 2 shows 20 by 10 units.
    const float h = orthographicSize;
    return glm::orthoLH_NO(-h * a, h * a, -h, h, n, f);
  }
  const float fov = clamp(fieldOfView, 1e-2f, 179.0f);
  return glm::perspectiveLH_NO(fov * kDegToRad, a, n, f);
}

Mat4 Camera::CalculateObliqueMatrix(const Vec4& clipPlane) const {
  return obliqueProjection(projectionMatrix(), clipPlane);
}

Mat4 obliqueProjection(const Mat4& projection, const Vec4& plane) {
  // Lengyel's construction, written for any projection to GL clip space: the new depth row
  // makes the near plane `plane` and moves the far plane through the frustum's far corner
  // on the opposite side, so the depth range stays as large as it can be.
  const Mat4 inverse = glm::inverse(projection);
  // A plane is carried over by the inverse transpose of the matrix that carries points.
  const Vec4 clipSpacePlane = glm::transpose(inverse) * plane;
  const Vec4 corner = inverse * Vec4(sign(clipSpacePlane.x), sign(clipSpacePlane.y), 1.0f, 1.0f);
  const Vec4 wRow(projection[0][3], projection[1][3], projection[2][3], projection[3][3]);
  const float along = glm::dot(plane, corner);
  if (std::abs(along) < 1e-12f) return projection;  // plane through the eye: nothing to do
  // On the plane the first term is zero, leaving z = -w, which is depth -1; at the corner it is
  // twice w, leaving z = w, which is depth +1.
  const Vec4 zRow = plane * (2.0f * glm::dot(wRow, corner) / along) - wRow;
  Mat4 out = projection;
  // Only the depth row changes, so x, y and w, and with them each point's place in the picture,
  // stay the same.
  for (int col = 0; col < 4; ++col) out[col][2] = zRow[col];
  return out;
}

void Camera::Render() {
  if (RenderSystem* rs = engine().find<RenderSystem>()) rs->renderCamera(*this);
}

Camera* Camera::main(Engine& engine) {
  for (GameObject* o : engine.findAllWithTag("MainCamera"))
    if (o->activeInHierarchy())
      for (Camera* c : o->getComponents<Camera>())
        if (c->enabled()) return c;
  return nullptr;
}

Camera* Camera::current(Engine& engine) {
  const auto* rs = engine.find<RenderSystem>();
  return rs ? rs->current() : nullptr;
}

}  // namespace ws
