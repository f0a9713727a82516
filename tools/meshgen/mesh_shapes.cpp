// Shapes of the five meshes; see mesh_shapes.h. Sizes are in the mesh's own
// units before the fit; z is up for the sculpture (the scene lays it upright).
#include "mesh_shapes.h"

#include <cmath>

static const double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------- helpers

// Catmull-Rom interpolation through (x, y) control points sorted by x.
static double Spline(const std::vector<std::array<double, 2>>& points, double x) {
  const int n = static_cast<int>(points.size());
  int i = 0;
  while (i + 2 < n && x > points[i + 1][0]) ++i;
  const double x0 = points[i][0], x1 = points[i + 1][0];
  const double f = (x - x0) / (x1 - x0);
  const double p0 = points[i > 0 ? i - 1 : i][1], p1 = points[i][1], p2 = points[i + 1][1];
  const double p3 = points[i + 2 < n ? i + 2 : i + 1][1];
  return 0.5 * ((2 * p1) + (-p0 + p2) * f + (2 * p0 - 5 * p1 + 4 * p2 - p3) * f * f +
                (-p0 + 3 * p1 - 3 * p2 + p3) * f * f * f);
}

// Adds a triangle whose winding faces away from `inside`.
static void AddOutwardFace(BuiltMesh& mesh, std::array<int, 3> v, std::array<int, 3> n,
                           std::array<int, 3> t, Vec3 inside) {
  const Vec3 a = mesh.positions[v[0]], b = mesh.positions[v[1]], c = mesh.positions[v[2]];
  const Vec3 centroid = (a + b + c) * (1.0 / 3.0);
  if (Dot(Cross(b - a, c - a), centroid - inside) < 0) {
    std::swap(v[1], v[2]);
    std::swap(n[1], n[2]);
    std::swap(t[1], t[2]);
  }
  mesh.AddFace(v, n, t);
}

// ---------------------------------------------------------------- mesh 1

// Plinth cross-section: a pointed oval (two circular arcs meeting at x = +-1,
// half height kPlinthDepth) softened towards an ellipse. Columns 0..16 run
// over the upper arc, 16..33 over the lower one; the points stay corners.
static const double kPlinthDepth = 0.74;
static Vec3 PlinthSection(int column) {
  const double h = kPlinthDepth;
  const double k = (1 - h * h) / (2 * h);  // arc centre offset
  const double rho = k + h;                // arc radius
  const double a0 = std::atan2(k, 1.0);
  double x, y, ellipseAngle;
  if (column <= 16) {
    const double f = column / 16.0;
    const double a = a0 + (kPi - 2 * a0) * f;
    x = rho * std::cos(a);
    y = -k + rho * std::sin(a);
    ellipseAngle = kPi * f;
  } else {
    const double f = (column - 16) / 17.0;
    const double a = (kPi - a0) - (kPi - 2 * a0) * f;
    x = rho * std::cos(a);
    y = k - rho * std::sin(a);
    ellipseAngle = kPi + kPi * f;
  }
  const double blend = 0.45;
  return {x * (1 - blend) + std::cos(ellipseAngle) * blend,
          y * (1 - blend) + h * std::sin(ellipseAngle) * blend, 0};
}

static const double kPlinthRadius = 0.38;
static const double kPlinthTop = -0.345;
static const double kVaseTop = 0.5;
static const double kVaseDepthRatio = 0.8;  // the vase is an oval too

// Vase outline: radius against height fraction 0 (foot) .. 1 (lip).
static double VaseRadius(double h) {
  static const std::vector<std::array<double, 2>> outline = {
      {0.00, 0.100}, {0.05, 0.125}, {0.11, 0.080}, {0.25, 0.170}, {0.42, 0.235},
      {0.60, 0.200}, {0.72, 0.120}, {0.80, 0.082}, {0.90, 0.092}, {1.00, 0.150}};
  return Spline(outline, h);
}

// Fluted belly: 15 shallow flutes, twisting as they rise.
static double FluteFactor(double h, double angle) {
  if (h < 0.15 || h > 0.75) return 1.0;
  const double envelope = std::sin(kPi * (h - 0.15) / 0.6);
  return 1.0 + 0.045 * envelope * std::cos(15 * angle + 7 * h);
}

static Vec3 VasePoint(double h, double angle) {
  const double r = VaseRadius(h) * FluteFactor(h, angle);
  return {r * std::cos(angle), r * kVaseDepthRatio * std::sin(angle),
          kPlinthTop + h * (kVaseTop - kPlinthTop)};
}

