/*
 * Renders a mirror's picture just before a camera draws the mirror. OnWillRenderObject gets the
 * texture and a hidden camera from CreateMirrorObjects, gives that camera the viewer's settings, a
 * mirrored view and a clipped projection, renders, and hands the texture to the materials. One
 * texture serves every viewing camera, so it is filled again for each. The pixel light count, the
 * culling switch and s_InsideRendering are shared beyond this object and must be put back after
 * the render.
 */
#include "cameras/mirror_reflection.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "engine/render/flare_layer.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/skybox.h"

namespace ws {

WS_REFLECT(MirrorReflection, t) {
  using C = MirrorReflection;
  t.field("m_DisablePixelLights", &C::m_DisablePixelLights)
      .field("m_TextureSize", &C::m_TextureSize)
      .field("m_ClipPlaneOffset", &C::m_ClipPlaneOffset)
      .field("m_ReflectLayers", &C::m_ReflectLayers)
      .readOnly("m_ReflectionCameras", &C::reflectionCameraNames)
      .readOnly("m_ReflectionTexture",
                [](const C& c) { return std::shared_ptr<Texture>(c.m_ReflectionTexture); })
      .readOnly("m_OldReflectionTextureSize",
                [](const C& c) { return c.m_OldReflectionTextureSize; })
      .readOnly("s_InsideRendering", [](const C&) { return C::s_InsideRendering; });
}

namespace {
constexpr int kNeverReflectedLayer = 0x10;  // layer 4
constexpr int kDepthBits = 16;
}  // namespace

void MirrorReflection::OnWillRenderObject() {
  const Renderer* renderer = getComponent<Renderer>();
  if (!enabled() || !renderer || !renderer->sharedMaterial() || !renderer->enabled()) return;
  Camera* cam = Camera::current(engine());
  if (!cam) return;
  // Returns before anything is changed, so a nested call leaves the flag for the outer one to
  // clear.
  if (s_InsideRendering) return;
  s_InsideRendering = true;

  Camera* reflectionCamera = CreateMirrorObjects(*cam);

  const Vec3 pos = transform().position();
  const Vec3 normal = glm::normalize(transform().up());

  QualitySettings& quality = engine().require<QualitySettings>();
  const int oldPixelLightCount = quality.pixelLightCount;
  if (m_DisablePixelLights) quality.pixelLightCount = 0;

  UpdateCameraModes(cam, reflectionCamera);

  // The offset lifts the plane along its normal: a floor at height 2 with offset 0.07 gives d =
  // -2.07, a plane at 2.07. CameraSpacePlane applies the same offset.
  const float d = -glm::dot(normal, pos) - m_ClipPlaneOffset;
  const Mat4 reflection = CalculateReflectionMatrix(Vec4(normal, d));
  const Vec3 oldpos = cam->transform().position();
  const Vec3 newpos = Vec3(reflection * Vec4(oldpos, 1));
  // World points are mirrored first and then seen through the viewer's own view matrix.
  reflectionCamera->setWorldToCameraMatrix(cam->worldToCameraMatrix() * reflection);

  // What lies behind the mirror plane must not show in front of it.
  const Vec4 clipPlane = CameraSpacePlane(*reflectionCamera, pos, normal, 1.0f);
  // The clip plane is measured in the reflection camera's space, so its view matrix has to be set
  // before this.
  reflectionCamera->setProjectionMatrix(cam->CalculateObliqueMatrix(clipPlane));

  reflectionCamera->cullingMask = m_ReflectLayers & ~kNeverReflectedLayer;
  reflectionCamera->targetTexture = m_ReflectionTexture;

  // The mirror turns every triangle's winding round.
  RenderSystem& render = engine().require<RenderSystem>();
  // The old value is saved and put back rather than set to false, in case culling was already
  // inverted.
  const bool oldCulling = render.invertCulling;
  render.invertCulling = true;
  const Vec3 angles = cam->transform().eulerAngles();
  reflectionCamera->transform().setPositionAndRotation(newpos,
                                                       fromEuler(Vec3(0, angles.y, angles.z)));
  reflectionCamera->Render();
  reflectionCamera->transform().setPosition(oldpos);
  render.invertCulling = oldCulling;

  // Set after every render, because CreateMirrorObjects may have replaced the texture.
  for (const auto& material : renderer->materials)
    if (material && material->hasProperty("_ReflectionTex"))
      material->setTexture("_ReflectionTex", m_ReflectionTexture);

  if (m_DisablePixelLights) quality.pixelLightCount = oldPixelLightCount;
  // A return added between setting and clearing this flag would stop every mirror from rendering.
  s_InsideRendering = false;
}

// Frees the texture and the hidden cameras; the next draw after enabling builds them again.
void MirrorReflection::OnDisable() {
  if (m_ReflectionTexture) {
    // The backend lets go of its side first, while the texture object still exists. The render
    // system may be absent here, hence find and not require.
    if (RenderSystem* render = engine().find<RenderSystem>(); render && render->backend())
      render->backend()->releaseTexture(*m_ReflectionTexture);
    m_ReflectionTexture->release();
    m_ReflectionTexture.reset();
  }
  for (const ReflectionCamera& entry : m_ReflectionCameras)
    if (entry.reflection) engine().destroyImmediate(&entry.reflection->gameObject());
  m_ReflectionCameras.clear();
}

Camera* MirrorReflection::CreateMirrorObjects(Camera& currentCamera) {
  // Built on first use and again when m_TextureSize changes, say from 256 to 512. This comes
  // before the camera lookup, so a known camera gets the new size too.
  if (!m_ReflectionTexture || m_OldReflectionTextureSize != m_TextureSize) {
    if (m_ReflectionTexture) {
      if (RenderSystem* render = engine().find<RenderSystem>(); render && render->backend())
        render->backend()->releaseTexture(*m_ReflectionTexture);
      m_ReflectionTexture->release();
    }
    m_ReflectionTexture = std::make_shared<RenderTexture>(m_TextureSize, m_TextureSize, kDepthBits);
    m_ReflectionTexture->name = "__MirrorReflection" + std::to_string(instanceId());
    m_ReflectionTexture->isPowerOfTwo = true;
    m_ReflectionTexture->create();
    m_OldReflectionTextureSize = m_TextureSize;
  }

  if (Camera* found = reflectionCameraFor(currentCamera)) return found;
  // A camera that went away leaves its reflection camera behind: it is reused by no one.
  std::erase_if(m_ReflectionCameras, [&](const ReflectionCamera& entry) {
    if (entry.source) return false;
    if (entry.reflection) engine().destroyImmediate(&entry.reflection->gameObject());
    return true;
  });

  GameObject* object =
      engine().createObject("Mirror Refl Camera id" + std::to_string(instanceId()) + " for " +
                            std::to_string(currentCamera.instanceId()));
  object->hideFlags = hide::AndDontSave;
  auto* camera = object->addComponent<Camera>();
  camera->setEnabled(false);  // renders only when the mirror asks
  // UpdateCameraModes looks for this component when it copies the viewer's sky.
  object->addComponent<Skybox>();
  object->addComponent<FlareLayer>();
  object->transform().setPositionAndRotation(transform().position(), transform().rotation());
  // Recorded so that reflectionCameraFor finds the pair at this viewer's next draw.
  m_ReflectionCameras.push_back({Ref<Camera>(&currentCamera), Ref<Camera>(camera)});
  return camera;
}

// Runs before each reflection render, so changes to the viewer's settings carry over.
void MirrorReflection::UpdateCameraModes(const Camera* src, Camera* dest) {
  if (!dest || !src) return;
  dest->clearFlags = src->clearFlags;
  dest->backgroundColor = src->backgroundColor;
  if (src->clearFlags == CameraClearFlags::Skybox) {
    const Skybox* sky = src->getComponent<Skybox>();
    Skybox* destSky = dest->getComponent<Skybox>();
    if (destSky) {
      // A viewer without a sky material switches the copy's sky off, so that one from an earlier
      // frame does not linger.
      if (!sky || !sky->material) {
        destSky->setEnabled(false);
      } else {
        destSky->setEnabled(true);
        destSky->material = sky->material;
      }
    }
  }
  dest->farClipPlane = src->farClipPlane;
  dest->nearClipPlane = src->nearClipPlane;
  dest->orthographic = src->orthographic;
  dest->fieldOfView = src->fieldOfView;
  dest->setAspect(src->aspect());
  dest->orthographicSize = src->orthographicSize;
}

// Maps a point p to p - 2(n·p + d)n, which needs a normal of length 1. With the plane (0, 1, 0,
// -2.07) a height of 5 becomes 5 - 2 * 2.93 = -0.86.
Mat4 MirrorReflection::CalculateReflectionMatrix(const Vec4& plane) {
  const float a = plane.x, b = plane.y, c = plane.z, d = plane.w;
  Mat4 m(1);
  // glm indexes [column][row].
  m[0][0] = 1 - 2 * a * a;
  m[1][0] = -2 * a * b;
  m[2][0] = -2 * a * c;
  m[3][0] = -2 * a * d;
  m[0][1] = -2 * b * a;
  m[1][1] = 1 - 2 * b * b;
  m[2][1] = -2 * b * c;
  m[3][1] = -2 * b * d;
  m[0][2] = -2 * c * a;
  m[1][2] = -2 * c * b;
  m[2][2] = 1 - 2 * c * c;
  m[3][2] = -2 * c * d;
  m[0][3] = 0;
  m[1][3] = 0;
  m[2][3] = 0;
  m[3][3] = 1;
  return m;
}

// Gives the mirror plane in the camera's space as a unit normal and a w that makes n·p + w zero on
// the plane. A sideSign of -1 would turn the normal round.
Vec4 MirrorReflection::CameraSpacePlane(const Camera& cam, const Vec3& pos, const Vec3& normal,
                                        float sideSign) const {
  const Vec3 offsetPos = pos + normal * m_ClipPlaneOffset;
  const Mat4 m = cam.worldToCameraMatrix();
  const Vec3 cpos = Vec3(m * Vec4(offsetPos, 1));
  // The 0 in w leaves the matrix's translation out, as the normal is a direction.
  Vec3 cnormal = Vec3(m * Vec4(normal, 0));
  const float length = glm::length(cnormal);
  // A normal of nearly no length becomes zero instead of being divided by its length.
  cnormal = length > 1e-5f ? cnormal / length * sideSign : Vec3(0);
  return Vec4(cnormal, -glm::dot(cpos, cnormal));
}

float MirrorReflection::sgn(float a) {
  if (a > 0) return 1;
  if (a < 0) return -1;
  return 0;
}

// An entry counts just while its reflection camera still exists; otherwise the caller makes a new
// one.
Camera* MirrorReflection::reflectionCameraFor(const Camera& source) const {
  for (const ReflectionCamera& entry : m_ReflectionCameras)
    if (entry.source.get() == &source && entry.reflection) return entry.reflection.get();
  return nullptr;
}

// Pairs with either camera gone are left out, and of two viewers with the same path the later one
// is kept.
Json MirrorReflection::reflectionCameraNames() const {
  Json out = Json::object();
  for (const ReflectionCamera& entry : m_ReflectionCameras)
    if (entry.source && entry.reflection)
      out[entry.source->gameObject().path()] = entry.reflection->gameObject().name;
  return out;
}

}  // namespace ws
