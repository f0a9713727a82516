// Everything the subset remembers between calls: the GL 1.1 server state
// (grouped as glPushAttrib groups it), matrix stacks, client arrays, pixel
// store, texture objects, display lists and the primitive being assembled.
#pragma once
#include <array>
#include <functional>
#include <unordered_map>
#include <vector>

#include "gl_subset/gl11_constants.h"

namespace gl_subset {

constexpr int kMaxLights = 8;
constexpr size_t kMatrixStackDepth = 32;
constexpr size_t kMaxAttribDepth = 16;

using Vec4 = std::array<float, 4>;
// Column-major, as GL stores it.
using Matrix = std::array<float, 16>;

struct Light {
  Vec4 ambient{0, 0, 0, 1};
  Vec4 diffuse{0, 0, 0, 1};
  Vec4 specular{0, 0, 0, 1};
  Vec4 position{0, 0, 1, 0};  // eye coordinates, transformed when set
  Vec4 spotDirection{0, 0, -1, 0};
  float spotExponent = 0;
  float spotCutoff = 180;
  float attenuation[3] = {1, 0, 0};
};

struct Material {
  Vec4 ambient{0.2f, 0.2f, 0.2f, 1};
  Vec4 diffuse{0.8f, 0.8f, 0.8f, 1};
  Vec4 specular{0, 0, 0, 1};
  Vec4 emission{0, 0, 0, 1};
  float shininess = 0;
};

struct CurrentGroup {
  Vec4 colour{1, 1, 1, 1};
  float normal[3] = {0, 0, 1};
  Vec4 texCoord{0, 0, 0, 1};
};

struct EnableGroup {
  bool blend = false, depthTest = false, cullFace = false, scissorTest = false;
  bool lighting = false, colorMaterial = false, fog = false, normalize = false;
  bool texture2D = false, texGenS = false, texGenT = false;
  bool light[kMaxLights] = {};
};

struct LightingGroup {
  Light lights[kMaxLights];
  Material material[2];  // front, back
  Vec4 modelAmbient{0.2f, 0.2f, 0.2f, 1};
  bool twoSide = false;
  bool localViewer = false;
  GLenum shadeModel = kSmooth;
};

struct FogGroup {
  GLenum mode = kExp;
  Vec4 colour{0, 0, 0, 0};
  float density = 1, start = 0, end = 1;
};

struct ColourBufferGroup {
  GLenum blendSource = GL_ONE, blendDestination = GL_ZERO;
  Vec4 clearColour{0, 0, 0, 0};
  bool colourMask[4] = {true, true, true, true};
};

struct DepthGroup {
  GLenum func = GL_LESS;
  bool mask = true;
  float clear = 1;
};

struct PolygonGroup {
  GLenum frontMode = kFill, backMode = kFill;
  GLenum cullFace = GL_BACK, frontFace = GL_CCW;
};

struct TextureGroup {
  GLuint bound = 0;
  GLenum genModeS = 0x2401, genModeT = 0x2401;  // GL_EYE_LINEAR
  GLenum envMode = kModulate;
};

struct HintGroup {
  GLenum perspective = GL_DONT_CARE, fog = GL_DONT_CARE, lineSmooth = GL_DONT_CARE;
};

struct ServerState {
  CurrentGroup current;
  EnableGroup enable;
  LightingGroup lighting;
  FogGroup fog;
  ColourBufferGroup colourBuffer;
  DepthGroup depth;
  PolygonGroup polygon;
  TextureGroup texture;
  HintGroup hint;
  float lineWidth = 1;
  GLint viewport[4] = {0, 0, 0, 0};
  GLint scissor[4] = {0, 0, 0, 0};
  GLenum matrixMode = kModelview;
};

struct ClientArray {
  bool enabled = false;
  GLint size = 4;
  GLenum type = GL_FLOAT;
  GLsizei stride = 0;
  const void* pointer = nullptr;
};

struct ClientState {
  GLint unpackAlignment = 4, unpackRowLength = 0, unpackSkipRows = 0, unpackSkipPixels = 0;
  GLint packAlignment = 4;
  ClientArray vertex, normal, colour, texCoord;
};

// One vertex as the draw path uploads it.
struct Vertex {
  float position[4];
  float colour[4];
  float normal[3];
  float texCoord[4];
  float lineOffset[2];  // wide lines: offset in normalised device units
};

struct TextureObject {
  bool hasImage = false;
  GLenum minFilter = GL_NEAREST_MIPMAP_LINEAR;
};

using ListCommand = std::function<void()>;

struct SubsetState {
  ServerState server;
  ClientState client;
  std::vector<std::pair<GLbitfield, ServerState>> attribStack;
  std::vector<std::pair<GLbitfield, ClientState>> clientAttribStack;
  std::vector<Matrix> modelview, projection, texture;  // stacks, top at back()
  std::unordered_map<GLuint, TextureObject> textures;
  std::unordered_map<GLuint, std::vector<ListCommand>> lists;
  GLuint nextListName = 1;
  GLuint compilingList = 0;  // 0: not compiling
  GLenum compileMode = kCompile;
  std::vector<ListCommand> compiling;
  bool insideBeginEnd = false;
  GLenum primitive = GL_TRIANGLES;
  std::vector<Vertex> primitiveVertices;
  GLenum error = GL_NO_ERROR;
};

extern SubsetState state;

// Records the first error since the last glGetError, as GL does.
void SetError(GLenum error);

// The matrix stack glMatrixMode selects.
std::vector<Matrix>& CurrentMatrixStack();

// Sends the state GLES keeps itself (blend, depth, cull, scissor, viewport,
// clear values, masks) again, after a pop or at start.
void ApplyPassThroughState();

// While a list is compiled: keeps `command` in it, and says whether the call
// must also run now (GL_COMPILE_AND_EXECUTE or not compiling).
bool RecordInList(ListCommand command);

}  // namespace gl_subset
