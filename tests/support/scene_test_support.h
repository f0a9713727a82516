// Helpers for the tests that load the show's resources and play its scenes:
// a scratch working directory holding a data/ folder that links to the
// generated content, a fresh context with everything loaded, resident memory,
// and a way to draw one composition at a chosen scene time.
#pragma once
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/show_startup.h"
#include "platform/offscreen_context.h"
#include "platform/picture_size.h"
#include "platform/random.h"
#include "resources/data_files.h"
#include "sequencer/compositions.h"
#include "sequencer/startup_loading.h"
#include "sequencer/timeline_frame.h"
#include "show_state/scene_timeline.h"
#include "tests/support/gl_textures.h"

namespace scenetest {

namespace fs = std::filesystem;

inline fs::path GeneratedData() { return fs::path(TESSALINE_DATA_DIR); }

inline bool HaveGeneratedData() {
  return fs::exists(GeneratedData() / kDataArchiveFileName) &&
         fs::exists(GeneratedData() / kFigureModelFileName);
}

// Skips the calling test when the content generators have not run.
#define SCENETEST_REQUIRE_DATA()                                          \
  do {                                                                    \
    if (!scenetest::HaveGeneratedData())                                  \
      GTEST_SKIP() << "generated data missing in " << TESSALINE_DATA_DIR; \
  } while (0)

// Makes <gl scratch>/<name>/ with a data/ folder linking to the generated
// archive and model (each optional), and makes it the working directory until
// destroyed. Loose files can be added to it with Path().
class ScratchShowDirectory {
 public:
  explicit ScratchShowDirectory(const std::string& name, bool withArchive = true,
                                bool withModel = true)
      : previous_(fs::current_path()),
        root_(fs::path(TESSALINE_BUILD_DIR) / "test_scratch" / "gl" / ("scenes_" + name)) {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
    fs::create_directories(root_ / "data");
    for (const char* file : {withArchive ? kDataArchiveFileName : nullptr,
                             withModel ? kFigureModelFileName : nullptr}) {
      if (file) fs::create_symlink(GeneratedData() / file, root_ / "data" / file);
    }
    fs::current_path(root_);
  }
  ~ScratchShowDirectory() {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  ScratchShowDirectory(const ScratchShowDirectory&) = delete;
  ScratchShowDirectory& operator=(const ScratchShowDirectory&) = delete;

  fs::path Path(const std::string& relative) const { return root_ / relative; }

 private:
  fs::path previous_;
  fs::path root_;
};

// A fresh context as after a window creation, with the show's resources loaded.
inline void FreshContextWithResources() {
  // A model that fails to load shows a message box; with no display it only
  // prints, and a test must never wait on a box.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  ASSERT_TRUE(platform::RecreateOffscreenContext());
  PrepareShowContext(platform::kPictureWidth, platform::kPictureHeight);
}

// One frame of a slot at a chosen time, as the timeline draws it (clear,
// identity, composition), without moving the clock.
inline void DrawCompositionAt(int slot, float t) {
  sceneTimeline.sceneSlot = slot;
  sceneTimeline.sceneTime = t;
  ClearSceneFrame();
  DrawSceneComposition(slot);
}

// Replaces a texture's image by one flat colour (2 x 2 texels), so a test can
// tell from the framebuffer which texture reached it.
inline void PaintTexture(GLuint texture, unsigned char r, unsigned char g, unsigned char b) {
  const unsigned char texels[12] = {r, g, b, r, g, b, r, g, b, r, g, b};
  glBindTexture(GL_TEXTURE_2D, texture);
  gltest::UploadTexels(2, 2, GL_RGB, texels);
}

// Bytes this process holds through malloc, mapped or not, in KiB: what it
// has asked for and not given back, whatever the allocator keeps resident
// (the measure of tests/support/malloc_in_use_probe.c, taken in-process).
inline long HeapInUseKiB() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

}  // namespace scenetest
