/*
 * Holds the GLSL source of the scene passes (lit surfaces, shadow depth, sky, sprites) and of the
 * post passes (bright, blur, shafts, composite). WS_LIGHTS is pasted into both lit stages, so one
 * formula serves every light: the vertex stage sums lights from uPixelLightCount up to
 * uLightCount, the fragment stage those below uPixelLightCount. The post fragments take vNdc from
 * the full-screen triangle and turn it into texture coordinates. The composite adds the bloom and
 * shafts textures to the scene and applies the tone curve last, so the added light is rolled off
 * too.
 */
#include "engine/backend/gl_shaders.h"

namespace ws::glsl {

// The arrays hold eight entries, so uLightCount must not exceed 8. A positional light fades with
// the square of the remaining range and is exactly zero at its end: with range 10, a point 5 away
// gets 0.5 * 0.5 = 0.25. A spot fades in over the outer quarter of its cosine span: for w = 0.8 it
// is dark at 0.8 and full at 0.85. A w of -2 fails the -1.5 test and skips the cone. Directions
// and cone axes are used as given, so they must be unit length.
#define WS_LIGHTS                                                                           \
  "uniform int uPixelLightCount;\n"                                                         \
  "uniform int uLightCount;\n"                                                              \
  "uniform vec4 uLightPos[8];\n" /* w 0: xyz is the direction the light travels */          \
  "uniform vec3 uLightColor[8];\n"                                                          \
  "uniform vec4 uLightSpot[8];\n" /* xyz: cone axis, w: cos of half angle, -2: none */      \
  "uniform float uLightRange[8];\n"                                                         \
  "vec3 lightAt(int i, vec3 p, vec3 n) {\n"                                                 \
  "  vec3 L; float att = 1.0;\n"                                                            \
  "  if (uLightPos[i].w == 0.0) { L = -uLightPos[i].xyz; }\n"                               \
  "  else {\n"                                                                              \
  "    vec3 d = uLightPos[i].xyz - p; float dist = length(d); L = d / max(dist, 1e-4);\n"   \
  "    float x = clamp(1.0 - dist / max(uLightRange[i], 1e-4), 0.0, 1.0); att = x * x;\n"   \
  "    if (uLightSpot[i].w > -1.5) {\n"                                                     \
  "      float c = dot(-L, uLightSpot[i].xyz);\n"                                           \
  "      att *= smoothstep(uLightSpot[i].w, mix(uLightSpot[i].w, 1.0, 0.25), c);\n"         \
  "    }\n"                                                                                 \
  "  }\n"                                                                                   \
  "  return uLightColor[i] * att * max(dot(n, L), 0.0);\n"                                  \
  "}\n"                                                                                     \
  "vec3 lightDir(int i, vec3 p) {\n"                                                        \
  "  return uLightPos[i].w == 0.0 ? -uLightPos[i].xyz : normalize(uLightPos[i].xyz - p);\n" \
  "}\n"

// Attribute locations 0 to 3 must match the vertex arrays, such as those
// GlTerrain::pointAttributes sets. Lights past the pixel lights are summed here per vertex and
// interpolated, so they get neither shadow nor highlight. Only the shadow lookup is moved along
// the normal; the drawn position is not. With scale 4 and offset 0.25, a coordinate of 0.5 becomes
// 2.25.
const char* const kLitVertex =
    "layout(location = 0) in vec3 aPos;\n"
    "layout(location = 1) in vec3 aNormal;\n"
    "layout(location = 2) in vec2 aUv;\n"
    "layout(location = 3) in float aDug;\n"  // terrain: metres dug below rest; meshes read 0
    "uniform mat4 uModel;\n"
    "uniform mat4 uNormalMatrix;\n"
    "uniform mat4 uViewProj;\n"
    "uniform mat4 uLightViewProj;\n"
    "uniform vec4 uTexST;\n"   // xy scale, zw offset
    "uniform int uWorldUv;\n"  // ground: the texture is laid by world metres, not the mesh's uv
    "uniform float uShadowNormalOffset;\n" WS_LIGHTS
    "out vec3 vWorldPos; out vec3 vNormal; out vec2 vUv; out vec4 vShadowPos;\n"
    "out vec3 vVertexLight; out float vDug;\n"
    "void main() {\n"
    "  vDug = aDug;\n"
    "  vec4 world = uModel * vec4(aPos, 1.0);\n"
    "  vWorldPos = world.xyz;\n"
    "  vNormal = normalize(mat3(uNormalMatrix) * aNormal);\n"
    "  vUv = (uWorldUv != 0 ? world.xz : aUv) * uTexST.xy + uTexST.zw;\n"
    // Looking the shadow up a little off the surface keeps a lit face from shadowing itself.
    "  vShadowPos = uLightViewProj * vec4(world.xyz + vNormal * uShadowNormalOffset, 1.0);\n"
    "  vVertexLight = vec3(0.0);\n"
    "  for (int i = uPixelLightCount; i < uLightCount; ++i)\n"
    "    vVertexLight += lightAt(i, vWorldPos, vNormal);\n"
    "  gl_Position = uViewProj * world;\n"
    "}\n";

const char* const kLitFragment =
    "in vec3 vWorldPos; in vec3 vNormal; in vec2 vUv; in vec4 vShadowPos; in vec3 "
    "vVertexLight; in float vDug;\n" WS_LIGHTS
    "uniform vec4 uColor;\n"
    "uniform sampler2D uMainTex; uniform int uHasMainTex;\n"
    "uniform vec3 uEmission;\n"
    "uniform float uMetallic; uniform float uRoughness;\n"
    "uniform vec3 uSkyAmbient; uniform vec3 uGroundAmbient;\n"  // light from above and below
    "uniform sampler2D uDetailTex; uniform int uHasDetail;\n"
    "uniform int uMode;\n"  // 0 lit, 1 unlit, 2 mirror
    "uniform sampler2D uReflectionTex; uniform int uHasReflection;\n"
    "uniform vec4 uViewport;\n"  // x, y, width, height in pixels of the target
    "uniform sampler2DShadow uShadowMap; uniform int uShadows; uniform float uShadowTexel;\n"
    "uniform vec3 uCameraPos;\n"
    "uniform int uFog; uniform vec3 uFogColor; uniform float uFogDensity;\n"
    "out vec4 fragColor;\n"
    // Sixteen taps on a disc a few texels wide: the shadow's edge fades over a hand's width.
    "const vec2 kDisc[16] = vec2[](\n"
    "  vec2(-0.94, -0.40), vec2(0.95, -0.77), vec2(-0.09, -0.93), vec2(0.34, 0.29),\n"
    "  vec2(-0.92, 0.46), vec2(-0.82, -0.88), vec2(-0.38, 0.28), vec2(-0.27, -0.60),\n"
    "  vec2(0.97, 0.76), vec2(0.44, -0.28), vec2(0.54, 0.76), vec2(-0.26, 0.93),\n"
    "  vec2(0.79, 0.19), vec2(-0.62, -0.10), vec2(0.20, -0.28), vec2(0.04, 0.58));\n"
    "float shadowFactor(float slope) {\n"
    "  vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;\n"
    "  if (p.x < 0.0 || p.y < 0.0 || p.x > 1.0 || p.y > 1.0 || p.z > 1.0) return 1.0;\n"
    "  float bias = 0.0008 + 0.0025 * slope;\n"
    "  float s = 0.0;\n"
    "  for (int i = 0; i < 16; ++i)\n"
    "    s += texture(uShadowMap, vec3(p.xy + kDisc[i] * 2.5 * uShadowTexel, p.z - bias));\n"
    "  s /= 16.0;\n"
    "  vec2 edge = min(p.xy, 1.0 - p.xy);\n"  // fade out at the map's border, not a hard line
    "  return mix(1.0, s, clamp(min(edge.x, edge.y) * 20.0, 0.0, 1.0));\n"
    "}\n"
    "void main() {\n"
    "  vec4 albedo = uColor;\n"
    "  if (uHasMainTex != 0) albedo *= texture(uMainTex, vUv);\n"
    "  if (uHasDetail != 0) {\n"
    // Ground: fine grain near the eye, fading out with distance, and large patches everywhere
    // so the tiling does not show.
    "    float near = 1.0 - clamp(length(vWorldPos - uCameraPos) / 30.0, 0.0, 1.0);\n"
    "    float fine = texture(uDetailTex, vWorldPos.xz * 1.7).r * 2.0;\n"
    "    float patches = texture(uDetailTex, vWorldPos.xz * 0.019).g;\n"
    "    albedo.rgb *= mix(1.0, fine, 0.5 * near) * (0.7 + 0.6 * patches);\n"
    "  }\n"
    // Freshly dug earth is damp: darker and browner, keeping the grain's light and dark.
    "  float fresh = smoothstep(0.03, 0.25, vDug);\n"
    "  float lum = dot(albedo.rgb, vec3(0.3, 0.59, 0.11));\n"
    "  albedo.rgb = mix(albedo.rgb, vec3(0.45, 0.26, 0.14) * lum, 0.9 * fresh);\n"
    "  vec3 color;\n"
    "  if (uMode == 2) {\n"
    "    vec2 screen = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw;\n"
    "    if (uHasReflection != 0) albedo *= texture(uReflectionTex, screen);\n"
    "    color = albedo.rgb;\n"
    "  } else if (uMode == 1) {\n"
    "    color = albedo.rgb;\n"
    "  } else {\n"
    "    vec3 n = normalize(vNormal);\n"
    "    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) + vVertexLight;\n"
    // Blinn-Phong stands in for metallic-roughness: a highlight that narrows as roughness
    // falls, tinted by the albedo as metallic rises; metals keep some diffuse, as there is
    // no environment for them to reflect.
    "    vec3 eye = normalize(uCameraPos - vWorldPos);\n"
    "    float rough = clamp(uRoughness, 0.02, 1.0);\n"
    "    float shininess = 2.0 / (rough * rough * rough * rough) - 1.0;\n"
    "    vec3 specColor = mix(vec3(0.04), albedo.rgb, clamp(uMetallic, 0.0, 1.0));\n"
    "    vec3 specular = vec3(0.0);\n"
    "    for (int i = 0; i < uPixelLightCount; ++i) {\n"
    "      vec3 c = lightAt(i, vWorldPos, n);\n"
    "      if (i == 0 && uShadows != 0)\n"
    "        c *= shadowFactor(1.0 - clamp(dot(n, lightDir(0, vWorldPos)), 0.0, 1.0));\n"
    "      light += c;\n"
    "      vec3 h = normalize(lightDir(i, vWorldPos) + eye);\n"
    "      specular += c * pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 25.0;\n"
    "    }\n"
    "    color = albedo.rgb * light * (1.0 - 0.4 * clamp(uMetallic, 0.0, 1.0)) +\n"
    "            specColor * specular;\n"
    "  }\n"
    "  color += uEmission;\n"
    "  if (uFog != 0) {\n"
    "    float f = exp(-uFogDensity * length(vWorldPos - uCameraPos));\n"
    "    color = mix(uFogColor, color, clamp(f, 0.0, 1.0));\n"
    "  }\n"
    "  fragColor = vec4(color, albedo.a);\n"
    "}\n";

// Must transform positions just as the lit vertex shader does, with the same uLightViewProj, or
// the stored depths would not compare with vShadowPos. It reads only location 0, so any vertex
// layout with its position there can cast shadows.
const char* const kShadowVertex =
    "layout(location = 0) in vec3 aPos;\n"
    "uniform mat4 uLightViewProj; uniform mat4 uModel;\n"
    "void main() { gl_Position = uLightViewProj * uModel * vec4(aPos, 1.0); }\n";

// Writes no colour, as the depth the rasteriser stores is the whole result. The empty stage is
// still needed: OpenGL ES does not link a drawing program without a fragment shader.
const char* const kShadowFragment = "void main() {}\n";

// Builds its corners from gl_VertexID, so it needs no vertex buffer, just a draw of three
// vertices: IDs 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), a triangle that covers the screen
// without a diagonal seam. Its depth lands on the far plane, 1.0. With depth testing on, it passes
// over a buffer cleared to 1.0 under GL_LEQUAL but not under GL_LESS.
const char* const kSkyVertex =
    "out vec2 vNdc;\n"
    "void main() {\n"
    "  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;\n"
    "  vNdc = p;\n"
    "  gl_Position = vec4(p, 1.0, 1.0);\n"
    "}\n";

// Rebuilds the view ray by unprojecting the pixel and subtracting the camera position. Both halves
// start from uHorizon at dir.y = 0, so they meet without a seam. Powers below 1 leave the horizon
// colour quickly: at dir.y = 0.1 the sky already weighs about 0.35. uSunDir is the way the light
// travels, hence the minus. Five degrees off the sun the disc term is down to about 3%, while the
// wide glow keeps about 88% of its strength.
const char* const kSkyFragment =
    "in vec2 vNdc;\n"
    "uniform mat4 uInvViewProj; uniform vec3 uCameraPos;\n"
    "uniform vec3 uSky; uniform vec3 uHorizon; uniform vec3 uGround;\n"
    "uniform int uHasSun; uniform vec3 uSunDir; uniform vec3 uSunColor;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec4 p = uInvViewProj * vec4(vNdc, 0.0, 1.0);\n"
    "  vec3 dir = normalize(p.xyz / p.w - uCameraPos);\n"
    "  vec3 c = dir.y >= 0.0 ? mix(uHorizon, uSky, pow(dir.y, 0.45))\n"
    "                        : mix(uHorizon, uGround, pow(-dir.y, 0.35));\n"
    "  if (uHasSun != 0) {\n"
    "    float s = max(dot(dir, -uSunDir), 0.0);\n"
    "    c += uSunColor * (pow(s, 900.0) * 3.0 + pow(s, 32.0) * 0.15);\n"
    "  }\n"
    "  fragColor = vec4(c, 1.0);\n"
    "}\n";

// There is no model matrix, so positions must arrive in world space. Location 1 is a colour here,
// not the normal of the lit layout, so the two vertex formats cannot be swapped.
const char* const kSpriteVertex =
    "layout(location = 0) in vec3 aPos;\n"
    "layout(location = 1) in vec4 aColor;\n"
    "layout(location = 2) in vec2 aUv;\n"
    "uniform mat4 uViewProj;\n"
    "out vec4 vColor; out vec2 vUv;\n"
    "void main() { vColor = aColor; vUv = aUv; gl_Position = uViewProj * vec4(aPos, 1.0); }\n";

// A texture takes precedence: uRound has an effect only when uHasMainTex is 0. Fragments with
// alpha up to 0.003, less than one 8-bit step (1/255), are discarded, so they leave neither colour
// nor depth behind.
const char* const kSpriteFragment =
    "in vec4 vColor; in vec2 vUv;\n"
    "uniform vec4 uColor; uniform sampler2D uMainTex; uniform int uHasMainTex;\n"
    "uniform int uRound;\n"  // particles: a soft disc
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec4 c = vColor * uColor;\n"
    "  if (uHasMainTex != 0) c *= texture(uMainTex, vUv);\n"
    "  else if (uRound != 0) c.a *= smoothstep(1.0, 0.5, length(vUv * 2.0 - 1.0));\n"
    "  if (c.a <= 0.003) discard;\n"
    "  fragColor = c;\n"
    "}\n";

// Scales the whole colour by how far its brightness passes the threshold, which keeps the hue.
// With a threshold of 0.8, brightness 0.9 keeps half and 0.8 or less turns black. The floor of
// 1e-3 avoids dividing by zero at a threshold of 1.
const char* const kBrightFragment =
    "in vec2 vNdc;\n"
    "uniform sampler2D uSource; uniform float uThreshold;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec3 c = texture(uSource, vNdc * 0.5 + 0.5).rgb;\n"
    "  float b = dot(c, vec3(0.299, 0.587, 0.114));\n"
    "  float k = max(b - uThreshold, 0.0) / max(1.0 - uThreshold, 1e-3);\n"
    "  fragColor = vec4(c * k, 1.0);\n"
    "}\n";

// Blurs along one direction, uStep being the distance between taps in texture coordinates; a
// horizontal run followed by a vertical one makes a full two-dimensional blur. The centre weight
// plus twice the other four comes to 1, so brightness is kept. uSource must not be the texture
// being drawn into.
const char* const kBlurFragment =
    "in vec2 vNdc;\n"
    "uniform sampler2D uSource; uniform vec2 uStep;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec2 uv = vNdc * 0.5 + 0.5;\n"
    "  const float w[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);\n"
    "  vec3 c = texture(uSource, uv).rgb * w[0];\n"
    "  for (int i = 1; i < 5; ++i) {\n"
    "    c += texture(uSource, uv + uStep * float(i)).rgb * w[i];\n"
    "    c += texture(uSource, uv - uStep * float(i)).rgb * w[i];\n"
    "  }\n"
    "  fragColor = vec4(c, 1.0);\n"
    "}\n";

// Each pixel averages 48 samples on the straight line towards uSun, which is in 0..1 texture
// coordinates. Weights fall by 3% a step, so the last counts about 0.24 of the first, and dividing
// by their total keeps the result independent of the step count. The depth test relies on the sky
// being at the far plane. Brightness falls to zero 0.2 from the sun: a sample 0.1 away counts
// half. That distance is in texture units, so on a wide picture the area is an ellipse.
const char* const kShaftsFragment =
    "in vec2 vNdc;\n"
    "uniform sampler2D uSource; uniform sampler2D uDepth; uniform vec2 uSun;\n"
    "out vec4 fragColor;\n"
    // Only bright sky near the sun shines: far sky and everything solid stay dark.
    "vec3 shine(vec2 p) {\n"
    "  if (texture(uDepth, p).r < 0.99999) return vec3(0.0);\n"
    "  vec3 c = texture(uSource, p).rgb;\n"
    "  float bright = smoothstep(0.9, 1.0, dot(c, vec3(0.299, 0.587, 0.114)));\n"
    "  float nearSun = clamp(1.0 - length(p - uSun) / 0.2, 0.0, 1.0);\n"
    "  return c * bright * nearSun;\n"
    "}\n"
    "void main() {\n"
    "  vec2 uv = vNdc * 0.5 + 0.5;\n"
    "  vec2 stepToSun = (uSun - uv) / 48.0;\n"
    "  vec3 sum = vec3(0.0); float weight = 1.0; float total = 0.0;\n"
    "  vec2 p = uv;\n"
    "  for (int i = 0; i < 48; ++i) {\n"
    "    sum += shine(p) * weight; total += weight;\n"
    "    weight *= 0.97; p += stepToSun;\n"
    "  }\n"
    "  fragColor = vec4(sum / total * 0.6, 1.0);\n"
    "}\n";

// Edge smoothing returns the pixel untouched where the five luma samples differ by less than 0.05.
// Otherwise it blends along the edge, reaching at most 8 texels, where `reduce` keeps the division
// from hitting zero. The wider average b is dropped for the narrower a when its luma leaves the
// local range, a sign that it crossed into something else. An intensity of 0 skips the bloom or
// shafts lookup. In the tone curve 0.8 stays 0.8, 1.0 becomes about 0.93 and 1.4 about 0.99, never
// passing 1.
const char* const kCompositeFragment =
    "in vec2 vNdc;\n"
    "uniform sampler2D uScene; uniform vec2 uTexel; uniform int uFxaa;\n"
    "uniform sampler2D uBloom; uniform float uBloomIntensity;\n"
    "uniform sampler2D uShafts; uniform float uShaftsIntensity; uniform vec3 uShaftsColor;\n"
    "out vec4 fragColor;\n"
    "const vec3 kLuma = vec3(0.299, 0.587, 0.114);\n"
    "vec3 smoothEdges(vec2 uv) {\n"
    // Luma-guided edge blur in the manner of FXAA: blend along the edge, not across it.
    "  vec3 m = texture(uScene, uv).rgb;\n"
    "  float lNW = dot(texture(uScene, uv + vec2(-1.0, -1.0) * uTexel).rgb, kLuma);\n"
    "  float lNE = dot(texture(uScene, uv + vec2(1.0, -1.0) * uTexel).rgb, kLuma);\n"
    "  float lSW = dot(texture(uScene, uv + vec2(-1.0, 1.0) * uTexel).rgb, kLuma);\n"
    "  float lSE = dot(texture(uScene, uv + vec2(1.0, 1.0) * uTexel).rgb, kLuma);\n"
    "  float lM = dot(m, kLuma);\n"
    "  float lo = min(lM, min(min(lNW, lNE), min(lSW, lSE)));\n"
    "  float hi = max(lM, max(max(lNW, lNE), max(lSW, lSE)));\n"
    "  if (hi - lo < 0.05) return m;\n"
    "  vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));\n"
    "  float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);\n"
    "  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * uTexel;\n"
    "  vec3 a = 0.5 * (texture(uScene, uv - dir / 6.0).rgb + texture(uScene, uv + dir / "
    "6.0).rgb);\n"
    "  vec3 b = 0.5 * a + 0.25 * (texture(uScene, uv - dir * 0.5).rgb +\n"
    "                             texture(uScene, uv + dir * 0.5).rgb);\n"
    "  float lb = dot(b, kLuma);\n"
    "  return (lb < lo || lb > hi) ? a : b;\n"
    "}\n"
    "void main() {\n"
    "  vec2 uv = vNdc * 0.5 + 0.5;\n"
    "  vec3 c = uFxaa != 0 ? smoothEdges(uv) : texture(uScene, uv).rgb;\n"
    "  if (uBloomIntensity > 0.0) c += texture(uBloom, uv).rgb * uBloomIntensity;\n"
    "  if (uShaftsIntensity > 0.0) c += texture(uShafts, uv).rgb * uShaftsColor * "
    "uShaftsIntensity;\n"
    // Tone curve: light up to the knee keeps its authored value; above it, sun on paint
    // and highlights roll off towards white instead of clipping flat.
    "  const float knee = 0.8;\n"
    "  vec3 over = max(c - knee, 0.0);\n"
    "  c = min(c, knee) + (1.0 - knee) * (1.0 - exp(-over / (1.0 - knee)));\n"
    "  fragColor = vec4(c, 1.0);\n"
    "}\n";

#undef WS_LIGHTS

}  // namespace ws::glsl
