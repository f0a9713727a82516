// imagegen: paints the show's 29 images into data/data.dat (a ZIP of TGA
// files under their bare names), builds the animated figure into
// data/tris2.md2, and leaves two review sheets beside the build. Given an
// icon folder, it also writes the program's icon there, in the hicolor
// theme's layout (<icon-dir>/<size>x<size>/apps/tessaline.png).
//
//   imagegen <data-dir> <review-dir> [<icon-dir>]
//
// Same source, same bytes: every picture comes from fixed seeds, and the
// archive's entries all carry one fixed date. Prints how long each step took.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "resources/data_files.h"
#include "tools/imagegen/emblem_icon.h"
#include "tools/imagegen/figure_mesh.h"
#include "tools/imagegen/figure_motions.h"
#include "tools/imagegen/file_writers.h"
#include "tools/imagegen/md2_writer.h"
#include "tools/imagegen/painters.h"
#include "tools/imagegen/review_sheets.h"
#include "tools/imagegen/text_render.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Writes to a temporary name first, so an interrupted run never leaves a
// half-written file where the show would read it.
bool WriteReplacing(const std::string& path, const std::function<bool(const std::string&)>& write) {
  const std::string temporary = path + ".partial";
  if (!write(temporary)) {
    std::remove(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::fprintf(stderr, "imagegen: cannot move %s into place\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: imagegen <data-dir> <review-dir> [<icon-dir>]\n");
    return 2;
  }
  const std::string dataDir = argv[1], reviewDir = argv[2], iconDir = argc == 4 ? argv[3] : "";
  const Clock::time_point start = Clock::now();
  if (!InitFonts()) return 1;

  const FigureMesh figure = BuildFigureMesh();

  // Archive order: the scenes' images in the order the show loads them, then
  // the four that effects load for themselves. Each cut-out pair is painted
  // once, by whichever of its two entries comes first.
  MaskedPair hex, star, credits;
  bool hexDone = false, starDone = false, creditsDone = false;
  auto part = [](MaskedPair& pair, bool& done, MaskedPair (*paint)(), bool mask) {
    if (!done) pair = paint();
    done = true;
    return std::move(mask ? pair.mask : pair.image);
  };
  struct Job {
    const char* name;
    std::function<Image()> paint;
    bool usesFonts;  // FreeType's faces belong to the main thread
  };
  const std::vector<Job> jobs = {
      {"BG.tga", PaintGlowEnvironment, false},
      {"stone.tga", PaintStone, false},
      {"stig1.tga", [&] { return part(hex, hexDone, PaintHexEmblem, false); }, true},
      {"stigmask.tga", [&] { return part(hex, hexDone, PaintHexEmblem, true); }, true},
      {"marmor.tga", PaintMarble, false},
      {"ai.tga", [&] { return PaintFigureSkin(figure); }, false},
      {"introtxt.tga", PaintIntroText, true},
      {"phil1.tga", PaintPhilFirst, true},
      {"phil2.tga", PaintPhilSecond, true},
      {"starttxt.tga", PaintStartText, true},
      {"pyrtex.tga", PaintPyramidFirst, true},
      {"pyrtex2.tga", PaintPyramidSecond, true},
      {"pyrtex3.tga", PaintPyramidThird, true},
      {"eye.tga", PaintEye, false},
      {"hus.tga", PaintHouseScene, false},
      {"hvit.tga", PaintWhite, false},
      {"cred.tga", [&] { return part(credits, creditsDone, PaintCredits, false); }, true},
      {"onezero.tga", PaintOneZero, true},
      {"veitex.tga", PaintRoad, false},
      {"stjerne.tga", PaintStars, false},
      {"colors.tga", PaintColours, false},
      {"wtfc1.tga", [&] { return part(star, starDone, PaintStarBadge, false); }, true},
      {"wtfcmask.tga", [&] { return part(star, starDone, PaintStarBadge, true); }, true},
      {"coolscroll.tga", PaintCoolScroll, true},
      {"credmask.tga", [&] { return part(credits, creditsDone, PaintCredits, true); }, true},
      {"endscroll.tga", PaintEndScroll, true},
      {"clouds.tga", PaintClouds, false},
      {"Particle.tga", PaintParticle, false},
      {"dot.tga", PaintDot, false},
  };
  // Pictures without text are painted on a second thread. Every painter
  // depends only on its own fixed seeds, so the split changes no byte.
  std::vector<Image> painted(jobs.size());
  std::vector<double> seconds(jobs.size());
  auto runJobs = [&](bool fonts) {
    for (size_t i = 0; i < jobs.size(); ++i) {
      if (jobs[i].usesFonts != fonts) continue;
      const Clock::time_point t = Clock::now();
      painted[i] = jobs[i].paint();
      seconds[i] = SecondsSince(t);
    }
  };
  std::thread worker(runJobs, false);
  runJobs(true);
  worker.join();
  std::vector<NamedImage> images;
  for (size_t i = 0; i < jobs.size(); ++i) {
    images.push_back({jobs[i].name, std::move(painted[i])});
    const Image& image = images.back().image;
    std::printf("imagegen:   %-15s %4d x %-4d %.2f s\n", jobs[i].name, image.width, image.height,
                seconds[i]);
  }
  const double paintSeconds = SecondsSince(start);

  std::vector<ArchiveEntry> entries;
  for (const NamedImage& n : images) entries.push_back({n.name, EncodeTga(n.image)});
  const double encodeSeconds = SecondsSince(start);
  const std::string archivePath = dataDir + "/" + kDataArchiveFileName;
  if (!WriteReplacing(archivePath,
                      [&](const std::string& p) { return WriteZipArchive(p, entries); }))
    return 1;

  // The figure: every frame of every motion, named stand01, stand02, ...
  std::vector<Md2Frame> frames;
  std::vector<std::vector<Vec3>> samples;
  std::vector<std::string> labels;
  const auto& motions = FigureMotions();
  for (int m = 0; m < int(motions.size()); ++m)
    for (int f = 0; f < motions[m].frameCount; ++f) {
      frames.push_back({FrameName(m, f), PoseFigure(figure, MotionPose(m, f))});
      if (f == motions[m].frameCount / 3) {
        samples.push_back(frames.back().positions);
        labels.push_back(std::to_string(m) + " " + frames.back().name);
      }
    }
  // Then five frames across each of the three motions the scenes play.
  for (int m : {kFigureAnimationsPlayed.slot3, kFigureAnimationsPlayed.slot4,
                kFigureAnimationsPlayed.slot12})
    for (int k = 0; k < 5; ++k) {
      const int f = k * motions[m].frameCount / 5;
      samples.push_back(PoseFigure(figure, MotionPose(m, f)));
      labels.push_back(std::to_string(m) + " " + FrameName(m, f));
    }
  const Bytes model = EncodeMd2(figure, frames, kFigureSkinName);
  const std::string modelPath = dataDir + "/" + kFigureModelFileName;
  if (!WriteReplacing(modelPath, [&](const std::string& p) { return WriteFileBytes(p, model); }))
    return 1;
  const double dataSeconds = SecondsSince(start);

  const bool sheetsOk = WritePng(reviewDir + "/imagegen_contact_sheet.png", ContactSheet(images)) &&
                        WritePng(reviewDir + "/imagegen_figure_sheet.png",
                                 FigureSheet(figure, images[5].image, samples, labels));
  DoneFonts();
  // The icon is the badge the colour-swirl scene shows, cut out by its own mask.
  auto named = [&](const char* name) -> const Image& {
    return std::find_if(images.begin(), images.end(),
                        [&](const NamedImage& n) { return n.name == name; })
        ->image;
  };
  const bool iconsOk =
      iconDir.empty() || WriteEmblemIcons(iconDir, named("wtfc1.tga"), named("wtfcmask.tga"));

  FILE* archive = std::fopen(archivePath.c_str(), "rb");
  long archiveBytes = 0;
  if (archive) {
    std::fseek(archive, 0, SEEK_END);
    archiveBytes = std::ftell(archive);
    std::fclose(archive);
  }
  std::printf(
      "imagegen: %zu images painted in %.2f s, encoded after %.2f s; data written after %.2f s; "
      "review sheets "
      "after %.2f s\n",
      images.size(), paintSeconds, encodeSeconds, dataSeconds, SecondsSince(start));
  std::printf(
      "imagegen: %s %ld bytes; %s %zu bytes: %zu vertices, %zu triangles, %zu texture coordinates, "
      "%zu frames, %zu animations\n",
      kDataArchiveFileName, archiveBytes, kFigureModelFileName, model.size(),
      figure.vertices.size(), figure.triangles.size(), figure.texCoords.size(), frames.size(),
      motions.size());
  if (!iconDir.empty() && iconsOk) std::printf("imagegen: icons written to %s\n", iconDir.c_str());
  return sheetsOk && iconsOk ? 0 : 1;
}
