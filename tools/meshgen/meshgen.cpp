// Mesh generator: builds the five embedded meshes and writes each one's arrays
// as a C++ source file of its own (meshN_data.cpp) defining embeddedMeshN.
// Usage: meshgen OUTPUT_DIR. Deterministic: no seeds, no clock, no input.
// Fails (exit 1) if a mesh misses its element counts, so a wrong shape never
// reaches the program.
#include <cstdio>
#include <string>
#include <vector>

#include "mesh_builder.h"
#include "mesh_shapes.h"

struct MaterialSpec {
  double ambient[3], diffuse[3], specular[3];
  double shininess;
};

struct MeshSpec {
  int number;
  BuiltMesh (*build)();
  bool byteIndices;
  bool fit;  // mesh 4 is exact by construction and is not refitted
  Vec3 halfBox;
  int faces, vertices, normals, texCoords;
  std::vector<std::array<int, 2>> groups;  // (material, faces)
  std::vector<MaterialSpec> materials;
};

static const MaterialSpec kGreyStone = {{0.0980392, 0.0980392, 0.0980392},
                                        {0.698039, 0.698039, 0.698039},
                                        {0.269412, 0.269412, 0.269412},
                                        5.65685};
static const MaterialSpec kWarmMarble = {{0.545098, 0.47451, 0.431373},
                                         {0.992157, 0.862745, 0.784314},
                                         {0.148824, 0.138235, 0.131765},
                                         8};
static const MaterialSpec kSilver = {{0.117647, 0.117647, 0.117647},
                                     {0.752941, 0.752941, 0.752941},
                                     {0.752941, 0.752941, 0.752941},
                                     8};
static const MaterialSpec kBlack = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 4};
static const MaterialSpec kFlatGrey = {
    {0.588235, 0.588235, 0.588235}, {0.588235, 0.588235, 0.588235}, {0, 0, 0}, 4};

static std::string Float(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(static_cast<float>(value)));
  std::string s = text;
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s + "f";
}

static bool Check(const MeshSpec& spec, const BuiltMesh& mesh) {
  bool ok = true;
  auto expect = [&](const char* what, size_t got, int want) {
    if (got != static_cast<size_t>(want)) {
      std::fprintf(stderr, "meshgen: mesh %d has %zu %s, needs %d\n", spec.number, got, what, want);
      ok = false;
    }
  };
  expect("faces", mesh.faces.size(), spec.faces);
  expect("vertices", mesh.positions.size(), spec.vertices);
  expect("normals", mesh.normals.size(), spec.normals);
  expect("texture coordinates", mesh.texCoords.size(), spec.texCoords);
  const int limit = spec.byteIndices ? 255 : 32767;
  for (const BuiltFace& f : mesh.faces) {
    for (int k = 0; k < 3; ++k) {
      if (f.vertex[k] < 0 || f.vertex[k] >= static_cast<int>(mesh.positions.size()) ||
          f.normal[k] < 0 || f.normal[k] >= static_cast<int>(mesh.normals.size()) ||
          f.texCoord[k] < 0 || f.texCoord[k] >= static_cast<int>(mesh.texCoords.size()) ||
          f.vertex[k] > limit || f.normal[k] > limit || f.texCoord[k] > limit) {
        std::fprintf(stderr, "meshgen: mesh %d has an index out of range\n", spec.number);
        return false;
      }
    }
  }
  return ok;
}

