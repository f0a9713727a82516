// Frames per second of each overlay effect drawn alone into an 800 x 600
// offscreen frame (Mesa), each frame cleared, drawn and finished. The cloud and
// isosurface are measured both ways: as defined (each leaf / each cell on its
// own) and batched as the demo draws them.
//
// Prints wall-clock frames per second and the process CPU time per frame (all
// threads, llvmpipe's rasteriser threads included), which is steadier than the
// wall clock when other work shares the machine.
//
// Usage: overlay_effects_bench [seconds per effect, default 2]
#include <GL/gl.h>
#include <GL/glu.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "overlays/clouds.h"
#include "overlays/dot_fountain.h"
#include "overlays/image_overlays.h"
#include "overlays/isosurface.h"
#include "overlays/textured_sphere.h"
#include "platform/offscreen_context.h"
#include "resources/scene_textures.h"
#include "sequencer/scene_timeline.h"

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
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, kSize, kSize, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  return name;
}

void SetSceneState() {
  glViewport(0, 0, 800, 600);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45.0, 800.0 / 600.0, 0.1f, 100000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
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

// Per-cell polygoniser: MarchGrid calls it for every cell, as defined.
void MarchCubeEachCell(float x, float y, float z, float scale) { MarchCube(x, y, z, scale); }

void DrawCloudsLeafByLeaf(float z) {
  glPushMatrix();
  glTranslatef(0.0f, 0.0f, z);
  glRotatef(cloudAngle, 0.0f, 1.0f, 0.0f);
  cloudAngle += 1.0f;
  for (const CloudNode* node = cloudList; node; node = node->next) {
    glPushMatrix();
    glTranslatef(node->position[0], node->position[1], node->position[2]);
    DrawCloudTetrahedron(node);
    glPopMatrix();
  }
  glPopMatrix();
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

GLuint imageA, imageB;

struct Effect {
  const char* name;
  void (*prepare)();
  void (*draw)();
};

void NoPrepare() {}
void IsoBlobs() {
  isoSettings.sampleField = SampleBlobs;
  isoSettings.threshold = 30.0f;
  isoSettings.marchCube = MarchCube;
  glEnable(GL_LIGHTING);
}
void IsoBlobsEachCell() {
  IsoBlobs();
  isoSettings.marchCube = MarchCubeEachCell;
}
void IsoRipple() {
  IsoBlobs();
  isoSettings.sampleField = SampleRipple;
}
void IsoRippleEachCell() {
  IsoRipple();
  isoSettings.marchCube = MarchCubeEachCell;
}
void FountainStart() { InitDotFountain(); }

const Effect kEffects[] = {
    {"additive overlay", NoPrepare, [] { DrawAdditiveOverlay(0.0f, 0.0f, -1.8f, imageA); }},
    {"overlay quad (fade)", NoPrepare, [] { DrawOverlayQuad(0.0f, 0.0f, -0.5f, imageA); }},
    {"masked overlay", NoPrepare,
     [] {
       glPushMatrix();
       DrawMaskedOverlay(0.0f, 0.0f, -1.9f, imageA, imageB);
       glPopMatrix();
     }},
    {"onezero scroll", NoPrepare, [] { glPushMatrix(); DrawOnezeroScroll(); glPopMatrix(); }},
    {"end scroll", NoPrepare, [] { glPushMatrix(); DrawEndScroll(); glPopMatrix(); }},
    {"cool scroll", NoPrepare, [] { glPushMatrix(); DrawCoolScroll(); glPopMatrix(); }},
    {"textured sphere", NoPrepare, [] { DrawTexturedSphere(imageA); }},
    {"isosurface blobs, cell by cell", IsoBlobsEachCell, [] { DrawIsosurface(imageA); }},
    {"isosurface blobs", IsoBlobs, [] { DrawIsosurface(imageA); }},
    {"isosurface ripple, cell by cell", IsoRippleEachCell, [] { DrawIsosurface(imageA); }},
    {"isosurface ripple", IsoRipple, [] { DrawIsosurface(imageA); }},
    {"clouds, leaf by leaf", NoPrepare, [] { DrawCloudsLeafByLeaf(-25.0f); }},
    {"clouds", NoPrepare, [] { DrawClouds(-25.0f); }},
    {"dot fountain", FountainStart, [] { DrawDotFountain(); }},
};

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
  std::string error;
  if (!platform::CreateOffscreenContext(800, 600, &error)) {
    std::fprintf(stderr, "No offscreen GL context: %s\n", error.c_str());
    return 1;
  }
  imageA = MakeImage(1);
  imageB = MakeImage(2);
  onezeroTexture.textureName = imageA;
  endscrollTexture.textureName = imageB;
  coolscrollTexture.textureName = imageA;
  cloudTexture.textureName = imageB;
  dotTexture.textureName = imageA;
  cloudList = BuildCloudTetrahedra(cloudDepth);

  std::printf("%-34s %8s %10s %14s\n", "effect (800 x 600, alone)", "fps", "ms/frame", "cpu ms/frame");
  for (const Effect& effect : kEffects) {
    SetSceneState();
    effect.prepare();
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const double cpuStart = ProcessCpuSeconds();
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
    const double cpu = ProcessCpuSeconds() - cpuStart;
    std::printf("%-34s %8.1f %10.2f %14.2f\n", effect.name, frames / elapsed, 1000.0 * elapsed / frames,
                1000.0 * cpu / frames);
  }
  ReleaseCloudList();
  onezeroTexture.textureName = endscrollTexture.textureName = coolscrollTexture.textureName = 0;
  cloudTexture.textureName = dotTexture.textureName = 0;
  platform::DestroyOffscreenContext();
  return 0;
}
