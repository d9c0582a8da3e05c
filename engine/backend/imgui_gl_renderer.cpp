/*
 * Uploads ImGui's vertex and index lists into streaming buffers and draws them command by command,
 * each with its own clip rectangle and texture. init must succeed first: it makes the program, the
 * vertex array and the font texture, and stores that texture's name in the atlas, from where it
 * comes back through the draw commands. render returns early until then, and wraps its work in a
 * SavedState whose destructor puts the caller's GL state back.
 */
#include "engine/backend/imgui_gl_renderer.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <cstddef>
#include <cstdint>

#include "engine/backend/imgui_gl_current.h"

namespace ws {
namespace {

// Locations 0, 1 and 2 must match the attribute pointers init sets for position, uv and colour.
const char* kVertexShader = R"(
uniform mat4 projection;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
out vec2 fragUv;
out vec4 fragColor;
void main() {
  fragUv = uv;
  fragColor = color;
  gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";

// The font atlas has white texels with the glyph's coverage in alpha, so the product paints text
// in the vertex colour.
const char* kFragmentShader = R"(
uniform sampler2D tex;
in vec2 fragUv;
in vec4 fragColor;
out vec4 outColor;
void main() { outColor = fragColor * texture(tex, fragUv); }
)";

// The GL state the UI pass changes, put back afterwards so the scene renderer keeps its own.
struct SavedState {
  GLint program, texture, activeTexture, vao, arrayBuffer, viewport[4], scissor[4];
  GLint blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha, blendEqRgb, blendEqAlpha;
  GLboolean blend, cull, depth, scissorTest;

  SavedState() {
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    // The texture binding query answers for the active unit, so unit 0, the one render binds to,
    // is selected first, after the caller's unit has been noted.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEqRgb);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEqAlpha);
    blend = glIsEnabled(GL_BLEND);
    cull = glIsEnabled(GL_CULL_FACE);
    depth = glIsEnabled(GL_DEPTH_TEST);
    scissorTest = glIsEnabled(GL_SCISSOR_TEST);
  }
  ~SavedState() {
    glUseProgram(program);
    // Has to come before the caller's unit is made active again, or the texture would land on that
    // unit instead of unit 0.
    glBindTexture(GL_TEXTURE_2D, texture);
    glActiveTexture(activeTexture);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, arrayBuffer);
    glBlendEquationSeparate(blendEqRgb, blendEqAlpha);
    glBlendFuncSeparate(blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha);
    enable(GL_BLEND, blend);
    enable(GL_CULL_FACE, cull);
    enable(GL_DEPTH_TEST, depth);
    enable(GL_SCISSOR_TEST, scissorTest);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
  }
  static void enable(GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); }
};

}  // namespace

ImGuiGlRenderer::~ImGuiGlRenderer() {
  // Without its context the objects went with it; deleting then would touch no context.
  if (glContextCurrent())
    release();
  else
    forget();
}

bool ImGuiGlRenderer::init(std::string& error) {
  if (ready()) return true;
  if (!program_.build("ui", kVertexShader, kFragmentShader, error)) {
    error = "UI shader did not build: " + error;
    return false;
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // This binding is recorded in the bound vertex array, unlike the array buffer's. That is why
  // SavedState needs no entry for it: restoring the caller's vertex array brings its index buffer
  // back too.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);

  ImGuiIO& io = ImGui::GetIO();
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  // Builds the atlas first if that has not happened yet. The pixels stay the atlas's property, so
  // they are not freed here.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // A row length left over from another upload would skew the image; 0 means rows are exactly
  // width pixels long.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glBindTexture(GL_TEXTURE_2D, previous);
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTexture_)));
  return true;
}

void ImGuiGlRenderer::render(const ImDrawData& data, int fbWidth, int fbHeight) {
  if (!ready() || fbWidth <= 0 || fbHeight <= 0 || data.CmdListsCount == 0) return;
  SavedState saved;

  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha uses GL_ONE as its source factor so that coverage adds up in the target: alpha 0.5 over
  // an empty pixel stores 0.5, where GL_SRC_ALPHA would store 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  glViewport(0, 0, fbWidth, fbHeight);

  // Framebuffer pixels per ImGui unit, for a drawable larger than the window (high DPI).
  const float scaleX = data.DisplaySize.x > 0 ? fbWidth / data.DisplaySize.x : 1.0f;
  const float scaleY = data.DisplaySize.y > 0 ? fbHeight / data.DisplaySize.y : 1.0f;
  const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
  const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
  // Column by column, maps the display rectangle to clip space with y flipped, as ImGui counts
  // down from the top. For 800 x 600 at the origin, x 0 and 800 become -1 and 1, while y 0 and 600
  // become 1 and -1.
  const float projection[16] = {
      2.0f / (r - l),    0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r),
      (t + b) / (b - t), 0, 1};
  program_.use();
  glUniformMatrix4fv(program_.at("projection"), 1, GL_FALSE, projection);
  program_.set("tex", 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glActiveTexture(GL_TEXTURE0);

  const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList* list = data.CmdLists[n];
    // Each list replaces the contents of both buffers, because its indices count from its own
    // first vertex.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list->VtxBuffer.Size * sizeof(ImDrawVert)),
                 list->VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list->IdxBuffer.Size * sizeof(ImDrawIdx)),
                 list->IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback) {
        // ImDrawCallback_ResetRenderState is a marker value and not a function, so it must not be
        // called.
        if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
        continue;
      }
      const float x0 = (cmd.ClipRect.x - l) * scaleX, y0 = (cmd.ClipRect.y - t) * scaleY;
      const float x1 = (cmd.ClipRect.z - l) * scaleX, y1 = (cmd.ClipRect.w - t) * scaleY;
      if (x1 <= x0 || y1 <= y0) continue;
      // GL measures the scissor box from the bottom left, so the clip's lower edge y1 gives its
      // origin: in 600 rows, a clip from 100 to 150 becomes y 450 with height 50.
      glScissor(static_cast<GLint>(x0), static_cast<GLint>(fbHeight - y1),
                static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
      // Texture ids are GL names cast to ImTextureID, as init does for the font; other images
      // drawn through ImGui must follow suit.
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
      // No vertex offsets: the layer does not claim RendererHasVtxOffset, so ImGui keeps
      // every list within its index range, and ES 3.0 has no base-vertex draws.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                     reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)));
    }
  }
  glBindVertexArray(0);
}

void ImGuiGlRenderer::release() {
  if (fontTexture_) glDeleteTextures(1, &fontTexture_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ebo_) glDeleteBuffers(1, &ebo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  program_.release();
  forget();
}

void ImGuiGlRenderer::forget() {
  program_.forget();
  fontTexture_ = vbo_ = ebo_ = vao_ = 0;
}

}  // namespace ws
