// Prints how long the resource readers take: reading and decoding every image
// of a 29-image archive (and uploading them, on the offscreen GL context), and
// loading an MD2 model from disk.
//   resources_bench [ARCHIVE [MD2]]
// Without arguments it uses data/data.dat and data/tris2.md2 from the working
// directory when they exist, and otherwise builds stand-ins of the same kind
// in a temporary directory.
#include <minizip/zip.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/offscreen_context.h"
#include "platform/picture_size.h"
#include "resources/data_archive.h"
#include "resources/data_files.h"
#include "resources/data_folder.h"
#include "resources/md2_model.h"
#include "resources/tga_decoder.h"
#include "resources/tga_texture.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const char* const kImageNames[29] = {
    "BG.tga",       "stone.tga",     "stig1.tga",  "stigmask.tga", "marmor.tga",   "ai.tga",
    "introtxt.tga", "phil1.tga",     "phil2.tga",  "starttxt.tga", "pyrtex.tga",   "pyrtex2.tga",
    "pyrtex3.tga",  "eye.tga",       "hus.tga",    "hvit.tga",     "cred.tga",     "onezero.tga",
    "veitex.tga",   "stjerne.tga",   "colors.tga", "wtfc1.tga",    "wtfcmask.tga", "coolscroll.tga",
    "credmask.tga", "endscroll.tga", "clouds.tga", "Particle.tga", "dot.tga"};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Figures {
  double best = 1e30, median = 0;
};

template <typename Body>
Figures Time(int runs, Body body) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    body();
    ms.push_back(Ms(Clock::now() - start));
  }
  std::sort(ms.begin(), ms.end());
  return {ms.front(), ms[ms.size() / 2]};
}

std::vector<uint8_t> StandInImage(int index) {
  // Sizes like a demo's: mostly 256 or 512 square, a few 32-bit with alpha.
  const int side = index % 3 == 0 ? 512 : 256;
  const int depth = index % 5 == 0 ? 32 : 24;
  std::vector<uint8_t> bytes(18, 0);
  bytes[2] = 2;
  bytes[12] = side & 0xFF;
  bytes[13] = side >> 8;
  bytes[14] = side & 0xFF;
  bytes[15] = side >> 8;
  bytes[16] = static_cast<uint8_t>(depth);
  uint32_t noise = 12345u + static_cast<uint32_t>(index);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const double wave = std::sin(x * 0.05 + index) * std::cos(y * 0.03);
      const uint8_t base = static_cast<uint8_t>(128 + 100 * wave + (noise >> 28));
      bytes.push_back(base);
      bytes.push_back(static_cast<uint8_t>(base / 2 + x));
      bytes.push_back(static_cast<uint8_t>(255 - base));
      if (depth == 32) bytes.push_back(static_cast<uint8_t>(x ^ y));
    }
  return bytes;
}

bool WriteStandInArchive(const std::string& path) {
  zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
  if (!zip) return false;
  for (int i = 0; i < 29; ++i) {
    const std::vector<uint8_t> image = StandInImage(i);
    zip_fileinfo info = {};
    zipOpenNewFileInZip(zip, kImageNames[i], &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                        Z_DEFAULT_COMPRESSION);
    zipWriteInFileInZip(zip, image.data(), static_cast<unsigned>(image.size()));
    zipCloseFileInZip(zip);
  }
  return zipClose(zip, nullptr) == ZIP_OK;
}

