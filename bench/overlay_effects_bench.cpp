// Frames per second of each overlay effect drawn alone into an 800 x 600
// offscreen frame (Mesa), each frame cleared, drawn and finished. The cloud and
// isosurface are measured both ways: as defined (each leaf / each cell on its
// own) and batched as the demo draws them.
//
// Wall-clock rates depend on whatever else the machine runs, so CPU time is
// reported too: the whole process's (llvmpipe's rasteriser threads included)
// and the drawing thread's, per frame. On an idle machine with N cores a frame
// takes about max(drawing thread, process / N): the "idle fps" estimate.
// "x quad" is the process CPU time per frame relative to the reference, one
// full-screen additive quad plus the clear (about 340 fps on an idle machine).
//
// Usage: overlay_effects_bench [DATA_ARCHIVE [SECONDS_PER_EFFECT]]
// With the archive (default data/data.dat, as from the build directory) the
// effects draw the show's images; without it, made-up textures.
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "app/resize_scene.h"
#include "overlays/clouds.h"
#include "overlays/dot_fountain.h"
#include "overlays/image_overlays.h"
#include "overlays/isosurface.h"
#include "overlays/textured_sphere.h"
#include "platform/offscreen_context.h"
#include "platform/picture_size.h"
#include "resources/data_files.h"
#include "resources/data_folder.h"
#include "show_state/scene_textures.h"
#include "show_state/scene_timeline.h"
#include "tests/support/gl_textures.h"
#include "tests/support/reference_drawings.h"

namespace {

GLuint MakeImage(int seed) {
  constexpr int kSize = 256;
  std::vector<unsigned char> rgb;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      rgb.push_back(static_cast<unsigned char>((x * 3 + seed * 40) & 255));
      rgb.push_back(static_cast<unsigned char>((y * 2 + seed * 70) & 255));
      rgb.push_back(static_cast<unsigned char>(((x ^ y) + seed * 90) & 255));
    }
  }
  return gltest::MakeRgbTexture(kSize, kSize, rgb);
}

void SetSceneState() {
  ResizeScene(platform::kPictureWidth, platform::kPictureHeight);
  glShadeModel(GL_SMOOTH);
  glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_LIGHT0);
  glDisable(GL_LIGHTING);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

// The show's image if the archive has it, else a made-up one.
GLuint ImageOr(TgaTexture& texture, const char* name, int seed) {
  if (dataArchive.isOpen) {
    texture.LoadTgaTexture(dataArchive.ReadResource(name));
    if (texture.textureName) return texture.textureName;
  }
  texture.textureName = MakeImage(seed);
  return texture.textureName;
}

GLuint imageA, imageB;

struct Effect {
  const char* name;
  void (*prepare)();
  void (*draw)();
};

// The isosurface's settings for the run being measured, as the scenes pass them.
IsoSettings isoRun;

void NoPrepare() {}
void IsoBlobs() {
  isoRun = {.threshold = 30.0f, .sampleField = SampleBlobs, .marchCube = MarchCube};
  glEnable(GL_LIGHTING);
}
void IsoBlobsEachCell() {
  IsoBlobs();
  isoRun.marchCube = gltest::MarchCubeEachCell;
}
void IsoRipple() {
  IsoBlobs();
  isoRun.sampleField = SampleRipple;
}
void IsoRippleEachCell() {
  IsoRipple();
  isoRun.marchCube = gltest::MarchCubeEachCell;
}
// The fountain some way into its scene, dots spread out and fading.
void FountainStart() {
  InitDotFountain();
  for (int frame = 0; frame < 60; ++frame) {
    glPushMatrix();
    DrawDotFountain();
    glPopMatrix();
  }
}