static void AddPlinth(BuiltMesh& mesh) {
  // Profile rings from the floor up and in: (radius factor, height).
  static const double profile[13][2] = {
      {1.00, -0.500},  {1.00, -0.470},     {0.92, -0.470},    {0.95, -0.455}, {0.97, -0.440},
      {0.975, -0.425}, {0.96, -0.410},     {0.92, -0.400},    {0.86, -0.400}, {0.86, -0.370},
      {0.80, -0.355},  {0.68, kPlinthTop}, {0.45, kPlinthTop}};
  GridSpec spec;
  spec.rows = 13;
  spec.columns = 33;
  spec.wrap = true;
  spec.creaseRows = {1, 2, 7, 8, 9, 11};  // the steps of the mouldings
  spec.creaseColumns = {0, 16};           // the oval's two points
  spec.seamColumns = {0, 16};             // one texture island per side
  AddGrid(
      mesh, spec,
      [](int r, int c) {
        const Vec3 s = PlinthSection(c);
        const double scale = kPlinthRadius * profile[r][0];
        return Vec3{s.x * scale, s.y * scale, profile[r][1]};
      },
      [](int r, int c, int island, int) {
        const int start = island == 0 ? 0 : 16;
        const int width = island == 0 ? 16 : 17;
        return Vec2{static_cast<double>(c - start) / width, r / 12.0 * 0.6};
      });
}

static void AddVase(BuiltMesh& mesh) {
  const int rings = 40, columns = 45;
  const double foot = 0.02;  // the pole sits a little up: a hollow base
  GridSpec spec;
  spec.rows = rings;
  spec.columns = columns;
  spec.wrap = true;
  spec.creaseRows = {4, 35};  // foot ring and neck collar
  spec.seamColumns = {0, 15, 30};
  auto angleOf = [columns](int c) { return 2 * kPi * c / columns; };
  GridResult grid = AddGrid(
      mesh, spec,
      [&](int r, int c) { return VasePoint(static_cast<double>(r) / (rings - 1), angleOf(c)); },
      [](int r, int c, int island, int) {
        return Vec2{(c - 15.0 * island) / 15.0, 2.0 * r / 39.0};
      });
  // Bottom: a fan from the pole to ring 0, facing down. It shares ring 0's
  // normals and texture coordinates with the wall, so the base rounds off
  // smoothly; the pole gets one coordinate per segment (no pinched seam).
  const Vec3 poleAt = {0, 0, kPlinthTop + foot};
  const int pole = mesh.AddPosition(poleAt);
  const int poleNormal = mesh.AddNormalSlot();
  for (int c = 0; c < columns; ++c) {
    const int next = (c + 1) % columns;
    const int island = c / 15;
    const int poleTex = mesh.AddTexCoord({(c - 15.0 * island + 0.5) / 15.0, 0.0});
    const int v0 = grid.vertexIndex[c], v1 = grid.vertexIndex[next];
    const int n0 = grid.normalSlot.at({0, c, 0, 0}), n1 = grid.normalSlot.at({0, next, 0, 0});
    const int t0 = grid.texSlot.at({0, c, island, 0}), t1 = grid.texSlot.at({0, next, island, 0});
    AddOutwardFace(mesh, {pole, v1, v0}, {poleNormal, n1, n0}, {poleTex, t1, t0},
                   poleAt + Vec3{0, 0, 1});
  }
}

// A channel-section ribbon spiralling up round the vase, clear of its wall.
static void AddRibbon(BuiltMesh& mesh) {
  const int along = 57, across = 8;
  // Cross-section: (position across, lift away from the vase) per column;
  // a flat channel floor between two flared lips.
  static const double section[8][2] = {{-1.0, 0.35}, {-0.85, 0.17}, {-0.7, 0.0},  {-0.25, 0.0},
                                       {0.25, 0.0},  {0.7, 0.0},    {0.85, 0.17}, {1.0, 0.35}};
  const double halfWidth = 0.036, gap = 0.05, turns = 1.6, startAngle = 0.4;
  const double bottom = -0.30, top = 0.40;
  auto centre = [&](double u) {
    const double z = bottom + u * (top - bottom);
    const double h = (z - kPlinthTop) / (kVaseTop - kPlinthTop);
    const double angle = startAngle + u * 2 * kPi * turns;
    const double r = VaseRadius(h) * 1.05 + gap;
    return Vec3{r * std::cos(angle), r * kVaseDepthRatio * std::sin(angle), z};
  };
  GridSpec spec;
  spec.rows = along;
  spec.columns = across;
  spec.creaseColumns = {2, 5};
  spec.seamRows = {7, 14, 21, 28, 35, 42, 49};  // texture tiles of 7 segments
  AddGrid(
      mesh, spec,
      [&](int r, int c) {
        const double u = static_cast<double>(r) / (along - 1);
        const double du = 1e-4;
        const Vec3 p = centre(u);
        const Vec3 tangent = Normalised(centre(u + du) - centre(u - du));
        const Vec3 outward = Normalised(Vec3{p.x, p.y / kVaseDepthRatio, 0});
        const Vec3 sideways = Normalised(Cross(tangent, outward));  // mostly up
        const Vec3 lift = Normalised(Cross(sideways, tangent));
        return p + sideways * (section[c][0] * halfWidth) + lift * (section[c][1] * halfWidth);
      },
      [](int r, int c, int, int rowIsland) {
        return Vec2{c / 7.0, (r - 7.0 * rowIsland) / 7.0};
      });
}

