// The small scenes through our GL subset over Mesa's GLES 3.
#include <cstdio>

#include "gl_subset/gl_subset.h"
#include "tests/gl_subset/small_scenes.h"
#include "tools/subset_stills/gles_context.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::string error;
  if (!CreateGlesContext(kSceneSize, kSceneSize, &error) ||
      !gl_subset::StartGlSubset(GlesProcAddress, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const bool ok = DrawSmallScenes(argv[1]);
  gl_subset::StopGlSubset();
  DestroyGlesContext();
  return ok ? 0 : 1;
}
