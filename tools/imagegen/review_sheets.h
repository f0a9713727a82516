// Pictures for reviewers, written beside the build (never into data/): a
// contact sheet of every image, and a sheet of the figure in each animation
// drawn with its skin by a small software renderer.
#pragma once
#include <string>
#include <vector>

#include "tools/imagegen/figure_mesh.h"
#include "tools/imagegen/raster.h"

struct NamedImage {
  std::string name;  // file name in the archive, e.g. "BG.tga"
  Image image;
};

Image ContactSheet(const std::vector<NamedImage>& images);
// frames[i] is one posed frame per animation; labels name them.
Image FigureSheet(const FigureMesh& mesh, const Image& skin,
                  const std::vector<std::vector<Vec3>>& frames,
                  const std::vector<std::string>& labels);
