// Shader generation from the fixed-function state; see fixed_function_shaders.h.
#include "gl_subset/fixed_function_shaders.h"

#include <map>

#include "gl_subset/gles_functions.h"

namespace gl_subset {
namespace {

// Packs every state choice that changes the generated source into one number, so two states with
// the same key share one program. Bits 0 to 8 are flags, bits 9 and 10 hold the fog mode, and bits
// from 16 up hold one bit per light. For example, lighting with lights 0 and 2 and linear fog
// gives 0x1 | (1 << 9) | (1 << 16) | (1 << 18) = 0x50201.
enum KeyBit : uint32_t {
  kKeyLighting = 1u << 0,
  kKeyTwoSide = 1u << 1,
  kKeyLocalViewer = 1u << 2,
  kKeyColourMaterial = 1u << 3,
  kKeyTexture = 1u << 4,
  kKeySphereS = 1u << 5,
  kKeySphereT = 1u << 6,
  kKeyNormalize = 1u << 7,
  kKeyReplace = 1u << 8,
  // The fog value runs from 0 to 3. The flags end at bit 8, so bits 9 and 10 are free for it and
  // bits 11 to 15 stay unused.
  kKeyFogShift = 9,     // 2 bits: none, linear, exp, exp2
  kKeyLightShift = 16,  // 8 bits: lights on
};

// Owns each linked program until DeletePrograms. ProgramFor hands out pointers into this map's
// nodes, which std::map keeps valid across later insertions; clear drops them all.
std::map<uint32_t, FixedFunctionProgram> programs;

// First part of the vertex shader. Shade is left open right after sum is set: LightSum's lines are
// spliced in next, and kVertexMain begins with Shade's return and closing brace. The pieces
// therefore compile only when joined in that order, after Defines.
const char* kVertexHead = R"(
precision highp float;
in vec4 aPosition;
in vec4 aColour;
in vec3 aNormal;
in vec4 aTexCoord;
in vec2 aLineOffset;
uniform mat4 uModelview;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
uniform mat4 uTextureMatrix;
uniform vec4 uLightAmbient[8];
uniform vec4 uLightDiffuse[8];
uniform vec4 uLightSpecular[8];
uniform vec4 uLightPosition[8];
uniform vec4 uLightAttenuation[8];
uniform vec4 uMaterialAmbient[2];
uniform vec4 uMaterialDiffuse[2];
uniform vec4 uMaterialSpecular[2];
uniform vec4 uMaterialEmission[2];
uniform vec4 uMaterialShininess;
uniform vec4 uModelAmbient;
out vec4 vFrontColour;
out vec4 vBackColour;
out vec4 vTexCoord;
out float vFogDistance;

// One light's share at an eye-space point; GL 1.1's equation without spot lights.
vec3 LightShare(int i, vec3 n, vec3 eye, vec3 ambient, vec3 diffuse, vec3 specular,
                float shininess) {
  vec4 p = uLightPosition[i];
  vec3 toLight;
  float attenuation = 1.0;
  if (p.w != 0.0) {
    vec3 d = p.xyz / p.w - eye;
    float distance = length(d);
    toLight = d / distance;
    vec4 k = uLightAttenuation[i];
    attenuation = 1.0 / (k.x + k.y * distance + k.z * distance * distance);
  } else {
    toLight = normalize(p.xyz);
  }
  float nDotL = max(dot(n, toLight), 0.0);
  vec3 share = uLightAmbient[i].rgb * ambient + nDotL * uLightDiffuse[i].rgb * diffuse;
  if (nDotL > 0.0) {
#if LOCAL_VIEWER
    vec3 halfway = normalize(toLight + normalize(-eye));
#else
    vec3 halfway = normalize(toLight + vec3(0.0, 0.0, 1.0));
#endif
    float nDotH = max(dot(n, halfway), 0.0);
    float power = shininess == 0.0 ? 1.0 : pow(nDotH, shininess);
    share += power * uLightSpecular[i].rgb * specular;
  }
  return attenuation * share;
}

vec4 Shade(int side, vec3 n, vec3 eye, vec4 colour) {
#if COLOUR_MATERIAL
  vec4 ambient = colour;
  vec4 diffuse = colour;
#else
  vec4 ambient = uMaterialAmbient[side];
  vec4 diffuse = uMaterialDiffuse[side];
#endif
  vec3 specular = uMaterialSpecular[side].rgb;
  float shininess = side == 0 ? uMaterialShininess.x : uMaterialShininess.y;
  vec3 sum = uMaterialEmission[side].rgb + uModelAmbient.rgb * ambient.rgb;
)";

// aLineOffset is multiplied by w, so after the perspective divide it moves the vertex by a fixed
// amount in normalized device coordinates. Fog uses the eye-space depth, not the radial distance.
// Sphere-map example: normal (0,0,1) seen straight ahead has u = (0,0,-1), which gives r =
// (0,0,1), m = 2·sqrt(4) = 4 and s = 0/4 + 0.5 = 0.5.
const char* kVertexMain = R"(
  return vec4(clamp(sum, 0.0, 1.0), clamp(diffuse.a, 0.0, 1.0));
}

void main() {
  vec4 eye = uModelview * aPosition;
  gl_Position = uProjection * eye;
  gl_Position.xy += aLineOffset * gl_Position.w;
  gl_PointSize = 1.0;
  vec3 normal = uNormalMatrix * aNormal;
#if NORMALIZE
  normal = normalize(normal);
#endif
  vec3 eye3 = eye.xyz / eye.w;
  vec4 colour = clamp(aColour, 0.0, 1.0);
#if LIGHTING
  vFrontColour = Shade(0, normal, eye3, colour);
#if TWO_SIDE
  vBackColour = Shade(1, -normal, eye3, colour);
#else
  vBackColour = vFrontColour;
#endif
#else
  vFrontColour = colour;
  vBackColour = colour;
#endif
  vec4 texCoord = aTexCoord;
#if SPHERE_S || SPHERE_T
  vec3 u = normalize(eye3);
  vec3 r = u - 2.0 * normal * dot(normal, u);
  float m = 2.0 * sqrt(r.x * r.x + r.y * r.y + (r.z + 1.0) * (r.z + 1.0));
#if SPHERE_S
  texCoord.s = r.x / m + 0.5;
#endif
#if SPHERE_T
  texCoord.t = r.y / m + 0.5;
#endif
#endif
  vTexCoord = uTextureMatrix * texCoord;
  vFogDistance = abs(eye.z);
}
)";

