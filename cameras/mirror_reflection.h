#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/json_fwd.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ws {

class Camera;
class RenderTexture;

// A flat mirror (a vehicle's mirror, a shiny floor): whenever a camera is about to draw the
// object, the scene is rendered once more from that camera's mirror image into a square
// texture, which the object's materials show as "_ReflectionTex". The plane passes through
// the object's position with its up direction as the normal.
class MirrorReflection : public Component {
  WS_TYPE(MirrorReflection, Component)
  bool m_DisablePixelLights = true;
  int m_TextureSize = 256;
  float m_ClipPlaneOffset = 0.07f;
  int m_ReflectLayers = -1;

  // One hidden reflection camera per camera that has drawn the mirror.
  struct ReflectionCamera {
    Ref<Camera> source;
    Ref<Camera> reflection;
  };
  std::vector<ReflectionCamera> m_ReflectionCameras;
  std::shared_ptr<RenderTexture> m_ReflectionTexture;
  int m_OldReflectionTextureSize = 0;
  // True while any mirror renders its reflection: mirrors seen in a mirror keep their
  // previous picture instead of rendering each other without end.
  static inline bool s_InsideRendering = false;

  void OnWillRenderObject() override;
  void OnDisable() override;

  Camera* CreateMirrorObjects(Camera& currentCamera);
  static void UpdateCameraModes(const Camera* src, Camera* dest);
  static Mat4 CalculateReflectionMatrix(const Vec4& plane);
  Vec4 CameraSpacePlane(const Camera& cam, const Vec3& pos, const Vec3& normal,
                        float sideSign) const;
  static float sgn(float a);

  // The reflection camera made for `source`, if any.
  Camera* reflectionCameraFor(const Camera& source) const;
  // {rendering camera's path: reflection camera's name}, for scenarios and the inspector.
  Json reflectionCameraNames() const;
};

}  // namespace ws
