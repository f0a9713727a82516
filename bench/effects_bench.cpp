// Frame rate of each scene effect drawn alone, offscreen at 800 x 600, as the
// timeline would draw it: clear, identity modelview, the effect, then a
// glFinish standing in for the buffer swap. Prints frames per second.
//
// Wall-clock rates depend on whatever else the machine runs, so CPU time is
// reported too: the whole process's (llvmpipe's rasteriser threads included)
// and the drawing thread's, per frame. On an idle machine with N cores a frame
// takes about max(drawing thread, process / N), which gives the "idle fps"
// estimate. With LP_NUM_THREADS=0 everything runs on the drawing thread.
// "x quad" is the process CPU time per frame relative to the reference quad
// drawn first (a full-screen additive quad plus the frame's clear).
//
// Usage: effects_bench [DATA_ARCHIVE [SECONDS_PER_EFFECT [NAME_PART]]]
// NAME_PART limits the run to the effects whose name contains it.
// The show's start-up loading runs from the folder above the archive's
// data/ (default data/data.dat, as from the build directory); images it
// cannot find are replaced by small made-up textures.
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/resize_scene.h"
#include "app/show_startup.h"
#include "effects/colour_swirl.h"
#include "effects/cube_lattice.h"
#include "effects/lights_fog.h"
#include "effects/mesh_objects.h"
#include "effects/ortho_overlay.h"
#include "effects/scratch_lines.h"
#include "effects/shard_field.h"
#include "effects/telescope_cube.h"
#include "effects/wavy_column.h"
#include "effects/wobble_tunnel.h"
#include "overlays/embedded_meshes.h"
#include "platform/offscreen_context.h"
#include "platform/picture_size.h"
#include "resources/data_files.h"
#include "resources/data_folder.h"
#include "show_state/frame_clock.h"
#include "show_state/mesh_lists.h"
#include "show_state/scene_textures.h"
#include "show_state/scene_timeline.h"
#include "show_state/slow_angles.h"
#include "tests/support/gl_textures.h"

// A texture the data did not provide gets a 64 x 64 grey-blue checker, so the
// effect still draws something of the same cost.
static void StandInIfMissing(TgaTexture& texture) {
  if (texture.textureName != 0) return;
  std::vector<unsigned char> rgb(64 * 64 * 3);
  for (int i = 0; i < 64 * 64; ++i) {
    const bool dark = ((i % 64) / 8 + (i / 64) / 8) % 2;
    rgb[3 * i] = dark ? 60 : 190;
    rgb[3 * i + 1] = dark ? 70 : 200;
    rgb[3 * i + 2] = dark ? 90 : 220;
  }
  texture.textureName = gltest::MakeRgbTexture(64, 64, rgb);
}

static double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

struct EffectRun {
  const char* name;
  std::function<void()> frame;  // after the clear and the identity modelview
};

