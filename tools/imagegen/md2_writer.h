// Writes the figure as an MD2 model (version 8): one skin name, texture
// coordinates in skin pixels, triangles, one frame per pose with packed byte
// vertices and a normal index, and triangle-list GL commands.
#pragma once
#include <string>
#include <vector>

#include "tools/imagegen/figure_mesh.h"
#include "tools/imagegen/file_writers.h"

struct Md2Frame {
  std::string name;  // at most 15 characters
  std::vector<Vec3> positions;
};

Bytes EncodeMd2(const FigureMesh& mesh, const std::vector<Md2Frame>& frames,
                const std::string& skinName);
