// glPushAttrib/glPopAttrib and their client twins: a pop puts back only the
// groups its push named, then GLES is handed its share of the state again.
#include "gl_subset/gl_entry_points.h"

using namespace gl_subset;

namespace {

// Copies back only the groups whose bits are in `mask`. Each group also restores the enable flags
// that belong to it, so popping kLightingBit alone still restores `lighting`, `colorMaterial` and
// every light switch.
void RestoreGroups(GLbitfield mask, const ServerState& saved) {
  ServerState& s = state.server;
  EnableGroup& e = s.enable;
  const EnableGroup& was = saved.enable;
  if (mask & kCurrentBit) s.current = saved.current;
  // kEnableBit restores every flag at once. Later groups copy the same saved values again, so the
  // order of these tests does not change the result.
  if (mask & kEnableBit) e = was;
  if (mask & kLightingBit) {
    s.lighting = saved.lighting;
    e.lighting = was.lighting;
    e.colorMaterial = was.colorMaterial;
    for (int i = 0; i < kMaxLights; ++i) e.light[i] = was.light[i];
  }
  if (mask & kFogBit) {
    s.fog = saved.fog;
    e.fog = was.fog;
  }
  if (mask & kColorBufferBit) {
    s.colourBuffer = saved.colourBuffer;
    e.blend = was.blend;
  }
  if (mask & kDepthBufferBit) {
    s.depth = saved.depth;
    e.depthTest = was.depthTest;
  }
  if (mask & kPolygonBit) {
    s.polygon = saved.polygon;
    e.cullFace = was.cullFace;
  }
  if (mask & kLineBit) s.lineWidth = saved.lineWidth;
  if (mask & kTextureBit) {
    s.texture = saved.texture;
    e.texture2D = was.texture2D;
    e.texGenS = was.texGenS;
    e.texGenT = was.texGenT;
  }
  if (mask & kHintBit) s.hint = saved.hint;
  if (mask & kViewportBit) {
    for (int i = 0; i < 4; ++i) s.viewport[i] = saved.viewport[i];
  }
  if (mask & kScissorBit) {
    for (int i = 0; i < 4; ++i) s.scissor[i] = saved.scissor[i];
    e.scissorTest = was.scissorTest;
  }
  if (mask & kTransformBit) {
    s.matrixMode = saved.matrixMode;
    e.normalize = was.normalize;
  }
}

}  // namespace

extern "C" {

void glPushAttrib(GLbitfield mask) {
  GL_SUBSET_RECORD(glPushAttrib(mask));
  // A full stack sets the error and saves nothing, so the matching pop then restores the entry
  // below.
  if (state.attribStack.size() >= kMaxAttribDepth) {
    SetError(kStackOverflow);
    return;
  }
  // The whole server state is saved with the mask. Only the groups the mask names come back on
  // pop, and mask 0 pops with no change.
  state.attribStack.push_back({mask, state.server});
}

void glPopAttrib() {
  GL_SUBSET_RECORD(glPopAttrib());
  if (state.attribStack.empty()) {
    SetError(kStackUnderflow);
    return;
  }
  // `const auto` copies the top entry before `pop_back` destroys it.
  const auto [mask, saved] = state.attribStack.back();
  state.attribStack.pop_back();
  RestoreGroups(mask, saved);
  // Runs after the groups are copied, so GLES is given the restored values.
  ApplyPassThroughState();
}

void glPushClientAttrib(GLbitfield mask) {
  // Client and server stacks are separate but share the same depth limit.
  if (state.clientAttribStack.size() >= kMaxAttribDepth) {
    SetError(kStackOverflow);
    return;
  }
  state.clientAttribStack.push_back({mask, state.client});
}

void glPopClientAttrib() {
  if (state.clientAttribStack.empty()) {
    SetError(kStackUnderflow);
    return;
  }
  // Copied before `pop_back`, as in glPopAttrib.
  const auto [mask, saved] = state.clientAttribStack.back();
  state.clientAttribStack.pop_back();
  ClientState& c = state.client;
  // Groups not named in the saved mask keep their current values.
  if (mask & kClientPixelStoreBit) {
    c.unpackAlignment = saved.unpackAlignment;
    c.unpackRowLength = saved.unpackRowLength;
    c.unpackSkipRows = saved.unpackSkipRows;
    c.unpackSkipPixels = saved.unpackSkipPixels;
    c.packAlignment = saved.packAlignment;
  }
  if (mask & kClientVertexArrayBit) {
    c.vertex = saved.vertex;
    c.normal = saved.normal;
    c.colour = saved.colour;
    c.texCoord = saved.texCoord;
  }
}

}  // extern "C"
