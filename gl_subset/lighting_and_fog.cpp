// Lights, materials, the light model, fog, texture coordinate generation and
// the texture environment: kept for the shaders, which read them at the next
// draw. Light positions are taken into eye space when set, as GL 1.1 does.
#include "gl_subset/gl_entry_points.h"
#include "gl_subset/matrix_math.h"

using namespace gl_subset;

namespace {

void SetLight(GLenum lightName, GLenum parameter, const Vec4& value) {
  if (lightName < kLight0 || lightName >= kLight0 + kMaxLights) {
    SetError(GL_INVALID_ENUM);
    return;
  }
  Light& light = state.server.lighting.lights[lightName - kLight0];
  const Matrix& modelview = state.modelview.back();
  switch (parameter) {
    case kAmbient: light.ambient = value; break;
    case kDiffuse: light.diffuse = value; break;
    case kSpecular: light.specular = value; break;
    case kPosition: light.position = Transform(modelview, value); break;
    case kSpotDirection:
      light.spotDirection = Transform(modelview, {value[0], value[1], value[2], 0});
      break;
    case kSpotExponent: light.spotExponent = value[0]; break;
    case kSpotCutoff: light.spotCutoff = value[0]; break;
    case kConstantAttenuation: light.attenuation[0] = value[0]; break;
    case kLinearAttenuation: light.attenuation[1] = value[0]; break;
    case kQuadraticAttenuation: light.attenuation[2] = value[0]; break;
    default: SetError(GL_INVALID_ENUM);
  }
}

int ParameterCount(GLenum parameter) {
  switch (parameter) {
    case kAmbient:
    case kDiffuse:
    case kSpecular:
    case kPosition:
    case kEmission:
    case kAmbientAndDiffuse:
    case kLightModelAmbient:
    case kFogColor: return 4;
    case kSpotDirection: return 3;
    default: return 1;
  }
}

Vec4 Copy(GLenum parameter, const GLfloat* values) {
  Vec4 v{0, 0, 0, 0};
  for (int i = 0; i < ParameterCount(parameter); ++i) v[i] = values[i];
  return v;
}

void SetMaterial(GLenum face, GLenum parameter, const Vec4& value) {
  if (face != GL_FRONT && face != GL_BACK && face != GL_FRONT_AND_BACK) {
    SetError(GL_INVALID_ENUM);
    return;
  }
  for (int side = 0; side < 2; ++side) {
    if ((side == 0 && face == GL_BACK) || (side == 1 && face == GL_FRONT)) continue;
    Material& m = state.server.lighting.material[side];
    switch (parameter) {
      case kAmbient: m.ambient = value; break;
      case kDiffuse: m.diffuse = value; break;
      case kSpecular: m.specular = value; break;
      case kEmission: m.emission = value; break;
      case kShininess: m.shininess = value[0]; break;
      case kAmbientAndDiffuse: m.ambient = m.diffuse = value; break;
      default: SetError(GL_INVALID_ENUM); return;
    }
  }
}

void SetLightModel(GLenum parameter, const Vec4& value) {
  LightingGroup& l = state.server.lighting;
  switch (parameter) {
    case kLightModelAmbient: l.modelAmbient = value; break;
    case kLightModelTwoSide: l.twoSide = value[0] != 0; break;
    case kLightModelLocalViewer: l.localViewer = value[0] != 0; break;
    default: SetError(GL_INVALID_ENUM);
  }
}

void SetFog(GLenum parameter, const Vec4& value) {
  FogGroup& f = state.server.fog;
  switch (parameter) {
    case kFogMode: {
      const GLenum mode = static_cast<GLenum>(value[0]);
      if (mode != GL_LINEAR && mode != kExp && mode != kExp2) {
        SetError(GL_INVALID_ENUM);
        return;
      }
      f.mode = mode;
      break;
    }
    case kFogDensity: f.density = value[0]; break;
    case kFogStart: f.start = value[0]; break;
    case kFogEnd: f.end = value[0]; break;
    case kFogColor:
      for (int i = 0; i < 4; ++i) f.colour[i] = value[i] < 0 ? 0 : value[i] > 1 ? 1 : value[i];
      break;
    default: SetError(GL_INVALID_ENUM);
  }
}

}  // namespace

extern "C" {

void glLightfv(GLenum light, GLenum parameter, const GLfloat* values) {
  const Vec4 value = Copy(parameter, values);
  GL_SUBSET_RECORD(glLightfv(light, parameter, value.data()));
  SetLight(light, parameter, value);
}

void glLightf(GLenum light, GLenum parameter, GLfloat value) {
  glLightfv(light, parameter, Vec4{value, 0, 0, 0}.data());
}

void glLightModelfv(GLenum parameter, const GLfloat* values) {
  const Vec4 value = Copy(parameter, values);
  GL_SUBSET_RECORD(glLightModelfv(parameter, value.data()));
  SetLightModel(parameter, value);
}

void glLightModelf(GLenum parameter, GLfloat value) {
  glLightModelfv(parameter, Vec4{value, 0, 0, 0}.data());
}

void glLightModeli(GLenum parameter, GLint value) {
  glLightModelf(parameter, static_cast<float>(value));
}

void glMaterialfv(GLenum face, GLenum parameter, const GLfloat* values) {
  const Vec4 value = Copy(parameter, values);
  GL_SUBSET_RECORD(glMaterialfv(face, parameter, value.data()));
  SetMaterial(face, parameter, value);
}

void glMaterialf(GLenum face, GLenum parameter, GLfloat value) {
  glMaterialfv(face, parameter, Vec4{value, 0, 0, 0}.data());
}

void glFogfv(GLenum parameter, const GLfloat* values) {
  const Vec4 value = Copy(parameter, values);
  GL_SUBSET_RECORD(glFogfv(parameter, value.data()));
  SetFog(parameter, value);
}

void glFogf(GLenum parameter, GLfloat value) { glFogfv(parameter, Vec4{value, 0, 0, 0}.data()); }

void glFogi(GLenum parameter, GLint value) { glFogf(parameter, static_cast<float>(value)); }

void glTexGeni(GLenum coordinate, GLenum parameter, GLint value) {
  GL_SUBSET_RECORD(glTexGeni(coordinate, parameter, value));
  if (parameter != kTextureGenMode) {
    SetError(GL_INVALID_ENUM);
    return;
  }
  // Only sphere maps are drawn; other modes are remembered and leave the
  // coordinate as given.
  TextureGroup& t = state.server.texture;
  if (coordinate == kS) {
    t.genModeS = static_cast<GLenum>(value);
  } else if (coordinate == kT) {
    t.genModeT = static_cast<GLenum>(value);
  } else {
    SetError(GL_INVALID_ENUM);
  }
}

void glTexGenf(GLenum coordinate, GLenum parameter, GLfloat value) {
  glTexGeni(coordinate, parameter, static_cast<GLint>(value));
}

void glTexEnvi(GLenum target, GLenum parameter, GLint value) {
  GL_SUBSET_RECORD(glTexEnvi(target, parameter, value));
  if (target != kTextureEnv || parameter != kTextureEnvMode ||
      (value != static_cast<GLint>(kModulate) && value != static_cast<GLint>(kReplace))) {
    SetError(GL_INVALID_ENUM);
    return;
  }
  state.server.texture.envMode = static_cast<GLenum>(value);
}

void glTexEnvf(GLenum target, GLenum parameter, GLfloat value) {
  glTexEnvi(target, parameter, static_cast<GLint>(value));
}

}  // extern "C"