void PutI32(std::vector<uint8_t>& b, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

// A model the size of a typical character: 198 frames, 400 vertices, 700 triangles.
bool WriteStandInModel(const std::string& path) {
  const int32_t frames = 198, vertices = 400, triangles = 700, texCoords = 450;
  const int32_t frameSize = 40 + 4 * vertices;
  const int32_t texOffset = 68, triOffset = texOffset + 4 * texCoords;
  const int32_t frameOffset = triOffset + 12 * triangles;
  std::vector<uint8_t> b(static_cast<size_t>(frameOffset + frames * frameSize), 0);
  const int32_t header[17] = {0x32504449, 8,         256,         256, frameSize, 0,
                              vertices,   texCoords, triangles,   0,   frames,    68,
                              texOffset,  triOffset, frameOffset, 0,   0};
  for (int i = 0; i < 17; ++i) PutI32(b, 4 * static_cast<size_t>(i), header[i]);
  for (int32_t t = 0; t < triangles; ++t)
    for (int c = 0; c < 3; ++c) {
      const size_t at = static_cast<size_t>(triOffset + 12 * t + 2 * c);
      b[at] = static_cast<uint8_t>((t + c) % vertices);
      b[at + 1] = static_cast<uint8_t>(((t + c) % vertices) >> 8);
      b[at + 6] = static_cast<uint8_t>((t * 3 + c) % texCoords);
      b[at + 7] = static_cast<uint8_t>(((t * 3 + c) % texCoords) >> 8);
    }
  const char* animations[] = {"stand", "run", "attack", "pain", "jump", "flip", "salute", "taunt"};
  for (int32_t f = 0; f < frames; ++f) {
    const size_t at = static_cast<size_t>(frameOffset + f * frameSize);
    const float scale[6] = {0.1f, 0.1f, 0.1f, -12, -12, -24};
    std::memcpy(&b[at], scale, sizeof scale);
    const std::string name = std::string(animations[(f / 25) % 8]) + std::to_string(10 + f % 25);
    std::memcpy(&b[at + 24], name.data(), std::min<size_t>(name.size(), 15));
    for (int32_t v = 0; v < 4 * vertices; ++v) b[at + 40 + v] = static_cast<uint8_t>(v * 7 + f);
  }
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  std::fwrite(b.data(), 1, b.size(), out);
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string archivePath = argc > 1 ? argv[1] : DataPath(kDataArchiveFileName);
  std::string modelPath = argc > 2 ? argv[2] : DataPath(kFigureModelFileName);
  fs::path temporary;
  auto scratch = [&]() {
    if (temporary.empty()) {
      std::string pattern = (fs::temp_directory_path() / "tessaline_bench_XXXXXX").string();
      if (mkdtemp(pattern.data())) temporary = pattern;
    }
    return temporary;
  };
  if (!fs::is_regular_file(archivePath)) {
    archivePath = (scratch() / kDataArchiveFileName).string();
    if (!WriteStandInArchive(archivePath)) return 1;
    std::printf("archive: stand-in with 29 generated images, %s\n", archivePath.c_str());
  } else {
    std::printf("archive: %s\n", archivePath.c_str());
  }
  if (!fs::is_regular_file(modelPath)) {
    modelPath = (scratch() / kFigureModelFileName).string();
    if (!WriteStandInModel(modelPath)) return 1;
    std::printf("model: stand-in, 198 frames x 400 vertices, 700 triangles\n");
  } else {
    std::printf("model: %s\n", modelPath.c_str());
  }
  std::printf("archive %.1f KiB, model %.1f KiB\n", fs::file_size(archivePath) / 1024.0,
              fs::file_size(modelPath) / 1024.0);

  // The benchmark reads the archive only, so no loose file beside it interferes.
  DataArchive archive;
  archive.lookupMode = ArchiveOnly;
  if (!archive.OpenArchive(archivePath.c_str())) {
    std::printf("cannot open %s\n", archivePath.c_str());
    return 1;
  }
  uint64_t totalBytes = 0, decoded = 0;
  const Figures readDecode = Time(10, [&] {
    totalBytes = decoded = 0;
    for (const char* name : kImageNames) {
      const MemoryFile file = archive.ReadResource(name);
      totalBytes += file.bytes.size();
      TgaImage image;
      if (DecodeTga(file.bytes.data(), file.bytes.size(), 16384, &image) == TgaDecodeStatus::Ok)
        ++decoded;
      std::free(image.pixels);
    }
  });
  std::printf("read + decode 29 images (%llu decoded, %.1f MiB): best %.1f ms, median %.1f ms\n",
              static_cast<unsigned long long>(decoded), totalBytes / 1048576.0, readDecode.best,
              readDecode.median);

  std::string error;
  if (platform::CreateOffscreenContext(platform::kPictureWidth, platform::kPictureHeight, &error)) {
    static TgaTexture textures[29];
    const Figures upload = Time(5, [&] {
      for (int i = 0; i < 29; ++i) {
        textures[i].LoadTgaTexture(archive.ReadResource(kImageNames[i]));
      }
      glFinish();
    });
    std::printf("read + decode + upload 29 images (Mesa %s): best %.1f ms, median %.1f ms\n",
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)), upload.best,
                upload.median);
    platform::DestroyOffscreenContext();
  } else {
    std::printf("no offscreen GL context (%s): upload not measured\n", error.c_str());
  }
  archive.CloseArchive();

  unsetenv("DISPLAY");  // a failure would show a message box; never wait on one here
  Md2Model model;
  const Figures md2 = Time(20, [&] { LoadMd2Model(model, modelPath.c_str(), kFigureSkinName); });
  std::printf(
      "MD2 load (%zu keyframes, %zu vertices, %zu faces, %zu animations): best %.2f ms, median "
      "%.2f ms\n",
      model.keyframes.size(),
      model.keyframes.empty() ? size_t{0} : model.keyframes[0].vertices.size(),
      model.keyframes.empty() ? size_t{0} : model.keyframes[0].faces.size(),
      model.animations.size(), md2.best, md2.median);
  if (!temporary.empty()) fs::remove_all(temporary);
  return 0;
}
