// The generated figure: the file's header as written, and the model as the
// show's loader reads it: a player-sized figure with the usual animations,
// where the three the scenes play are different motions that loop without a
// jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "content/content_support.h"
#include "resources/data_files.h"
#include "resources/md2_model.h"

namespace {

// Reads the whole model file into memory. If the file cannot be opened, the vector comes back
// empty, and the header test's size assertion stops before any field is read.
std::vector<uint8_t> ReadModelBytes() {
  std::ifstream in(content::ModelPath(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns the index-th 32-bit field of the header, counting from byte 0. For example, index 1
// reads bytes 4 to 7, and index 16 reads bytes 64 to 67, the last four bytes of the 68-byte
// header. Copying with memcpy avoids an unaligned int32 read from the byte buffer.
int32_t HeaderField(const std::vector<uint8_t>& bytes, int index) {
  int32_t v;
  std::memcpy(&v, &bytes[size_t(index) * 4],
              4);  // the test machine is little-endian, as the file is
  return v;
}

// The function-local statics load the model once for every test in the run. Because `loaded` keeps
// its first value, a failed load is reported by EXPECT_TRUE on each call, not only the first.
const Md2Model& LoadedModel() {
  static Md2Model model;
  static bool loaded = LoadMd2Model(model, content::ModelPath().c_str(), kFigureSkinName);
  EXPECT_TRUE(loaded);
  return model;
}

// Largest distance any vertex moves between two keyframes.
float LargestMove(const Md2Keyframe& a, const Md2Keyframe& b) {
  // Vertices are matched by index, and a's count drives the loop. A vertex displaced by (3, 4, 0)
  // contributes a move of 5.
  float largest = 0;
  for (size_t i = 0; i < a.vertices.size(); ++i) {
    const float dx = a.vertices[i].x - b.vertices[i].x, dy = a.vertices[i].y - b.vertices[i].y;
    const float dz = a.vertices[i].z - b.vertices[i].z;
    largest = std::max(largest, std::sqrt(dx * dx + dy * dy + dz * dz));
  }
  return largest;
}

float MeanDistance(const Md2Keyframe& a, const Md2Keyframe& b) {
  // The distances are summed in double before being divided by the vertex count. The result is the
  // average displacement, not the largest one.
  double sum = 0;
  for (size_t i = 0; i < a.vertices.size(); ++i) {
    const float dx = a.vertices[i].x - b.vertices[i].x, dy = a.vertices[i].y - b.vertices[i].y;
    const float dz = a.vertices[i].z - b.vertices[i].z;
    sum += std::sqrt(dx * dx + dy * dy + dz * dz);
  }
  return float(sum / a.vertices.size());
}

TEST(ContentModel, FileHeaderDescribesAVersion8ModelWithTheSkinItIsPaintedFor) {
  const std::vector<uint8_t> bytes = ReadModelBytes();
  // The 68-byte header plus one 64-byte skin name must be present. This keeps every HeaderField
  // read below in range, the highest being index 16 at bytes 64 to 67.
  ASSERT_GE(bytes.size(), 68u + 64u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "IDP2");
  EXPECT_EQ(HeaderField(bytes, 1), 8);
  const int32_t vertexCount = HeaderField(bytes, 6);
  // Each frame takes a 40-byte head plus 4 bytes per vertex. With 500 vertices, for example, the
  // frame size must be 2040.
  EXPECT_EQ(HeaderField(bytes, 4), 40 + 4 * vertexCount) << "frame size";
  // The end-offset field must equal the file's real length, so no data is missing or trailing.
  EXPECT_EQ(HeaderField(bytes, 16), int32_t(bytes.size())) << "end offset";
  const int32_t skinOffset = HeaderField(bytes, 11);
  // The skin offset must point at the NUL-terminated skin name the loader asks for.
  EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[size_t(skinOffset)]), kFigureSkinName);
  // The skin drawn on the model is ai.tga: its size is the one the texture coordinates divide by.
  content::Picture skin;
  ASSERT_TRUE(content::ReadPicture("ai.tga", &skin));
  EXPECT_EQ(HeaderField(bytes, 2), skin.width);
  EXPECT_EQ(HeaderField(bytes, 3), skin.height);
}

TEST(ContentModel, LoadsAsAPlayerSizedFigureWithTheUsualAnimations) {
  const Md2Model& model = LoadedModel();
  ASSERT_FALSE(model.keyframes.empty());
  const Md2Keyframe& first = model.keyframes[0];
  EXPECT_GE(first.vertices.size(), 200u);
  EXPECT_LE(first.vertices.size(), 1000u);
  ASSERT_EQ(model.materials.size(), 1u);
  EXPECT_STREQ(model.materials[0].imageFile, kFigureSkinName);
  // Every texture coordinate must already be normalised into [0, 1] after loading.
  for (const Md2TexCoord& t : first.texCoords) {
    EXPECT_TRUE(t.u >= 0 && t.u <= 1 && t.v >= 0 && t.v <= 1) << t.u << ", " << t.v;
  }
  // Standing: about 56 units from sole to crown, origin near the waist (y is up).
  float low = 1e9f, high = -1e9f;
  // The lowest and highest y over the first keyframe give the figure's standing height and where
  // its soles sit.
  for (const Md2Vec3& v : first.vertices) {
    low = std::min(low, v.y);
    high = std::max(high, v.y);
  }
  EXPECT_NEAR(high - low, 56.0f, 4.0f);
  // Soles at about -24 put the origin roughly 24 units above the ground, near the waist of a
  // 56-unit figure.
  EXPECT_NEAR(low, -24.0f, 2.0f);

  const char* expected[] = {"stand",  "run",     "attack",  "pain1",  "pain2",
                            "pain3",  "jump",    "flip",    "salute", "taunt",
                            "wave",   "point",   "crstand", "crwalk", "crattack",
                            "crpain", "crdeath", "death1",  "death2", "death3"};
  ASSERT_EQ(model.animations.size(), std::size(expected));
  for (size_t i = 0; i < model.animations.size(); ++i) {
    EXPECT_STREQ(model.animations[i].name, expected[i]);
    // Frame ranges are half-open, with endFrame excluded, so each animation must hold at least one
    // frame.
    EXPECT_LT(model.animations[i].firstFrame, model.animations[i].endFrame);
    if (i > 0) {
      // Animations must tile the keyframes with no gap or overlap: each starts exactly where the
      // previous one ends.
      EXPECT_EQ(model.animations[i].firstFrame, model.animations[i - 1].endFrame);
    }
  }
  EXPECT_EQ(model.animations[0].firstFrame, 0);
  // "stand" covers keyframes 0 to 39, which is 40 frames.
  EXPECT_EQ(model.animations[0].endFrame, 40);
}

TEST(ContentModel, TheScenesThreeAnimationsAreDistinctMotionsThatLoopSmoothly) {
  const Md2Model& model = LoadedModel();
  const int animationCount = int(model.animations.size());
  ASSERT_GT(animationCount, 11);
  // Each slot value is taken modulo the animation count. With 20 animations, a slot value of 23
  // would select index 3.
  const int played[] = {kFigureAnimationsPlayed.slot3 % animationCount,
                        kFigureAnimationsPlayed.slot4 % animationCount,
                        kFigureAnimationsPlayed.slot12 % animationCount};
  std::vector<const Md2Keyframe*> middles;
  for (int index : played) {
    const Md2Animation& anim = model.animations[index];
    SCOPED_TRACE(anim.name);
    // Each step of the loop as drawn, including the wrap from the last keyframe to the first.
    float largestStep = 0, smallestStep = 1e9f;
    for (int f = anim.firstFrame; f < anim.endFrame; ++f) {
      // On the last frame the step wraps back to the first. With frames 40 to 45, frame 45 is
      // followed by 40.
      const int next = f + 1 < anim.endFrame ? f + 1 : anim.firstFrame;
      const float move = LargestMove(model.keyframes[f], model.keyframes[next]);
      // The wrap step is the last iteration, so it is judged against the largest ordinary step,
      // which is final by then. With a largest step of 4, the wrap may move at most 6.5. An
      // animation with a single frame has only the wrap step, so largestStep stays 0 and the check
      // below fails.
      if (next != anim.firstFrame) {
        largestStep = std::max(largestStep, move);
        smallestStep = std::min(smallestStep, move);
      } else {
        EXPECT_LE(move, largestStep * 1.5f + 0.5f) << "jump at the loop";
      }
    }
    EXPECT_GT(largestStep, 2.0f) << "the animation moves";
    // The middle keyframe stands for the motion. For frames 40 to 45 it is (40 + 46) / 2 = 43.
    middles.push_back(&model.keyframes[(anim.firstFrame + anim.endFrame) / 2]);
  }
  // Each pair of played animations must differ on average by more than 2 units at their middles.
  // If two slots map to the same index, the distance is 0 and the pair fails.
  for (size_t a = 0; a < middles.size(); ++a)
    for (size_t b = a + 1; b < middles.size(); ++b)
      EXPECT_GT(MeanDistance(*middles[a], *middles[b]), 2.0f)
          << "animations " << played[a] << " and " << played[b];
}

}  // namespace
