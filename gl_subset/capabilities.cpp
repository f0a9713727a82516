// glEnable, glDisable and glIsEnabled. GLES keeps blending, depth test, face
// culling and the scissor test itself; the rest is the subset's own state,
// read when a draw picks its shader.
#include "gl_subset/gl_entry_points.h"

using namespace gl_subset;

namespace {

// The flag for `capability`, or null if the subset does not know it.
bool* CapabilityFlag(GLenum capability) {
  EnableGroup& e = state.server.enable;
  if (capability >= kLight0 && capability < kLight0 + kMaxLights) {
    return &e.light[capability - kLight0];
  }
  switch (capability) {
    case GL_BLEND: return &e.blend;
    case GL_DEPTH_TEST: return &e.depthTest;
    case GL_CULL_FACE: return &e.cullFace;
    case GL_SCISSOR_TEST: return &e.scissorTest;
    case kLighting: return &e.lighting;
    case kColorMaterial: return &e.colorMaterial;
    case kFog: return &e.fog;
    case kNormalize: return &e.normalize;
    case kTexture2D: return &e.texture2D;
    case kTextureGenS: return &e.texGenS;
    case kTextureGenT: return &e.texGenT;
    default: return nullptr;
  }
}

bool PassedToGles(GLenum capability) {
  return capability == GL_BLEND || capability == GL_DEPTH_TEST || capability == GL_CULL_FACE ||
         capability == GL_SCISSOR_TEST;
}

void SetCapability(GLenum capability, bool on) {
  bool* flag = CapabilityFlag(capability);
  if (!flag) {
    SetError(GL_INVALID_ENUM);
    return;
  }
  *flag = on;
  if (PassedToGles(capability)) {
    if (on) {
      gles.enable(capability);
    } else {
      gles.disable(capability);
    }
  }
}

}  // namespace

extern "C" {

void glEnable(GLenum capability) {
  GL_SUBSET_RECORD(glEnable(capability));
  SetCapability(capability, true);
}

void glDisable(GLenum capability) {
  GL_SUBSET_RECORD(glDisable(capability));
  SetCapability(capability, false);
}

GLboolean glIsEnabled(GLenum capability) {
  const ClientState& c = state.client;
  switch (capability) {
    case kVertexArray: return c.vertex.enabled;
    case kNormalArray: return c.normal.enabled;
    case kColorArray: return c.colour.enabled;
    case kTextureCoordArray: return c.texCoord.enabled;
    default: break;
  }
  const bool* flag = CapabilityFlag(capability);
  if (!flag) {
    SetError(GL_INVALID_ENUM);
    return GL_FALSE;
  }
  return *flag ? GL_TRUE : GL_FALSE;
}

}  // extern "C"
