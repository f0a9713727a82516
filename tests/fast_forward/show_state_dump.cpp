// show_state_dump: runs the show offscreen and stops just before each of the
// given frames, reaching them either by drawing every earlier frame or by
// fast-forwarding without pixels, and writes what the next frames can depend
// on, for fast_forward_state.sh to compare between the two ways:
//   OUT.<frame>.gl       the GL state (matrices and their stacks, every capability,
//                lights, materials, fog, texturing, current attributes,
//                blending, depth, display lists and texture names alive)
//   OUT.<frame>.globals  the program's own writable memory: every global of the show
//                (timeline, clocks, angles, effects' running state, random
//                generator, models), as raw bytes, pointers to allocated
//                memory masked
//   OUT.layout   where those bytes lie in the executable (start, length, hex)
//   OUT.frames   a checksum of the pixels of each of the few frames drawn
//                after each stop (both ways draw those)
// Usage: show_state_dump draw|skip FRAME,FRAME,... NEXT_FRAMES OUT
#include <GL/gl.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/offscreen_context.h"
#include "tools/capture/frame_pixels.h"
#include "tools/capture/show_runner.h"

namespace {

constexpr int kWidth = 160;  // the state does not depend on the size
constexpr int kHeight = 120;

struct Query {
  const char* name;
  GLenum pname;
  int count;
};

// State read with glGetDoublev; counts are the values each query returns.
const Query kQueries[] = {
    {"MATRIX_MODE", GL_MATRIX_MODE, 1},
    {"MODELVIEW_MATRIX", GL_MODELVIEW_MATRIX, 16},
    {"PROJECTION_MATRIX", GL_PROJECTION_MATRIX, 16},
    {"TEXTURE_MATRIX", GL_TEXTURE_MATRIX, 16},
    {"MODELVIEW_STACK_DEPTH", GL_MODELVIEW_STACK_DEPTH, 1},
    {"PROJECTION_STACK_DEPTH", GL_PROJECTION_STACK_DEPTH, 1},
    {"TEXTURE_STACK_DEPTH", GL_TEXTURE_STACK_DEPTH, 1},
    {"ATTRIB_STACK_DEPTH", GL_ATTRIB_STACK_DEPTH, 1},
    {"VIEWPORT", GL_VIEWPORT, 4},
    {"SCISSOR_BOX", GL_SCISSOR_BOX, 4},
    {"DEPTH_RANGE", GL_DEPTH_RANGE, 2},
    {"CURRENT_COLOR", GL_CURRENT_COLOR, 4},
    {"CURRENT_NORMAL", GL_CURRENT_NORMAL, 3},
    {"CURRENT_TEXTURE_COORDS", GL_CURRENT_TEXTURE_COORDS, 4},
    {"CURRENT_RASTER_POSITION", GL_CURRENT_RASTER_POSITION, 4},
    {"CURRENT_RASTER_POSITION_VALID", GL_CURRENT_RASTER_POSITION_VALID, 1},
    {"CURRENT_RASTER_COLOR", GL_CURRENT_RASTER_COLOR, 4},
    {"CURRENT_RASTER_TEXTURE_COORDS", GL_CURRENT_RASTER_TEXTURE_COORDS, 4},
    {"CURRENT_RASTER_DISTANCE", GL_CURRENT_RASTER_DISTANCE, 1},
    {"EDGE_FLAG", GL_EDGE_FLAG, 1},
    {"CLEAR_COLOR", GL_COLOR_CLEAR_VALUE, 4},
    {"DEPTH_CLEAR_VALUE", GL_DEPTH_CLEAR_VALUE, 1},
    {"COLOR_WRITEMASK", GL_COLOR_WRITEMASK, 4},
    {"DEPTH_WRITEMASK", GL_DEPTH_WRITEMASK, 1},
    {"DEPTH_FUNC", GL_DEPTH_FUNC, 1},
    {"BLEND_SRC", GL_BLEND_SRC, 1},
    {"BLEND_DST", GL_BLEND_DST, 1},
    {"ALPHA_TEST_FUNC", GL_ALPHA_TEST_FUNC, 1},
    {"ALPHA_TEST_REF", GL_ALPHA_TEST_REF, 1},
    {"CULL_FACE_MODE", GL_CULL_FACE_MODE, 1},
    {"FRONT_FACE", GL_FRONT_FACE, 1},
    {"POLYGON_MODE", GL_POLYGON_MODE, 2},
    {"SHADE_MODEL", GL_SHADE_MODEL, 1},
    {"LINE_WIDTH", GL_LINE_WIDTH, 1},
    {"POINT_SIZE", GL_POINT_SIZE, 1},
    {"POLYGON_OFFSET_FACTOR", GL_POLYGON_OFFSET_FACTOR, 1},
    {"POLYGON_OFFSET_UNITS", GL_POLYGON_OFFSET_UNITS, 1},
    {"FOG_MODE", GL_FOG_MODE, 1},
    {"FOG_DENSITY", GL_FOG_DENSITY, 1},
    {"FOG_START", GL_FOG_START, 1},
    {"FOG_END", GL_FOG_END, 1},
    {"FOG_COLOR", GL_FOG_COLOR, 4},
    {"FOG_HINT", GL_FOG_HINT, 1},
    {"PERSPECTIVE_CORRECTION_HINT", GL_PERSPECTIVE_CORRECTION_HINT, 1},
    {"LINE_SMOOTH_HINT", GL_LINE_SMOOTH_HINT, 1},
    {"POINT_SMOOTH_HINT", GL_POINT_SMOOTH_HINT, 1},
    {"LIGHT_MODEL_AMBIENT", GL_LIGHT_MODEL_AMBIENT, 4},
    {"LIGHT_MODEL_LOCAL_VIEWER", GL_LIGHT_MODEL_LOCAL_VIEWER, 1},
    {"LIGHT_MODEL_TWO_SIDE", GL_LIGHT_MODEL_TWO_SIDE, 1},
    {"COLOR_MATERIAL_FACE", GL_COLOR_MATERIAL_FACE, 1},
    {"COLOR_MATERIAL_PARAMETER", GL_COLOR_MATERIAL_PARAMETER, 1},
    {"TEXTURE_BINDING_2D", GL_TEXTURE_BINDING_2D, 1},
    {"LIST_BASE", GL_LIST_BASE, 1},
    {"LIST_INDEX", GL_LIST_INDEX, 1},
    {"UNPACK_ALIGNMENT", GL_UNPACK_ALIGNMENT, 1},
    {"PACK_ALIGNMENT", GL_PACK_ALIGNMENT, 1},
    {"RENDER_MODE", GL_RENDER_MODE, 1},
};

const struct {
  const char* name;
  GLenum cap;
} kCapabilities[] = {
    {"ALPHA_TEST", GL_ALPHA_TEST},
    {"AUTO_NORMAL", GL_AUTO_NORMAL},
    {"BLEND", GL_BLEND},
    {"COLOR_MATERIAL", GL_COLOR_MATERIAL},
    {"CULL_FACE", GL_CULL_FACE},
    {"DEPTH_TEST", GL_DEPTH_TEST},
    {"DITHER", GL_DITHER},
    {"FOG", GL_FOG},
    {"LIGHTING", GL_LIGHTING},
    {"LINE_SMOOTH", GL_LINE_SMOOTH},
    {"LINE_STIPPLE", GL_LINE_STIPPLE},
    {"NORMALIZE", GL_NORMALIZE},
    {"POINT_SMOOTH", GL_POINT_SMOOTH},
    {"POLYGON_OFFSET_FILL", GL_POLYGON_OFFSET_FILL},
    {"POLYGON_SMOOTH", GL_POLYGON_SMOOTH},
    {"SCISSOR_TEST", GL_SCISSOR_TEST},
    {"STENCIL_TEST", GL_STENCIL_TEST},
    {"TEXTURE_1D", GL_TEXTURE_1D},
    {"TEXTURE_2D", GL_TEXTURE_2D},
    {"TEXTURE_GEN_S", GL_TEXTURE_GEN_S},
    {"TEXTURE_GEN_T", GL_TEXTURE_GEN_T},
    {"TEXTURE_GEN_R", GL_TEXTURE_GEN_R},
    {"TEXTURE_GEN_Q", GL_TEXTURE_GEN_Q},
    {"CLIP_PLANE0", GL_CLIP_PLANE0},
    {"LIGHT0", GL_LIGHT0},
    {"LIGHT1", GL_LIGHT1},
    {"LIGHT2", GL_LIGHT2},
    {"LIGHT3", GL_LIGHT3},
    {"LIGHT4", GL_LIGHT4},
    {"LIGHT5", GL_LIGHT5},
    {"LIGHT6", GL_LIGHT6},
    {"LIGHT7", GL_LIGHT7},
};

void Put(std::ostream& out, const std::string& name, const double* values, int count) {
  out << name;
  char text[64];
  for (int i = 0; i < count; ++i) {
    std::snprintf(text, sizeof text, " %.17g", values[i]);
    out << text;
  }
  out << "\n";
}

std::string DumpGlState() {
  std::ostringstream out;
  double v[16];
  for (const Query& q : kQueries) {
    std::memset(v, 0, sizeof v);
    glGetDoublev(q.pname, v);
    Put(out, q.name, v, q.count);
  }
  for (const auto& c : kCapabilities) out << c.name << " " << int(glIsEnabled(c.cap)) << "\n";
  // Every light's and the material's parameters (stored as floats).
  float f[4];
  const GLenum lightParams[] = {GL_AMBIENT,
                                GL_DIFFUSE,
                                GL_SPECULAR,
                                GL_POSITION,
                                GL_SPOT_DIRECTION,
                                GL_SPOT_EXPONENT,
                                GL_SPOT_CUTOFF,
                                GL_CONSTANT_ATTENUATION,
                                GL_LINEAR_ATTENUATION,
                                GL_QUADRATIC_ATTENUATION};
  for (int light = 0; light < 8; ++light) {
    for (GLenum p : lightParams) {
      std::memset(f, 0, sizeof f);
      glGetLightfv(GL_LIGHT0 + light, p, f);
      const double d[4] = {f[0], f[1], f[2], f[3]};
      Put(out, "LIGHT" + std::to_string(light) + "_" + std::to_string(p), d, 4);
    }
  }
  const GLenum materialParams[] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION, GL_SHININESS};
  for (GLenum face : {GL_FRONT, GL_BACK}) {
    for (GLenum p : materialParams) {
      std::memset(f, 0, sizeof f);
      glGetMaterialfv(face, p, f);
      const double d[4] = {f[0], f[1], f[2], f[3]};
      Put(out, "MATERIAL" + std::to_string(face) + "_" + std::to_string(p), d, 4);
    }
  }
  for (GLenum coord : {GL_S, GL_T, GL_R, GL_Q}) {
    GLint mode = 0;
    glGetTexGeniv(coord, GL_TEXTURE_GEN_MODE, &mode);
    double plane[4] = {};
    glGetTexGendv(coord, GL_OBJECT_PLANE, plane);
    double eye[4] = {};
    glGetTexGendv(coord, GL_EYE_PLANE, eye);
    out << "TEXGEN" << coord << " " << mode << "\n";
    Put(out, "TEXGEN_OBJECT_PLANE" + std::to_string(coord), plane, 4);
    Put(out, "TEXGEN_EYE_PLANE" + std::to_string(coord), eye, 4);
  }
  GLint envMode = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
  out << "TEXTURE_ENV_MODE " << envMode << "\n";
  // The bound texture's parameters.
  const GLenum textureParams[] = {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, GL_TEXTURE_WRAP_S,
                                  GL_TEXTURE_WRAP_T};
  for (GLenum p : textureParams) {
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, p, &value);
    out << "TEXTURE_PARAM" << p << " " << value << "\n";
  }
  // Which display lists and texture names are alive.
  out << "LISTS";
  for (GLuint list = 1; list < 4096; ++list) {
    if (glIsList(list)) out << " " << list;
  }
  out << "\nTEXTURES";
  for (GLuint name = 1; name < 4096; ++name) {
    if (glIsTexture(name)) out << " " << name;
  }
  out << "\nERROR " << glGetError() << "\n";
  return out.str();
}