int main(int argc, char** argv) {
  const std::string archive = argc > 1 ? argv[1] : DataPath(kDataArchiveFileName);
  const double seconds = argc > 2 ? std::atof(argv[2]) : 2.0;
  const std::string only = argc > 3 ? argv[3] : "";
  std::string error;
  if (!platform::CreateOffscreenContext(platform::kPictureWidth, platform::kPictureHeight,
                                        &error)) {
    std::fprintf(stderr, "effects_bench: no offscreen GL context: %s\n", error.c_str());
    return 1;
  }
  std::printf("GL renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  // The show's own start-up, as after window creation, from the folder that
  // holds data/.
  const std::filesystem::path showFolder =
      std::filesystem::path(archive).parent_path().parent_path();
  if (!showFolder.empty()) std::filesystem::current_path(showFolder);
  PrepareShowContext(platform::kPictureWidth, platform::kPictureHeight);
  for (TgaTexture* texture : {&bgTexture, &stoneTexture, &marmorTexture, &veitexTexture,
                              &colorsTexture, &introtxtTexture, &cubeTexture}) {
    StandInIfMissing(*texture);
  }
  // Every effect starts from the state the start-up leaves.
  glPushAttrib(GL_ALL_ATTRIB_BITS);

  const std::vector<EffectRun> runs = {
      // Reference load: one full-screen additive textured quad (about 340 fps
      // measured on an idle machine of this kind). Effects' costs relative to
      // it survive a busy machine better than absolute rates.
      {"reference quad",
       [] {
         glDisable(GL_DEPTH_TEST);
         glEnable(GL_BLEND);
         glBlendFunc(GL_SRC_ALPHA, GL_ONE);
         glBindTexture(GL_TEXTURE_2D, stoneTexture.textureName);
         glBegin(GL_QUADS);
         glTexCoord2f(0.0f, 0.0f);
         glVertex3f(-1.0f, -1.0f, -0.5f);
         glTexCoord2f(1.0f, 0.0f);
         glVertex3f(1.0f, -1.0f, -0.5f);
         glTexCoord2f(1.0f, 1.0f);
         glVertex3f(1.0f, 1.0f, -0.5f);
         glTexCoord2f(0.0f, 1.0f);
         glVertex3f(-1.0f, 1.0f, -0.5f);
         glEnd();
         glDisable(GL_BLEND);
         glEnable(GL_DEPTH_TEST);
       }},
      {"shard field",
       [] {
         glBindTexture(GL_TEXTURE_2D, introtxtTexture.textureName);
         glEnable(GL_BLEND);
         glBlendFunc(GL_SRC_ALPHA, GL_ONE);
         glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
         glTranslatef(0.0f, 0.0f, -100.0f);
         DrawShardField();
       }},
      {"scratch lines",
       [] {
         BeginOrtho2D();
         DrawScratchLines();
         EndOrtho2D();
       }},
      {"wobble tunnel",
       [] {
         glColor3f(1.0f, 1.0f, 1.0f);
         DrawWobbleTunnel(stoneTexture.textureName);
       }},
      {"chrome mesh",
       [] {
         EnablePointLight();
         DrawChromeMesh();
       }},
      {"scrolling strip",
       [] {
         glPushMatrix();
         DrawScrollingStrip();
         glPopMatrix();
       }},
      {"spinning meshes",
       [] {
         EnablePointLight();
         DrawSpinningMeshes();
       }},
      {"marble mesh in fog",
       [] {
         glEnable(GL_FOG);
         SetNearBlackFog();
         EnablePointLight();
         glPushMatrix();
         glTranslatef(-0.5f, 0.0f, -2.0f);
         glRotatef(sceneTimeline.sceneTime * 20.0f, 0.0f, 1.0f, 0.0f);
         glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
         glBindTexture(GL_TEXTURE_2D, marmorTexture.textureName);
         glCallList(meshList1);
         glPopMatrix();
         glDisable(GL_FOG);
       }},
      {"telescope cube",
       [] {
         EnablePointLight();
         DrawTelescopeCube();
       }},
      {"cube lattice",
       [] {
         EnablePointLight();
         DrawCubeLattice();
       }},
      {"wavy column",
       [] {
         glPushMatrix();
         DrawWavyColumn(2.2f, 0.0f, -4.6f, stoneTexture.textureName);
         glPopMatrix();
       }},
      {"colour swirl",
       [] {
         glDisable(GL_LIGHTING);
         glDisable(GL_DEPTH_TEST);
         DrawColourSwirl();
         glEnable(GL_DEPTH_TEST);
       }},
  };

  const unsigned cores =
      std::thread::hardware_concurrency() ? std::thread::hardware_concurrency() : 1;
  std::printf("%u cores; CPU times in ms per frame\n", cores);
  std::printf("%-20s %9s %9s %9s %9s %9s %9s %7s\n", "effect", "wall fps", "wall ms", "process",
              "drawing", "idle fps", "x quad", "frames");
  double referenceProcess = 0;
  for (const EffectRun& run : runs) {
    if (std::string(run.name).find(only) == std::string::npos) continue;
    glPopAttrib();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    ResizeScene(platform::kPictureWidth, platform::kPictureHeight);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_LIGHT1);
    glDisable(GL_BLEND);
    sceneTimeline = {};
    tickPhase = 0.0f;
    int frames = 0;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double threadStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    double elapsed = 0;
    while (elapsed < seconds) {
      // Scene time advances as at 60 frames per second, the tunnel's phase with it.
      sceneTimeline.sceneTime = static_cast<float>(frames * 2.0 / 60.0);
      tickPhase = static_cast<float>(frames * 40.0 / 60.0);
      UpdateSlowAngles();
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glLoadIdentity();
      run.frame();
      glFinish();
      ++frames;
      elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double process = (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / frames;
    const double drawing = (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart) / frames;
    const double idleFrame = std::max(drawing, process / cores);
    if (referenceProcess == 0) referenceProcess = process;
    std::printf("%-20s %9.1f %9.2f %9.2f %9.2f %9.1f %9.2f %7d\n", run.name, frames / elapsed,
                1000.0 * elapsed / frames, 1000.0 * process, 1000.0 * drawing, 1.0 / idleFrame,
                process / referenceProcess, frames);
  }
  platform::DestroyOffscreenContext();
  return 0;
}