const Effect kEffects[] = {
    {"reference quad", NoPrepare, [] { DrawAdditiveOverlay(0.0f, 0.0f, -0.5f, imageA); }},
    {"additive overlay", NoPrepare, [] { DrawAdditiveOverlay(0.0f, 0.0f, -1.8f, imageA); }},
    {"overlay quad (fade)", NoPrepare, [] { DrawOverlayQuad(0.0f, 0.0f, -0.5f, imageA); }},
    {"masked overlay", NoPrepare,
     [] {
       glPushMatrix();
       DrawMaskedOverlay(0.0f, 0.0f, -1.9f, imageA, imageB);
       glPopMatrix();
     }},
    {"onezero scroll", NoPrepare,
     [] {
       glPushMatrix();
       DrawOnezeroScroll();
       glPopMatrix();
     }},
    {"end scroll", NoPrepare,
     [] {
       glPushMatrix();
       DrawEndScroll();
       glPopMatrix();
     }},
    {"cool scroll", NoPrepare,
     [] {
       glPushMatrix();
       DrawCoolScroll();
       glPopMatrix();
     }},
    {"textured sphere", NoPrepare, [] { DrawTexturedSphere(imageA); }},
    {"isosurface blobs, cell by cell", IsoBlobsEachCell, [] { DrawIsosurface(isoRun, imageA); }},
    {"isosurface blobs", IsoBlobs, [] { DrawIsosurface(isoRun, imageA); }},
    {"isosurface ripple, cell by cell", IsoRippleEachCell, [] { DrawIsosurface(isoRun, imageA); }},
    {"isosurface ripple", IsoRipple, [] { DrawIsosurface(isoRun, imageA); }},
    {"clouds, leaf by leaf", NoPrepare, [] { gltest::DrawCloudsLeafByLeaf(-25.0f); }},
    {"clouds", NoPrepare, [] { DrawClouds(-25.0f); }},
    {"dot fountain, dot by dot (no update)", FountainStart, [] { gltest::DrawDotsOneByOne(); }},
    {"dot fountain", FountainStart, [] { DrawDotFountain(); }},
};

}  // namespace

int main(int argc, char** argv) {
  const std::string archive = argc > 1 ? argv[1] : DataPath(kDataArchiveFileName);
  const double seconds = argc > 2 ? std::atof(argv[2]) : 2.0;
  std::string error;
  if (!platform::CreateOffscreenContext(platform::kPictureWidth, platform::kPictureHeight,
                                        &error)) {
    std::fprintf(stderr, "No offscreen GL context: %s\n", error.c_str());
    return 1;
  }
  dataArchive.OpenArchive(archive.c_str());
  std::printf("images: %s\n", dataArchive.isOpen ? archive.c_str() : "made up (no archive)");
  imageA = ImageOr(stoneTexture, "stone.tga", 1);
  imageB = ImageOr(eyeTexture, "eye.tga", 2);
  ImageOr(onezeroTexture, "onezero.tga", 3);
  ImageOr(endscrollTexture, "endscroll.tga", 4);
  ImageOr(coolscrollTexture, "coolscroll.tga", 5);
  ImageOr(cloudTexture, "clouds.tga", 6);
  ImageOr(dotTexture, "dot.tga", 7);
  cloudList = BuildCloudTetrahedra(kCloudDepth);

  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::printf("%-38s %8s %9s %9s %9s %9s %7s\n", "effect (800 x 600, alone)", "fps", "ms/frame",
              "cpu ms", "drawing", "idle fps", "x quad");
  double referenceCpu = 0.0;
  for (const Effect& effect : kEffects) {
    SetSceneState();
    effect.prepare();
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const double processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double threadStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    int frames = 0;
    double elapsed = 0.0;
    while (elapsed < seconds || frames < 10) {
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glLoadIdentity();
      sceneTimeline.sceneTime = frames * (2.0f / 60.0f);
      effect.draw();
      glFinish();
      ++frames;
      elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double process = (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) / frames;
    const double drawing = (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart) / frames;
    if (referenceCpu == 0.0) referenceCpu = process;
    const double idleFrame = std::max(drawing, process / cores);
    std::printf("%-38s %8.1f %9.2f %9.2f %9.2f %9.1f %7.2f\n", effect.name, frames / elapsed,
                1000.0 * elapsed / frames, 1000.0 * process, 1000.0 * drawing, 1.0 / idleFrame,
                process / referenceCpu);
  }
  ReleaseCloudList();
  platform::DestroyOffscreenContext();
  return 0;
}