// The executable's writable mappings (.data, .bss and the anonymous pages the
// .bss runs on into), as raw bytes: every global the show has. A pointer to
// memory allocated at run time (a vector's buffer) is written as all ones:
// where malloc and mmap place a buffer depends on what Mesa allocated before
// (it allocates less for frames without pixels), and is nothing the show's
// pictures depend on.
// Also writes to *layout, per range, its start relative to the executable's
// load address and its length, so that offsets can be named by symbol.
std::string DumpGlobals(std::string* layout) {
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "";
  exe[n] = '\0';
  struct Range {
    uintptr_t from, to;
  };
  std::vector<Range> globals;
  std::vector<Range> dynamic;  // the heap and anonymous mappings
  std::ifstream maps("/proc/self/maps");
  std::string line;
  bool afterExe = false;
  uintptr_t loadBase = 0;
  while (std::getline(maps, line)) {
    uintptr_t from = 0, to = 0;
    char perms[8] = "";
    if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR " %7s", &from, &to, perms) != 3) {
      continue;
    }
    const size_t exeLength = std::strlen(exe);
    const bool isExe = line.size() >= exeLength &&
                       line.compare(line.size() - exeLength, std::string::npos, exe) == 0;
    const bool anonymous =
        line.find('/') == std::string::npos && line.find('[') == std::string::npos;
    const bool writable = std::strcmp(perms, "rw-p") == 0;
    if (isExe && loadBase == 0) loadBase = from;  // the first mapping is at offset 0
    if (writable && (isExe || (afterExe && anonymous))) {
      globals.push_back({from, to});
    } else if (writable && (anonymous || line.find("[heap]") != std::string::npos)) {
      dynamic.push_back({from, to});
    }
    afterExe = isExe;
  }
  std::string bytes;
  layout->clear();
  for (const Range& range : globals) {
    char text[64];
    std::snprintf(text, sizeof text, "%" PRIxPTR " %" PRIxPTR "\n", range.from - loadBase,
                  range.to - range.from);
    *layout += text;
    for (uintptr_t at = range.from; at + sizeof(uintptr_t) <= range.to; at += sizeof(uintptr_t)) {
      uintptr_t word = 0;
      std::memcpy(&word, reinterpret_cast<const void*>(at), sizeof word);
      for (const Range& d : dynamic) {
        if (word >= d.from && word < d.to) word = ~uintptr_t{0};
      }
      bytes.append(reinterpret_cast<const char*>(&word), sizeof word);
    }
  }
  return bytes;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
  uint64_t hash = 1469598103934665603ull;
  for (uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
  return hash;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 || (std::strcmp(argv[1], "draw") != 0 && std::strcmp(argv[1], "skip") != 0)) {
    std::fprintf(stderr, "usage: show_state_dump draw|skip FRAME,FRAME,... NEXT_FRAMES OUT\n");
    return 2;
  }
  const bool skip = std::strcmp(argv[1], "skip") == 0;
  std::vector<int64_t> stops;
  for (const char* p = argv[2]; *p;) {
    char* end = nullptr;
    stops.push_back(std::strtoll(p, &end, 10));
    p = *end == ',' ? end + 1 : end;
    if (end == p && *p) return 2;
  }
  const int nextFrames = std::atoi(argv[3]);
  const std::string out = argv[4];
  std::string error;
  if (!StartShow(FrameRate{}, kWidth, kHeight, &error)) {
    std::fprintf(stderr, "show_state_dump: %s\n", error.c_str());
    return 1;
  }
  std::string sums;
  std::vector<uint8_t> rgba;
  for (int64_t stop : stops) {
    if (skip) {
      if (!FastForwardShowTo(stop)) return 1;
    } else {
      while (ShowFrame() < stop - 1) {
        if (!DrawNextShowFrame()) return 1;
      }
    }
    glFinish();
    const std::string prefix = out + "." + std::to_string(stop);
    std::string layout;
    const std::string globals = DumpGlobals(&layout);
    if (!WriteFile(prefix + ".gl", DumpGlState()) || !WriteFile(prefix + ".globals", globals) ||
        !WriteFile(out + ".layout", layout)) {
      return 1;
    }
    for (int k = 0; k < nextFrames; ++k) {
      if (!DrawNextShowFrame()) break;
      ReadFramebufferRgba(kWidth, kHeight, &rgba);
      char text[64];
      std::snprintf(text, sizeof text, "%" PRId64 " %016" PRIx64 "\n", ShowFrame(), Fnv1a(rgba));
      sums += text;
    }
  }
  StopShow();
  return WriteFile(out + ".frames", sums) ? 0 : 1;
}
