// Fuzz target: the MD2 parser on arbitrary bytes. A model it accepts must be
// safe to draw: every index the drawing uses lies inside its array.
#include <cstdint>
#include <string>

#include "resources/md2_parser.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

// Whether the last input was accepted (the corpus replay checks it).
bool fuzzInputAccepted = false;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Md2Model model;
  std::string problem;
  fuzzInputAccepted = false;
  if (ParseMd2(data, size, &model, &problem) != Md2ParseStatus::Ok) {
    Check(model.keyframes.empty());
    return 0;
  }
  fuzzInputAccepted = true;
  const int32_t keyframes = static_cast<int32_t>(model.keyframes.size());
  Check(keyframes > 0);
  for (const Md2Animation& animation : model.animations) {
    Check(animation.firstFrame >= 0 && animation.firstFrame < keyframes);
    Check(animation.endFrame > 0 && animation.endFrame < keyframes);
  }
  const Md2Keyframe& base = model.keyframes[0];
  for (const Md2Face& face : base.faces)
    for (int c = 0; c < 3; ++c) {
      Check(face.vertexIndex[c] >= 0 &&
            face.vertexIndex[c] < static_cast<int32_t>(base.vertices.size()));
      Check(face.texCoordIndex[c] >= 0 &&
            face.texCoordIndex[c] < static_cast<int32_t>(base.texCoords.size()));
    }
  for (const Md2Keyframe& keyframe : model.keyframes)
    Check(keyframe.vertices.size() == base.vertices.size());
  return 0;
}
