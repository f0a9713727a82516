// Contact sheet and figure sheet. The figure is drawn with a z-buffered
// triangle rasteriser: perspective-free, three-quarter view, skin sampled at
// the nearest texel, lit by one light from the front left.
#include "tools/imagegen/review_sheets.h"

#include <algorithm>
#include <cmath>

#include "tools/imagegen/text_render.h"

namespace {

// The edge of each thumbnail, and the height of the caption band under each cell.
constexpr int kThumb = 256, kLabel = 28;

void Label(Image& sheet, const std::string& text, int x, int y) {
  // The plane is as large as the whole sheet because AddTinted indexes the coverage by sheet
  // pixel.
  Plane cover(sheet.width, sheet.height);
  DrawText(cover, {FontFace::Sans, 16, 0}, text, float(x), float(y));
  AddTinted(sheet, cover, {0.9f, 0.9f, 0.9f});
}

Image RenderFigure(const FigureMesh& mesh, const Image& skin, const std::vector<Vec3>& positions,
                   float yaw, int size) {
  Image image(size, size, {0.16f, 0.17f, 0.2f});
  // Larger z is nearer, so a depth of -1e9 lets the first triangle to cover a pixel win it.
  std::vector<float> depth(size_t(size) * size, -1e9f);
  const float c = std::cos(yaw), s = std::sin(yaw);
  // Seventy model units span the full image edge.
  const float scale = size / 70.0f;
  auto project = [&](Vec3 p) {
    // Turn about the vertical and look along -x from the front: the figure's left (+y) is on the
    // right.
    const float x = p.x * c - p.y * s, y = p.x * s + p.y * c;
    // Screen x comes from the rotated y, and screen y from z flipped so that up stays up. The
    // rotated x becomes the depth.
    return Vec3{size * 0.5f + y * scale, size * 0.55f - p.z * scale, x};
  };
  const Vec3 light = Normalised({0.7f, 0.5f, 0.6f});
  for (const FigureTriangle& t : mesh.triangles) {
    const Vec3 a = project(positions[t.vertex[0]]), b = project(positions[t.vertex[1]]),
               d = project(positions[t.vertex[2]]);
    // The normal is taken from unprojected positions, then turned by the same yaw as the vertices.
    Vec3 n = Normalised(Cross(positions[t.vertex[1]] - positions[t.vertex[0]],
                              positions[t.vertex[2]] - positions[t.vertex[0]]));
    n = {n.x * c - n.y * s, n.x * s + n.y * c, n.z};
    // The absolute value lights both faces alike whatever the winding; 0.35 is the floor for faces
    // turned away from the light.
    const float shade = 0.35f + 0.65f * std::fabs(Dot(n, light));
    // Twice the signed screen area. Dividing by it below makes the weights positive inside the
    // triangle for either winding. Near-zero areas are skipped.
    const float area = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
    if (std::fabs(area) < 1e-6f) continue;
    // The +1 makes up for int() truncating the maximum; the clamps keep the box inside the image.
    const int x0 = std::max(0, int(std::min({a.x, b.x, d.x}))),
              x1 = std::min(size - 1, int(std::max({a.x, b.x, d.x})) + 1);
    const int y0 = std::max(0, int(std::min({a.y, b.y, d.y}))),
              y1 = std::min(size - 1, int(std::max({a.y, b.y, d.y})) + 1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        const float w0 = ((b.x - px) * (d.y - py) - (b.y - py) * (d.x - px)) / area;
        const float w1 = ((d.x - px) * (a.y - py) - (d.y - py) * (a.x - px)) / area;
        const float w2 = 1 - w0 - w1;
        // Pixels whose centre falls outside the triangle are skipped.
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        const float z = a.z * w0 + b.z * w1 + d.z * w2;
        float& zb = depth[size_t(y) * size + x];
        // Ties keep the earlier triangle.
        if (z <= zb) continue;
        zb = z;
        const auto& ta = mesh.texCoords[t.texCoord[0]];
        const auto& tb = mesh.texCoords[t.texCoord[1]];
        const auto& tc = mesh.texCoords[t.texCoord[2]];
        // Texture coordinates are in texel units, blended linearly without perspective and
        // truncated to a texel, then clamped into the skin.
        const int sx = std::clamp(int(ta[0] * w0 + tb[0] * w1 + tc[0] * w2), 0, skin.width - 1);
        const int sy = std::clamp(int(ta[1] * w0 + tb[1] * w1 + tc[1] * w2), 0, skin.height - 1);
        image.at(x, y) = skin.at(sx, sy) * shade;
      }
  }
  return image;
}

}  // namespace

Image ContactSheet(const std::vector<NamedImage>& images) {
  constexpr int kColumns = 6;
  // Ceiling division: 13 images need 3 rows.
  const int rows = int(images.size() + kColumns - 1) / kColumns;
  Image sheet(kColumns * (kThumb + 8) + 8, rows * (kThumb + kLabel + 8) + 8, {0.1f, 0.1f, 0.12f});
  for (size_t i = 0; i < images.size(); ++i) {
    const Image& img = images[i].image;
    const int cx = 8 + int(i % kColumns) * (kThumb + 8),
              cy = 8 + int(i / kColumns) * (kThumb + kLabel + 8);
    for (int y = 0; y < kThumb; ++y)
      for (int x = 0; x < kThumb; ++x) {
        // Box-average the source area under each thumbnail pixel.
        const int sx0 = x * img.width / kThumb,
                  sx1 = std::max(sx0 + 1, (x + 1) * img.width / kThumb);
        const int sy0 = y * img.height / kThumb,
                  sy1 = std::max(sy0 + 1, (y + 1) * img.height / kThumb);
        Rgb sum;
        for (int sy = sy0; sy < sy1; ++sy)
          for (int sx = sx0; sx < sx1; ++sx) sum = sum + img.at(sx, sy);
        sheet.at(cx + x, cy + y) = sum * (1.0f / float((sx1 - sx0) * (sy1 - sy0)));
      }
    // For example "name  1024×1024 · 32": 32 when the image has an alpha plane, 24 otherwise.
    const std::string label = images[i].name + "  " + std::to_string(img.width) + "\xC3\x97" +
                              std::to_string(img.height) +
                              (img.HasAlpha() ? " \xC2\xB7 32" : " \xC2\xB7 24");
    // The label is drawn with its baseline 20 px into the caption band below the thumbnail.
    Label(sheet, label, cx, cy + kThumb + 20);
  }
  return sheet;
}

Image FigureSheet(const FigureMesh& mesh, const Image& skin,
                  const std::vector<std::vector<Vec3>>& frames,
                  const std::vector<std::string>& labels) {
  constexpr int kColumns = 5, kCell = 256;
  const int rows = int(frames.size() + kColumns - 1) / kColumns;
  // Unlike the contact sheet, cells here have no gutters.
  Image sheet(kColumns * kCell, rows * (kCell + kLabel), {0.1f, 0.1f, 0.12f});
  for (size_t i = 0; i < frames.size(); ++i) {
    // A yaw of 0.6 radians gives the three-quarter view.
    const Image view = RenderFigure(mesh, skin, frames[i], 0.6f, kCell);
    const int cx = int(i % kColumns) * kCell, cy = int(i / kColumns) * (kCell + kLabel);
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) sheet.at(cx + x, cy + y) = view.at(x, y);
    // There must be at least as many labels as frames.
    Label(sheet, labels[i], cx + 6, cy + kCell + 20);
  }
  return sheet;
}