static bool Write(const MeshSpec& spec, const BuiltMesh& mesh, const std::string& directory) {
  const std::string path = directory + "/mesh" + std::to_string(spec.number) + "_data.cpp";
  const std::string tmp = path + ".tmp";
  FILE* out = std::fopen(tmp.c_str(), "w");
  if (!out) {
    std::fprintf(stderr, "meshgen: cannot write %s\n", tmp.c_str());
    return false;
  }
  const int n = spec.number;
  std::fprintf(
      out,
      "// Embedded mesh %d, written by tools/meshgen. Generated at build time; do not edit.\n"
      "#include \"overlays/embedded_meshes.h\"\n\n",
      n);
  const char* indexType = spec.byteIndices ? "uint8_t" : "int16_t";
  std::fprintf(out, "static const %s mesh%dFaces[%zu][9] = {\n", indexType, n, mesh.faces.size());
  for (const BuiltFace& f : mesh.faces) {
    std::fprintf(out, "    {%d, %d, %d, %d, %d, %d, %d, %d, %d},\n", f.vertex[0], f.vertex[1],
                 f.vertex[2], f.normal[0], f.normal[1], f.normal[2], f.texCoord[0], f.texCoord[1],
                 f.texCoord[2]);
  }
  std::fprintf(out, "};\n\nstatic const float mesh%dVertices[%zu][3] = {\n", n,
               mesh.positions.size());
  for (const Vec3& p : mesh.positions) {
    std::fprintf(out, "    {%s, %s, %s},\n", Float(p.x).c_str(), Float(p.y).c_str(),
                 Float(p.z).c_str());
  }
  std::fprintf(out, "};\n\nstatic const float mesh%dNormals[%zu][3] = {\n", n, mesh.normals.size());
  for (const Vec3& p : mesh.normals) {
    std::fprintf(out, "    {%s, %s, %s},\n", Float(p.x).c_str(), Float(p.y).c_str(),
                 Float(p.z).c_str());
  }
  std::fprintf(out, "};\n\nstatic const float mesh%dTexCoords[%zu][2] = {\n", n,
               mesh.texCoords.size());
  for (const Vec2& t : mesh.texCoords) {
    std::fprintf(out, "    {%s, %s},\n", Float(t.s).c_str(), Float(t.t).c_str());
  }
  std::fprintf(out, "};\n\nstatic const MaterialGroup mesh%dGroups[%zu] = {\n", n,
               spec.groups.size());
  for (const auto& g : spec.groups) std::fprintf(out, "    {%d, %d},\n", g[0], g[1]);
  std::fprintf(out, "};\n\nstatic const MeshMaterial mesh%dMaterials[%zu] = {\n", n,
               spec.materials.size());
  for (const MaterialSpec& m : spec.materials) {
    std::fprintf(
        out, "    {{%s, %s, %s}, {%s, %s, %s}, {%s, %s, %s}, {0.0f, 0.0f, 0.0f}, 1.0f, %s, -1},\n",
        Float(m.ambient[0]).c_str(), Float(m.ambient[1]).c_str(), Float(m.ambient[2]).c_str(),
        Float(m.diffuse[0]).c_str(), Float(m.diffuse[1]).c_str(), Float(m.diffuse[2]).c_str(),
        Float(m.specular[0]).c_str(), Float(m.specular[1]).c_str(), Float(m.specular[2]).c_str(),
        Float(m.shininess).c_str());
  }
  std::fprintf(out,
               "};\n\nconst EmbeddedMesh embeddedMesh%d = {\n"
               "    mesh%dFaces, %zu, %s,\n"
               "    &mesh%dVertices[0][0], %zu,\n"
               "    &mesh%dNormals[0][0], %zu,\n"
               "    &mesh%dTexCoords[0][0], %zu,\n"
               "    mesh%dGroups, %zu,\n"
               "    mesh%dMaterials, %zu,\n"
               "};\n",
               n, n, mesh.faces.size(), spec.byteIndices ? "true" : "false", n,
               mesh.positions.size(), n, mesh.normals.size(), n, mesh.texCoords.size(), n,
               spec.groups.size(), n, spec.materials.size());
  const bool written = std::fclose(out) == 0;
  if (!written || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::fprintf(stderr, "meshgen: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: meshgen OUTPUT_DIR\n");
    return 1;
  }
  const std::vector<MeshSpec> specs = {
      {1,
       BuildVaseSculpture,
       false,
       true,
       {0.379, 0.279, 0.5},
       5131,
       2686,
       3126,
       2932,
       {{0, 792}, {1, 4339}},
       {kGreyStone, kWarmMarble}},
      {2,
       BuildBeadString,
       false,
       true,
       {0.5, 0.095, 0.062},
       2184,
       1116,
       208,
       1,
       {{0, 2184}},
       {kSilver}},
      {3,
       BuildTangledTubes,
       false,
       true,
       {0.5, 0.469, 0.462},
       16384,
       8320,
       8320,
       1,
       {{0, 16384}},
       {kBlack}},
      {4, BuildRoadStrip, true, false, {0.103448, 0.5, 0}, 72, 49, 1, 49, {{0, 72}}, {kFlatGrey}},
      {5,
       BuildTorus,
       false,
       true,
       {0.497, 0.5, 0.468},
       2880,
       1440,
       1440,
       1,
       {{0, 2880}},
       {kSilver}},
  };
  for (const MeshSpec& spec : specs) {
    BuiltMesh mesh = spec.build();
    if (spec.fit) mesh.FitToBox(spec.halfBox);
    mesh.ComputeNormals();
    if (!Check(spec, mesh) || !Write(spec, mesh, argv[1])) return 1;
  }
  return 0;
}
