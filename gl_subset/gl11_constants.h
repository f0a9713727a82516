// The GL 1.1 enumerants this subset understands that GLES 3 does not name.
// The library's own sources include only <GLES3/gl3.h> (its typedefs and
// shared values); the scene code sees the real <GL/gl.h>.
#pragma once
#ifndef GL_GLES_PROTOTYPES
// gl3.h reads this macro, and at 0 it declares no gl* prototypes, so the library's own definitions
// of those names meet no conflicting declaration. It must precede the include; a value the build
// set earlier is kept.
#define GL_GLES_PROTOTYPES 0  // the subset defines gl* names itself
#endif
#include <GLES3/gl3.h>

// GLES has no doubles; GL 1.1 passes a few.
typedef double GLdouble;

namespace gl_subset {

// Primitives beyond GLES's.
constexpr GLenum kQuads = 0x0007;
// These values continue GL's primitive numbering after GL_TRIANGLE_FAN (0x0006).
constexpr GLenum kQuadStrip = 0x0008;
constexpr GLenum kPolygon = 0x0009;

// Capabilities the subset keeps itself.
constexpr GLenum kLighting = 0x0B50;
// Light i is kLight0 + i, so the fourth light is 0x4003.
constexpr GLenum kLight0 = 0x4000;
constexpr GLenum kColorMaterial = 0x0B57;
constexpr GLenum kFog = 0x0B60;
constexpr GLenum kTexture2D = 0x0DE1;
constexpr GLenum kTextureGenS = 0x0C60;
constexpr GLenum kTextureGenT = 0x0C61;
constexpr GLenum kNormalize = 0x0BA1;
constexpr GLenum kLineSmooth = 0x0B20;
constexpr GLenum kAlphaTest = 0x0BC0;

// Client arrays.
constexpr GLenum kVertexArray = 0x8074;
constexpr GLenum kNormalArray = 0x8075;
constexpr GLenum kColorArray = 0x8076;
constexpr GLenum kTextureCoordArray = 0x8078;

// Matrices.
constexpr GLenum kModelview = 0x1700;
constexpr GLenum kProjection = 0x1701;
// The mode passed to glMatrixMode. kTextureMatrix below is a different name, used to query that
// matrix.
constexpr GLenum kTextureMatrixMode = 0x1702;
constexpr GLenum kMatrixMode = 0x0BA0;
constexpr GLenum kModelviewMatrix = 0x0BA6;
constexpr GLenum kProjectionMatrix = 0x0BA7;
constexpr GLenum kTextureMatrix = 0x0BA8;
constexpr GLenum kModelviewStackDepth = 0x0BA3;
constexpr GLenum kProjectionStackDepth = 0x0BA4;
constexpr GLenum kTextureStackDepth = 0x0BA5;

// Lights and materials.
constexpr GLenum kAmbient = 0x1200;
constexpr GLenum kDiffuse = 0x1201;
constexpr GLenum kSpecular = 0x1202;
constexpr GLenum kPosition = 0x1203;
constexpr GLenum kSpotDirection = 0x1204;
constexpr GLenum kSpotExponent = 0x1205;
constexpr GLenum kSpotCutoff = 0x1206;
constexpr GLenum kConstantAttenuation = 0x1207;
constexpr GLenum kLinearAttenuation = 0x1208;
constexpr GLenum kQuadraticAttenuation = 0x1209;
constexpr GLenum kEmission = 0x1600;
constexpr GLenum kShininess = 0x1601;
// Sets the ambient and diffuse material colours in one call.
constexpr GLenum kAmbientAndDiffuse = 0x1602;
constexpr GLenum kLightModelLocalViewer = 0x0B51;
constexpr GLenum kLightModelTwoSide = 0x0B52;
constexpr GLenum kLightModelAmbient = 0x0B53;
constexpr GLenum kShadeModel = 0x0B54;
constexpr GLenum kFlat = 0x1D00;
constexpr GLenum kSmooth = 0x1D01;

// Fog.
constexpr GLenum kFogDensity = 0x0B62;
constexpr GLenum kFogStart = 0x0B63;
constexpr GLenum kFogEnd = 0x0B64;
constexpr GLenum kFogMode = 0x0B65;
constexpr GLenum kFogColor = 0x0B66;
// CurrentShaderKey maps kExp to fog value 2 and treats kExp2, or any other non-linear mode, as 3.
// GL_LINEAR itself comes from gl3.h.
constexpr GLenum kExp = 0x0800;
constexpr GLenum kExp2 = 0x0801;

// Texture generation and environment.
constexpr GLenum kS = 0x2000;
constexpr GLenum kT = 0x2001;
constexpr GLenum kTextureGenMode = 0x2500;
constexpr GLenum kSphereMap = 0x2402;
constexpr GLenum kTextureEnvMode = 0x2200;
constexpr GLenum kTextureEnv = 0x2300;
constexpr GLenum kModulate = 0x2100;
constexpr GLenum kDecal = 0x2101;
// Only replace gets its own key bit. For every other environment mode, the shader multiplies the
// texel into the colour.
constexpr GLenum kReplace = 0x1E01;

// Polygons and lines.
constexpr GLenum kPolygonMode = 0x0B40;
constexpr GLenum kPoint = 0x1B00;
constexpr GLenum kLine = 0x1B01;
constexpr GLenum kFill = 0x1B02;

// Queries GLES lacks.
constexpr GLenum kCurrentColor = 0x0B00;
constexpr GLenum kCurrentNormal = 0x0B02;
constexpr GLenum kCurrentTextureCoords = 0x0B03;
constexpr GLenum kListIndex = 0x0B33;
constexpr GLenum kListMode = 0x0B30;
constexpr GLenum kAttribStackDepth = 0x0BB0;
constexpr GLenum kClientAttribStackDepth = 0x0BB1;
constexpr GLenum kPerspectiveCorrectionHint = 0x0C50;
constexpr GLenum kFogHint = 0x0C54;
constexpr GLenum kLineSmoothHint = 0x0C52;

// Display lists.
constexpr GLenum kCompile = 0x1300;
constexpr GLenum kCompileAndExecute = 0x1301;

// Attribute groups (glPushAttrib / glPushClientAttrib).
constexpr GLbitfield kCurrentBit = 0x00000001;
constexpr GLbitfield kLineBit = 0x00000004;
constexpr GLbitfield kPolygonBit = 0x00000008;
constexpr GLbitfield kLightingBit = 0x00000040;
constexpr GLbitfield kFogBit = 0x00000080;
constexpr GLbitfield kDepthBufferBit = 0x00000100;
constexpr GLbitfield kViewportBit = 0x00000800;
constexpr GLbitfield kTransformBit = 0x00001000;
constexpr GLbitfield kEnableBit = 0x00002000;
constexpr GLbitfield kColorBufferBit = 0x00004000;
constexpr GLbitfield kHintBit = 0x00008000;
constexpr GLbitfield kScissorBit = 0x00080000;
constexpr GLbitfield kTextureBit = 0x00040000;
// Client attribute bits form their own mask space for glPushClientAttrib, so sharing the value 1
// with kCurrentBit causes no clash.
constexpr GLbitfield kClientPixelStoreBit = 0x00000001;
constexpr GLbitfield kClientVertexArrayBit = 0x00000002;

// Errors GLES lacks.
constexpr GLenum kStackOverflow = 0x0503;
constexpr GLenum kStackUnderflow = 0x0504;

// Internal formats GLES lacks.
constexpr GLenum kRgbLegacy = 3;
// GL 1.1 accepts a component count (3 or 4) as glTexImage2D's internal format, and GLES has no
// such value.
constexpr GLenum kRgbaLegacy = 4;

}  // namespace gl_subset