BuiltMesh BuildVaseSculpture() {
  BuiltMesh mesh;
  AddPlinth(mesh);
  AddVase(mesh);
  AddRibbon(mesh);
  return mesh;
}

// ---------------------------------------------------------------- mesh 2

// One bead: poles on the y axis, 7 rings of 13 points between them, flat
// facets. Faceted normals are indexed per facet and shared by every bead of
// the same kind (normalBase), 104 per kind: 26 cap triangles, 78 band quads.
static void AddBead(BuiltMesh& mesh, Vec3 centre, bool bicone, int normalBase) {
  const int rings = 7, segments = 13;
  const Vec3 size = {0.032, 0.095, 0.062};
  const int top = mesh.AddPosition(centre + Vec3{0, size.y, 0});
  std::vector<int> ring(rings * segments);
  for (int i = 0; i < rings; ++i) {
    const double latitude = kPi / 2 - kPi * (i + 1) / (rings + 1);
    const double radius = bicone ? 1.0 - std::fabs(latitude) / (kPi / 2) : std::cos(latitude);
    const double height = bicone ? latitude / (kPi / 2) : std::sin(latitude);
    for (int j = 0; j < segments; ++j) {
      const double a = 2 * kPi * (j + (bicone ? 0.5 * (i % 2) : 0.0)) / segments;
      ring[i * segments + j] =
          mesh.AddPosition(centre + Vec3{size.x * radius * std::cos(a), size.y * height,
                                         size.z * radius * std::sin(a)});
    }
  }
  const int bottom = mesh.AddPosition(centre + Vec3{0, -size.y, 0});
  int facet = normalBase;
  for (int j = 0; j < segments; ++j, ++facet) {
    const int next = (j + 1) % segments;
    AddOutwardFace(mesh, {top, ring[j], ring[next]}, {facet, facet, facet}, {0, 0, 0}, centre);
  }
  for (int i = 0; i + 1 < rings; ++i) {
    for (int j = 0; j < segments; ++j, ++facet) {
      const int next = (j + 1) % segments;
      const int a = ring[i * segments + j], b = ring[i * segments + next];
      const int c = ring[(i + 1) * segments + next], d = ring[(i + 1) * segments + j];
      AddOutwardFace(mesh, {a, b, c}, {facet, facet, facet}, {0, 0, 0}, centre);
      AddOutwardFace(mesh, {a, c, d}, {facet, facet, facet}, {0, 0, 0}, centre);
    }
  }
  for (int j = 0; j < segments; ++j, ++facet) {
    const int next = (j + 1) % segments;
    const int a = ring[(rings - 1) * segments + j], b = ring[(rings - 1) * segments + next];
    AddOutwardFace(mesh, {bottom, a, b}, {facet, facet, facet}, {0, 0, 0}, centre);
  }
}

BuiltMesh BuildBeadString() {
  BuiltMesh mesh;
  mesh.normalSlots = 208;
  mesh.AddTexCoord({0, 0});
  for (int i = 0; i < 12; ++i) {
    const bool bicone = i % 2 == 1;
    AddBead(mesh, {-0.5 + (i + 0.5) / 12.0, 0, 0}, bicone, bicone ? 104 : 0);
  }
  return mesh;
}

// ---------------------------------------------------------------- mesh 3

// Eight tubes spiralling from the bottom of a ball to its top, four turning
// one way and four the other, so that they cross and weave through each other;
// each swells in and out along its way so crossings pass over and under.
// Every tube ends in a horizontal ring at the very bottom and the very top
// (its tangent vertical there), facing down and up: the scene turns the object
// about that vertical axis below and above the eye, so no opening ever faces
// the eye and the tubes' inner walls never show. Each tube's frame is carried
// along without twisting.
static const double kTubeHalfHeight = 0.45;

struct TubePath {
  double startAngle, turnSign;
};

static Vec3 TubeCentre(const TubePath& path, double u) {
  const double sweep = 2 * kPi * 0.75;  // three quarters of a turn, bottom to top
  const double angle =
      path.startAngle + path.turnSign * sweep * (u - std::sin(2 * kPi * u) / (2 * kPi));
  const double swell = std::sin(kPi * u);
  const double radius = 0.13 + 0.30 * swell * swell +
                        0.035 * path.turnSign * std::sin(kPi * u) * std::sin(5 * kPi * u);
  return {radius * std::cos(angle), radius * std::sin(angle),
          -kTubeHalfHeight + 2 * kTubeHalfHeight * u};
}

