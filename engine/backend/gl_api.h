#pragma once
#include <string>

namespace ws {

// The two OpenGL flavours the renderer speaks: desktop OpenGL 3.3 core, and OpenGL ES 3.0 as
// phones have it. Everything the renderer does is in both; where ES 3.0 lacks a feature the
// code takes a road both have, or a fallback said where it is.
enum class GlApi { Desktop, Es };

// "OpenGL 3.3 core" or "OpenGL ES 3.0", for messages.
const char* glApiName(GlApi api);

// The flavour of the current context.
GlApi currentGlApi();

// What goes before every shader's source on the current context: the version line, and on ES
// the default precisions the shading language leaves open there.
const std::string& glslPrelude();

// Whether colour targets of half floats can be rendered into: desktop GL always; ES 3.0 only
// with EXT_color_buffer_(half_)float. Without it, light brighter than white is clipped
// before the tone curve instead of rolling off.
bool glHalfFloatTargets();

}  // namespace ws