// Also joined after Defines. The texture coordinate is divided by q before sampling. Linear fog
// with start 10, end 30 and distance 20 gives f = (30 - 20) / 20 = 0.5, half fog colour. Equal
// start and end give f = 1, no fog, instead of a division by zero. f is clamped to 0..1 before the
// mix.
const char* kFragment = R"(
precision highp float;
in vec4 vFrontColour;
in vec4 vBackColour;
in vec4 vTexCoord;
in float vFogDistance;
uniform sampler2D uTexture;
uniform vec4 uFogColour;
uniform vec4 uFogParameters;  // start, end, density, unused
out vec4 fragmentColour;

void main() {
#if TWO_SIDE
  vec4 colour = gl_FrontFacing ? vFrontColour : vBackColour;
#else
  vec4 colour = vFrontColour;
#endif
#if TEXTURE
  vec4 texel = texture(uTexture, vTexCoord.st / vTexCoord.q);
#if REPLACE
  colour = texel;
#else
  colour *= texel;
#endif
#endif
#if FOG == 1
  float range = uFogParameters.y - uFogParameters.x;
  float f = range != 0.0 ? (uFogParameters.y - vFogDistance) / range : 1.0;
#elif FOG == 2
  float f = exp(-uFogParameters.z * vFogDistance);
#elif FOG == 3
  float f = exp(-pow(uFogParameters.z * vFogDistance, 2.0));
#endif
#if FOG
  colour.rgb = mix(uFogColour.rgb, colour.rgb, clamp(f, 0.0, 1.0));
#endif
  fragmentColour = colour;
}
)";

