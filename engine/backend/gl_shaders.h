#pragma once
// Shader sources of the renderer's programs, one set for desktop GL and ES: the loader
// (GlProgram) puts the version line and precisions of the current context before each.

namespace ws::glsl {

inline constexpr int kMaxLights = 8;  // pixel lights first, then vertex lights

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;  // a full-screen triangle; also used by the post passes
extern const char* const kSkyFragment;
extern const char* const kSpriteVertex;  // lines and particles
extern const char* const kSpriteFragment;
extern const char* const kBrightFragment;
extern const char* const kBlurFragment;
extern const char* const kShaftsFragment;
extern const char* const kCompositeFragment;

}  // namespace ws::glsl
