// The small scenes through Mesa's own GL 1.1 (the reference).
#include <cstdio>

#include "platform/offscreen_context.h"
#include "tests/gl_subset/small_scenes.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::string error;
  if (!platform::CreateOffscreenContext(kSceneSize, kSceneSize, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const bool ok = DrawSmallScenes(argv[1]);
  platform::DestroyOffscreenContext();
  return ok ? 0 : 1;
}
