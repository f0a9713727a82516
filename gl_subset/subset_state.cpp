// The subset's state, its start and stop; see subset_state.h and gl_subset.h.
#include "gl_subset/subset_state.h"

#include "gl_subset/draw_primitives.h"
#include "gl_subset/gles_functions.h"
#include "gl_subset/matrix_math.h"

namespace gl_subset {

// The one state object that every entry point reads and writes; StartGlSubset and StopGlSubset
// both reset it to a fresh SubsetState.
SubsetState state;

// Only the first error is kept: any later error is dropped until state.error is set back to
// GL_NO_ERROR.
void SetError(GLenum error) {
  if (state.error == GL_NO_ERROR) state.error = error;
}

// Any matrix mode other than projection or texture selects the modelview stack.
std::vector<Matrix>& CurrentMatrixStack() {
  switch (state.server.matrixMode) {
    case kProjection: return state.projection;
    case kTextureMatrixMode: return state.texture;
    default: return state.modelview;
  }
}

namespace {
void Toggle(GLenum capability, bool on) {
  if (on) {
    gles.enable(capability);
  } else {
    gles.disable(capability);
  }
}
}  // namespace

// Copies state.server into GLES field by field. The texture binding is sent last, so GLES ends
// with the same bound name that state.server.texture.bound holds.
void ApplyPassThroughState() {
  const ServerState& s = state.server;
  Toggle(GL_BLEND, s.enable.blend);
  Toggle(GL_DEPTH_TEST, s.enable.depthTest);
  Toggle(GL_CULL_FACE, s.enable.cullFace);
  Toggle(GL_SCISSOR_TEST, s.enable.scissorTest);
  gles.blendFunc(s.colourBuffer.blendSource, s.colourBuffer.blendDestination);
  gles.clearColor(s.colourBuffer.clearColour[0], s.colourBuffer.clearColour[1],
                  s.colourBuffer.clearColour[2], s.colourBuffer.clearColour[3]);
  gles.colorMask(s.colourBuffer.colourMask[0], s.colourBuffer.colourMask[1],
                 s.colourBuffer.colourMask[2], s.colourBuffer.colourMask[3]);
  gles.depthFunc(s.depth.func);
  gles.depthMask(s.depth.mask);
  gles.clearDepthf(s.depth.clear);
  gles.cullFace(s.polygon.cullFace);
  gles.frontFace(s.polygon.frontFace);
  gles.viewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
  gles.scissor(s.scissor[0], s.scissor[1], s.scissor[2], s.scissor[3]);
  gles.bindTexture(GL_TEXTURE_2D, s.texture.bound);
}

// Appends the command to state.compiling whatever the compile state. It returns true only for
// kCompileAndExecute, so under kCompile the caller records the call and returns without running
// it.
bool RecordInList(ListCommand command) {
  state.compiling.push_back(std::move(command));
  return state.compileMode == kCompileAndExecute;
}

// If loading the GLES functions fails, state is left untouched and false is returned.
bool StartGlSubset(GlesProcLoader loader, std::string* error) {
  if (!LoadGlesFunctions(loader, error)) return false;
  state = SubsetState{};
  // Each stack starts with one identity entry, so top-of-stack reads through back() always find an
  // element.
  state.modelview = {IdentityMatrix()};
  state.projection = {IdentityMatrix()};
  state.texture = {IdentityMatrix()};
  // GL 1.1 gives light 0 a white diffuse and specular colour, while every other light keeps the
  // (0, 0, 0, 1) default.
  state.server.lighting.lights[0].diffuse = {1, 1, 1, 1};
  state.server.lighting.lights[0].specular = {1, 1, 1, 1};
  // GL 1.1 starts with the viewport and scissor box at the drawable's size;
  // GLES has set them so already.
  gles.getIntegerv(GL_VIEWPORT, state.server.viewport);
  gles.getIntegerv(GL_SCISSOR_BOX, state.server.scissor);
  // Runs after the viewport and scissor reads, so the values it sends back to GLES are the ones
  // GLES already had.
  ApplyPassThroughState();
  return StartDrawing(error);
}

// Drawing stops before the state reset, so StopDrawing still sees the live state.
void StopGlSubset() {
  StopDrawing();
  state = SubsetState{};
}

}  // namespace gl_subset