// Must lead each source, because GLSL ES needs "#version 300 es" on its first line. Every macro is
// defined as 0 or 1 (FOG as 0 to 3), so the shaders' #if tests never meet an undefined name.
std::string Defines(uint32_t key) {
  std::string text = "#version 300 es\n";
  // The bool parameter turns a masked bit such as 0x100 into true, so each line reads 1 or 0.
  auto define = [&text](const char* name, bool on) {
    text += std::string("#define ") + name + (on ? " 1\n" : " 0\n");
  };
  define("LIGHTING", key & kKeyLighting);
  // Two-sided shading also needs the lighting bit. Without lighting, both the front and back
  // colours are the vertex colour anyway.
  define("TWO_SIDE", (key & kKeyLighting) && (key & kKeyTwoSide));
  define("LOCAL_VIEWER", key & kKeyLocalViewer);
  define("COLOUR_MATERIAL", key & kKeyColourMaterial);
  define("TEXTURE", key & kKeyTexture);
  define("REPLACE", key & kKeyReplace);
  define("SPHERE_S", key & kKeySphereS);
  define("SPHERE_T", key & kKeySphereT);
  define("NORMALIZE", key & kKeyNormalize);
  // Key 0x200 gives (0x200 >> 9) & 3 = 1, which is linear fog.
  text += "#define FOG " + std::to_string((key >> kKeyFogShift) & 3u) + "\n";
  return text;
}

// The lights that are on, unrolled so that the loop has no uniform bound.
std::string LightSum(uint32_t key) {
  // The lines name Shade's locals (n, eye, ambient, diffuse, specular, shininess), so the text is
  // valid only when spliced into Shade's body. With lights 0 and 2 on, it yields two calls,
  // LightShare(0, ...) and LightShare(2, ...). With no light on it is empty, and sum keeps only
  // emission plus model ambient.
  std::string text;
  for (int i = 0; i < kMaxLights; ++i) {
    if (key & (1u << (kKeyLightShift + i))) {
      text += "  sum += LightShare(" + std::to_string(i) +
              ", n, eye, ambient.rgb, diffuse.rgb, specular, shininess);\n";
    }
  }
  return text;
}

