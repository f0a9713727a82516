// glGet*, glGetError and glGetString: answered from the subset's own state
// as GL 1.1 would, and from GLES for the driver's limits.
#include <cmath>

#include "gl_subset/gl_entry_points.h"

using namespace gl_subset;

namespace {

constexpr GLenum kMaxLightsQuery = 0x0D31;
constexpr GLenum kMaxModelviewStackDepth = 0x0D36;
constexpr GLenum kMaxProjectionStackDepth = 0x0D38;
constexpr GLenum kMaxTextureStackDepth = 0x0D39;
constexpr GLenum kMaxAttribStackDepth = 0x0D35;
constexpr GLenum kTextureBinding2D = 0x8069;
constexpr GLenum kBlendSrc = 0x0BE1;
constexpr GLenum kBlendDst = 0x0BE0;

const Matrix* MatrixQuery(GLenum name) {
  switch (name) {
    case kModelviewMatrix: return &state.modelview.back();
    case kProjectionMatrix: return &state.projection.back();
    case kTextureMatrix: return &state.texture.back();
    default: return nullptr;
  }
}

// Writes the answer as floats; false when the subset does not know `name`.
bool Answer(GLenum name, std::vector<float>* out) {
  const ServerState& s = state.server;
  auto put = [out](std::initializer_list<float> values) { out->assign(values); };
  if (const Matrix* m = MatrixQuery(name)) {
    out->assign(m->begin(), m->end());
    return true;
  }
  switch (name) {
    case kMatrixMode: put({static_cast<float>(s.matrixMode)}); return true;
    case kModelviewStackDepth: put({static_cast<float>(state.modelview.size())}); return true;
    case kProjectionStackDepth: put({static_cast<float>(state.projection.size())}); return true;
    case kTextureStackDepth: put({static_cast<float>(state.texture.size())}); return true;
    case kAttribStackDepth: put({static_cast<float>(state.attribStack.size())}); return true;
    case kClientAttribStackDepth:
      put({static_cast<float>(state.clientAttribStack.size())});
      return true;
    case kMaxModelviewStackDepth:
    case kMaxProjectionStackDepth:
    case kMaxTextureStackDepth: put({static_cast<float>(kMatrixStackDepth)}); return true;
    case kMaxAttribStackDepth: put({static_cast<float>(kMaxAttribDepth)}); return true;
    case kMaxLightsQuery: put({static_cast<float>(kMaxLights)}); return true;
    case GL_VIEWPORT: out->assign(s.viewport, s.viewport + 4); return true;
    case GL_SCISSOR_BOX: out->assign(s.scissor, s.scissor + 4); return true;
    case kCurrentColor: out->assign(s.current.colour.begin(), s.current.colour.end()); return true;
    case kCurrentNormal: out->assign(s.current.normal, s.current.normal + 3); return true;
    case kCurrentTextureCoords:
      out->assign(s.current.texCoord.begin(), s.current.texCoord.end());
      return true;
    case GL_COLOR_CLEAR_VALUE:
      out->assign(s.colourBuffer.clearColour.begin(), s.colourBuffer.clearColour.end());
      return true;
    case GL_DEPTH_CLEAR_VALUE: put({s.depth.clear}); return true;
    case GL_DEPTH_FUNC: put({static_cast<float>(s.depth.func)}); return true;
    case GL_DEPTH_WRITEMASK: put({s.depth.mask ? 1.0f : 0.0f}); return true;
    case kBlendSrc: put({static_cast<float>(s.colourBuffer.blendSource)}); return true;
    case kBlendDst: put({static_cast<float>(s.colourBuffer.blendDestination)}); return true;
    case GL_LINE_WIDTH: put({s.lineWidth}); return true;
    case kPolygonMode:
      put({static_cast<float>(s.polygon.frontMode), static_cast<float>(s.polygon.backMode)});
      return true;
    case GL_CULL_FACE_MODE: put({static_cast<float>(s.polygon.cullFace)}); return true;
    case GL_FRONT_FACE: put({static_cast<float>(s.polygon.frontFace)}); return true;
    case kShadeModel: put({static_cast<float>(s.lighting.shadeModel)}); return true;
    case kFogMode: put({static_cast<float>(s.fog.mode)}); return true;
    case kFogStart: put({s.fog.start}); return true;
    case kFogEnd: put({s.fog.end}); return true;
    case kFogDensity: put({s.fog.density}); return true;
    case kFogColor: out->assign(s.fog.colour.begin(), s.fog.colour.end()); return true;
    case kLightModelAmbient:
      out->assign(s.lighting.modelAmbient.begin(), s.lighting.modelAmbient.end());
      return true;
    case kLightModelTwoSide: put({s.lighting.twoSide ? 1.0f : 0.0f}); return true;
    case kLightModelLocalViewer: put({s.lighting.localViewer ? 1.0f : 0.0f}); return true;
    case kTextureBinding2D: put({static_cast<float>(s.texture.bound)}); return true;
    case kListIndex: put({static_cast<float>(state.compilingList)}); return true;
    case kListMode:
      put({state.compilingList ? static_cast<float>(state.compileMode) : 0.0f});
      return true;
    case kPerspectiveCorrectionHint: put({static_cast<float>(s.hint.perspective)}); return true;
    case kFogHint: put({static_cast<float>(s.hint.fog)}); return true;
    case GL_UNPACK_ALIGNMENT: put({static_cast<float>(state.client.unpackAlignment)}); return true;
    case GL_PACK_ALIGNMENT: put({static_cast<float>(state.client.packAlignment)}); return true;
    case GL_UNPACK_ROW_LENGTH: put({static_cast<float>(state.client.unpackRowLength)}); return true;
    case GL_UNPACK_SKIP_ROWS: put({static_cast<float>(state.client.unpackSkipRows)}); return true;
    case GL_UNPACK_SKIP_PIXELS:
      put({static_cast<float>(state.client.unpackSkipPixels)});
      return true;
    default: return false;
  }
}

// The driver's limits, which GLES knows.
bool AskGles(GLenum name, GLint* values) {
  switch (name) {
    case GL_MAX_TEXTURE_SIZE:
    case GL_MAX_VIEWPORT_DIMS:
    case GL_RED_BITS:
    case GL_GREEN_BITS:
    case GL_BLUE_BITS:
    case GL_ALPHA_BITS:
    case GL_DEPTH_BITS:
    case GL_STENCIL_BITS: gles.getIntegerv(name, values); return true;
    default: return false;
  }
}

}  // namespace