BuiltMesh BuildTangledTubes() {
  BuiltMesh mesh;
  mesh.AddTexCoord({0, 0});
  const int rings = 65, around = 16;
  const double tubeRadius = 0.025;
  for (int k = 0; k < 8; ++k) {
    const TubePath path = {2 * kPi * k / 8 + (k % 2) * kPi / 8, k % 2 == 0 ? 1.0 : -1.0};
    std::vector<Vec3> centres(rings), tangents(rings);
    for (int r = 0; r < rings; ++r) {
      const double u = static_cast<double>(r) / (rings - 1);
      centres[r] = TubeCentre(path, u);
      // The radius and angle stand still at both ends: the tangent is exactly vertical.
      tangents[r] = (r == 0 || r == rings - 1)
                        ? Vec3{0, 0, 1}
                        : Normalised(TubeCentre(path, u + 1e-5) - TubeCentre(path, u - 1e-5));
    }
    Vec3 normal = {1, 0, 0};
    std::vector<Vec3> frameN(rings), frameB(rings);
    for (int r = 0; r < rings; ++r) {
      normal = Normalised(normal - tangents[r] * Dot(normal, tangents[r]));
      frameN[r] = normal;
      frameB[r] = Cross(tangents[r], normal);
    }
    GridSpec spec;
    spec.rows = rings;
    spec.columns = around;
    spec.wrap = true;
    // Columns run from N towards B, rows along the tangent: B x T = N, outward.
    AddGrid(
        mesh, spec,
        [&](int r, int c) {
          const double a = 2 * kPi * c / around;
          return centres[r] + (frameN[r] * std::cos(a) + frameB[r] * std::sin(a)) * tubeRadius;
        },
        nullptr);
  }
  return mesh;
}

// ---------------------------------------------------------------- mesh 4

static const double kStripHalfWidth = 0.103448;

BuiltMesh BuildRoadStrip() {
  BuiltMesh mesh;
  const int cells = 6;
  for (int j = 0; j <= cells; ++j) {
    for (int i = 0; i <= cells; ++i) {
      const double x = -kStripHalfWidth + 2 * kStripHalfWidth * i / cells;
      const double y = -0.5 + static_cast<double>(j) / cells;
      mesh.AddPosition({i == cells ? kStripHalfWidth : x, y, 0});
      mesh.AddTexCoord({static_cast<double>(i) / cells, static_cast<double>(j) / cells});
    }
  }
  const int up = mesh.AddNormalSlot();
  for (int j = 0; j < cells; ++j) {
    for (int i = 0; i < cells; ++i) {
      const int a = j * (cells + 1) + i, b = a + 1, c = a + cells + 2, d = a + cells + 1;
      // Split along the diagonal from the low corner a to the high corner c,
      // both triangles counter-clockwise seen from +z.
      mesh.AddFace({a, b, c}, {up, up, up}, {a, b, c});
      mesh.AddFace({a, c, d}, {up, up, up}, {a, c, d});
    }
  }
  return mesh;
}

// ---------------------------------------------------------------- mesh 5

BuiltMesh BuildTorus() {
  BuiltMesh mesh;
  mesh.AddTexCoord({0, 0});
  const int major = 60, minor = 24;
  const double ringRadius = 0.32, tubeRadius = 0.18;
  for (int i = 0; i < major; ++i) {
    const double a = 2 * kPi * i / major;
    for (int j = 0; j < minor; ++j) {
      const double b = 2 * kPi * j / minor;
      const double r = ringRadius + tubeRadius * std::cos(b);
      mesh.AddPosition({r * std::cos(a), r * std::sin(a), tubeRadius * std::sin(b)});
      mesh.AddNormalSlot();
    }
  }
  auto at = [&](int i, int j) { return (i % major) * minor + (j % minor); };
  for (int i = 0; i < major; ++i) {
    const double a = 2 * kPi * (i + 0.5) / major;
    const Vec3 tubeCentre = {ringRadius * std::cos(a), ringRadius * std::sin(a), 0};
    for (int j = 0; j < minor; ++j) {
      const int p = at(i, j), q = at(i + 1, j), s = at(i + 1, j + 1), t = at(i, j + 1);
      AddOutwardFace(mesh, {p, q, s}, {p, q, s}, {0, 0, 0}, tubeCentre);
      AddOutwardFace(mesh, {p, s, t}, {p, s, t}, {0, 0, 0}, tubeCentre);
    }
  }
  return mesh;
}