// On failure it returns 0, a name GLES never gives a shader, sets error from the info log (cut at
// 2048 bytes) and deletes the shader. Otherwise the caller owns the returned shader.
GLuint Compile(GLenum type, const std::string& source, std::string* error) {
  const GLuint shader = gles.createShader(type);
  const char* text = source.c_str();
  gles.shaderSource(shader, 1, &text, nullptr);
  gles.compileShader(shader);
  GLint ok = GL_FALSE;
  gles.getShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    gles.getShaderInfoLog(shader, sizeof log, nullptr, log);
    if (error) *error = std::string("fixed-function shader does not compile: ") + log;
    gles.deleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// Looks the bound name up in state.textures. A name with no entry, or one whose image was never
// given, counts as unusable.
bool BoundTextureUsable() {
  const auto found = state.textures.find(state.server.texture.bound);
  if (found == state.textures.end() || !found->second.hasImage) return false;
  // Only level 0 is ever given, so a filter that reads mipmaps leaves it incomplete.
  const GLenum filter = found->second.minFilter;
  return filter == GL_NEAREST || filter == GL_LINEAR;
}

// The lighting-only bits are set only under lighting, so with lighting off every combination of
// lights, two-side and colour material maps to the same key. Texturing needs both the enable and a
// usable texture. The sphere-map bits depend only on their own enables and modes.
uint32_t CurrentShaderKey() {
  const ServerState& s = state.server;
  uint32_t key = 0;
  if (s.enable.lighting) {
    key |= kKeyLighting;
    if (s.lighting.twoSide) key |= kKeyTwoSide;
    if (s.lighting.localViewer) key |= kKeyLocalViewer;
    if (s.enable.colorMaterial) key |= kKeyColourMaterial;
    for (int i = 0; i < kMaxLights; ++i) {
      if (s.enable.light[i]) key |= 1u << (kKeyLightShift + i);
    }
  }
  if (s.enable.texture2D && BoundTextureUsable()) {
    key |= kKeyTexture;
    if (s.texture.envMode == kReplace) key |= kKeyReplace;
  }
  if (s.enable.texGenS && s.texture.genModeS == kSphereMap) key |= kKeySphereS;
  if (s.enable.texGenT && s.texture.genModeT == kSphereMap) key |= kKeySphereT;
  if (s.enable.normalize) key |= kKeyNormalize;
  if (s.enable.fog) {
    // GL_LINEAR gives 1 and kExp gives 2; any other mode, kExp2 included, gives 3.
    const uint32_t mode = s.fog.mode == GL_LINEAR ? 1 : s.fog.mode == kExp ? 2 : 3;
    key |= mode << kKeyFogShift;
  }
  return key;
}

// A cache hit returns at once. A failure is not stored, so each later call with that key compiles
// again. Both shaders are compiled even when the first fails, and whichever one compiled is
// deleted.
const FixedFunctionProgram* ProgramFor(uint32_t key, std::string* error) {
  const auto found = programs.find(key);
  if (found != programs.end()) return &found->second;
  const std::string defines = Defines(key);
  const GLuint vertex =
      Compile(GL_VERTEX_SHADER, defines + kVertexHead + LightSum(key) + kVertexMain, error);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, defines + kFragment, error);
  if (!vertex || !fragment) {
    if (vertex) gles.deleteShader(vertex);
    if (fragment) gles.deleteShader(fragment);
    return nullptr;
  }
  const GLuint program = gles.createProgram();
  gles.attachShader(program, vertex);
  gles.attachShader(program, fragment);
  // Locations must be bound before linkProgram to take effect. Fixed slots let one vertex array
  // layout feed every program.
  gles.bindAttribLocation(program, kAttributePosition, "aPosition");
  gles.bindAttribLocation(program, kAttributeColour, "aColour");
  gles.bindAttribLocation(program, kAttributeNormal, "aNormal");
  gles.bindAttribLocation(program, kAttributeTexCoord, "aTexCoord");
  gles.bindAttribLocation(program, kAttributeLineOffset, "aLineOffset");
  gles.linkProgram(program);
  // Shaders attached to a program are only flagged for deletion and are freed with the program, so
  // deleting them here loses nothing.
  gles.deleteShader(vertex);
  gles.deleteShader(fragment);
  GLint ok = GL_FALSE;
  gles.getProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    gles.getProgramInfoLog(program, sizeof log, nullptr, log);
    if (error) *error = std::string("fixed-function program does not link: ") + log;
    gles.deleteProgram(program);
    return nullptr;
  }
  // Uniforms that a variant compiles out, such as the light arrays when LIGHTING is 0, get
  // location -1, and GLES ignores uniform calls at -1.
  FixedFunctionProgram p;
  p.program = program;
  auto at = [program](const char* name) { return gles.getUniformLocation(program, name); };
  p.modelview = at("uModelview");
  p.projection = at("uProjection");
  p.normalMatrix = at("uNormalMatrix");
  p.textureMatrix = at("uTextureMatrix");
  p.lightAmbient = at("uLightAmbient");
  p.lightDiffuse = at("uLightDiffuse");
  p.lightSpecular = at("uLightSpecular");
  p.lightPosition = at("uLightPosition");
  p.lightAttenuation = at("uLightAttenuation");
  p.materialAmbient = at("uMaterialAmbient");
  p.materialDiffuse = at("uMaterialDiffuse");
  p.materialSpecular = at("uMaterialSpecular");
  p.materialEmission = at("uMaterialEmission");
  p.materialShininess = at("uMaterialShininess");
  p.modelAmbient = at("uModelAmbient");
  p.fogColour = at("uFogColour");
  p.fogParameters = at("uFogParameters");
  p.sampler = at("uTexture");
  // uniform1i sets the uniform of the current program, so the program must be in use first. The
  // sampler reads unit 0 and is set once here. The new program stays current on return.
  gles.useProgram(program);
  if (p.sampler >= 0) gles.uniform1i(p.sampler, 0);
  // emplace returns the inserted node, and the pointer stays valid until DeletePrograms.
  return &programs.emplace(key, p).first->second;
}

// Needs the context current. Afterwards, the next ProgramFor rebuilds each program from source.
void DeletePrograms() {
  for (const auto& [key, p] : programs) gles.deleteProgram(p.program);
  programs.clear();
}

}  // namespace gl_subset