extern "C" {

void glGetFloatv(GLenum name, GLfloat* values) {
  std::vector<float> answer;
  if (Answer(name, &answer)) {
    for (size_t i = 0; i < answer.size(); ++i) values[i] = answer[i];
    return;
  }
  GLint limits[4] = {};
  if (AskGles(name, limits)) {
    const int count = name == GL_MAX_VIEWPORT_DIMS ? 2 : 1;
    for (int i = 0; i < count; ++i) values[i] = static_cast<float>(limits[i]);
    return;
  }
  SetError(GL_INVALID_ENUM);
}

void glGetIntegerv(GLenum name, GLint* values) {
  if (AskGles(name, values)) return;
  std::vector<float> answer;
  if (!Answer(name, &answer)) {
    SetError(GL_INVALID_ENUM);
    return;
  }
  for (size_t i = 0; i < answer.size(); ++i) {
    values[i] = static_cast<GLint>(std::lround(answer[i]));
  }
}

void glGetBooleanv(GLenum name, GLboolean* values) {
  std::vector<float> answer;
  if (!Answer(name, &answer)) {
    SetError(GL_INVALID_ENUM);
    return;
  }
  for (size_t i = 0; i < answer.size(); ++i) values[i] = answer[i] != 0 ? GL_TRUE : GL_FALSE;
}

GLenum glGetError() {
  if (state.error != GL_NO_ERROR) {
    const GLenum error = state.error;
    state.error = GL_NO_ERROR;
    return error;
  }
  return gles.getError();
}

const GLubyte* glGetString(GLenum name) {
  if (name == GL_VERSION) return reinterpret_cast<const GLubyte*>("1.1 Tessaline GL subset");
  if (name == GL_EXTENSIONS) return reinterpret_cast<const GLubyte*>("");
  return gles.getString(name);
}

}  // extern "C"
