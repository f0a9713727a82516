// MD2 loading: the axis conversion, keyframes, faces and texture coordinates,
// animations from frame names, and files that must be refused with a message
// box naming them while the model stays as it was.
#include "resources/md2_model.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "resources/data_files.h"
#include "resources/md2_parser.h"
#include "tests/support/md2_fixture.h"
#include "tests/support/scratch_directory.h"

using namespace testfixture;

namespace {

// Parses the bytes with ParseMd2 and checks the returned status against the expected one, printing
// the parser's problem text on a mismatch. The model is returned whatever the status, so callers
// testing refusals get back whatever the parser left in it.
Md2Model Parse(const std::vector<uint8_t>& bytes, Md2ParseStatus expected = Md2ParseStatus::Ok) {
  Md2Model model;
  std::string problem;
  EXPECT_EQ(ParseMd2(bytes.data(), bytes.size(), &model, &problem), expected) << problem;
  return model;
}

// A plain copy of an animation's name and frame range; the defaulted equality lets whole vectors
// be compared in one EXPECT_EQ.
struct AnimationRange {
  std::string name;
  int32_t firstFrame, endFrame;
  bool operator==(const AnimationRange&) const = default;
};

// Builds a file whose frames carry the given names, parses it, and lists the animations found. It
// also requires every first frame to lie in [0, keyframe count) and every end frame below the
// keyframe count, so each case also checks that the ranges stay inside the keyframes.
std::vector<AnimationRange> Animations(const std::vector<std::string>& names) {
  const Md2Model model = Parse(MakeMd2(NamedFramesFixture(names)));
  std::vector<AnimationRange> ranges;
  for (const Md2Animation& a : model.animations)
    ranges.push_back({a.name, a.firstFrame, a.endFrame});
  const int32_t keyframeCount = static_cast<int32_t>(model.keyframes.size());
  for (const AnimationRange& r : ranges) {
    EXPECT_GE(r.firstFrame, 0);
    EXPECT_LT(r.firstFrame, keyframeCount);
    EXPECT_LT(r.endFrame, keyframeCount);
  }
  return ranges;
}

// Zero-pads numbers below 10 to two digits, as in MD2 frame names: Numbered("run", 1, 3) gives
// run01, run02, run03, while 99 stays "run99".
std::vector<std::string> Numbered(const std::string& base, int first, int last) {
  std::vector<std::string> names;
  for (int i = first; i <= last; ++i)
    names.push_back(base + (i < 10 ? "0" : "") + std::to_string(i));
  return names;
}

// Takes the first list by value so it can be appended to and returned without touching the
// caller's copy.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The expectations show the axis swap: with scale {1, 2, 3} the file vertex {10, 20, 30} becomes x
// = 10 * 1 = 10, y = 30 * 3 = 90 and z = -(20 * 2) = -40. So the file's third axis becomes y and
// the second becomes a negated z.
TEST(Md2ParserTest, DecodesVerticesIntoGlAxes) {
  Md2Fixture fixture = NamedFramesFixture({"stand01"});
  fixture.frames[0].scale = {1, 2, 3};
  fixture.frames[0].translate = {0, 0, 0};
  fixture.frames[0].vertices = {{10, 20, 30}, {0, 0, 0}, {255, 255, 255}};
  fixture.frames[0].translate = {0, 0, 0};
  const Md2Model model = Parse(MakeMd2(fixture));
  ASSERT_EQ(model.keyframes.size(), 1u);
  const Md2Vec3 v = model.keyframes[0].vertices[0];
  EXPECT_FLOAT_EQ(v.x, 10);
  EXPECT_FLOAT_EQ(v.y, 90);
  EXPECT_FLOAT_EQ(v.z, -40);

  // A translate is added per axis before the swap, so for the all-255 vertex the file's y gives z
  // = -(255 * 2 + (-2)).
  fixture.frames[0].translate = {1.5f, -2, 4};
  const Md2Vec3 w = Parse(MakeMd2(fixture)).keyframes[0].vertices[2];
  EXPECT_FLOAT_EQ(w.x, 255 * 1 + 1.5f);
  EXPECT_FLOAT_EQ(w.y, 255 * 3 + 4);
  EXPECT_FLOAT_EQ(w.z, -(255 * 2 - 2));
}

// Each triangle holds three vertex indices followed by three texture coordinate indices. u is s
// divided by the skin width, and v is one minus t divided by the skin height: {64, 8} on a 128 x
// 32 skin gives u = 0.5 and v = 1 - 0.25 = 0.75.
TEST(Md2ParserTest, FacesAndTexCoordsLiveInKeyframeZero) {
  Md2Fixture fixture = NamedFramesFixture({"run01", "run02", "run03"});
  fixture.skinWidth = 128;
  fixture.skinHeight = 32;
  fixture.texCoords = {{0, 0}, {64, 8}, {128, 32}};
  fixture.triangles = {{0, 1, 2, 2, 1, 0}, {2, 0, 1, 0, 0, 1}};
  const Md2Model model = Parse(MakeMd2(fixture));
  ASSERT_EQ(model.keyframes.size(), 3u);
  const Md2Keyframe& k0 = model.keyframes[0];
  ASSERT_EQ(k0.faces.size(), 2u);
  EXPECT_EQ(k0.faces[1].vertexIndex[0], 2);
  EXPECT_EQ(k0.faces[1].texCoordIndex[2], 1);
  EXPECT_EQ(k0.faces[0].texCoordIndex[0], 2);
  ASSERT_EQ(k0.texCoords.size(), 3u);
  EXPECT_FLOAT_EQ(k0.texCoords[1].u, 0.5f);
  EXPECT_FLOAT_EQ(k0.texCoords[1].v, 0.75f);
  EXPECT_FLOAT_EQ(k0.texCoords[2].v, 0.0f);
  for (const Md2Keyframe& k : model.keyframes) EXPECT_EQ(k.vertices.size(), 3u);
  EXPECT_TRUE(model.keyframes[1].faces.empty());
  EXPECT_TRUE(model.keyframes[2].texCoords.empty());
  EXPECT_FLOAT_EQ(model.keyframes[2].vertices[0].x, 2);  // frames stay in file order
}

TEST(Md2ParserTest, AnimationsFromFrameNames) {
  using R = AnimationRange;
  EXPECT_EQ(Animations(Concat(Numbered("stand", 1, 40), Numbered("run", 1, 6))),
            (std::vector<R>{{"stand", 0, 40}, {"run", 40, 45}}));
  // Only the last two characters can start the number.
  EXPECT_EQ(Animations({"pain101", "pain102", "pain103", "death001", "death002", "jump10", "jump11",
                        "jump12"}),
            (std::vector<R>{{"pain1", 0, 3}, {"death0", 3, 5}, {"jump", 6, 7}}));
  // A single frame gives no animation.
  EXPECT_TRUE(Animations({"stand01"}).empty());
  // A last frame with a new base name is not an animation of its own.
  EXPECT_EQ(Animations({"a01", "a02", "a03", "b01"}), (std::vector<R>{{"a", 0, 3}}));
}

// Each case numbers its frames so that a range taken from the numbers alone would leave the
// keyframes. The expected ranges fix where the parser puts them instead.
TEST(Md2ParserTest, OddFrameNumberingStaysInsideKeyframes) {
  using R = AnimationRange;
  // Numbered from 00: the first animation would start at -1.
  EXPECT_EQ(Animations(Concat(Numbered("stand", 0, 4), Numbered("run", 0, 3))),
            (std::vector<R>{{"stand", 0, 5}, {"run", 4, 8}}));
  // Numbered from 05 and 99: past the animation's own frames.
  EXPECT_EQ(Animations(Concat(Numbered("walk", 5, 8), Numbered("jump", 99, 99))),
            (std::vector<R>{{"walk", 3, 4}}));
  // Numbers that count down from 99 still give fly the range 2 to 3 inside the five keyframes, and
  // the idle group that follows keeps its own range.
  EXPECT_EQ(Animations({"fly99", "fly98", "fly97", "idle01", "idle02"}),
            (std::vector<R>{{"fly", 2, 3}, {"idle", 3, 4}}));
  // No digits: number 0, the animation starts one frame early.
  EXPECT_EQ(Animations({"x", "walk", "walk", "swim", "swim"}),
            (std::vector<R>{{"x", 0, 1}, {"walk", 0, 3}, {"swim", 2, 4}}));
  // Unterminated 16-character names are cut at 16.
  EXPECT_EQ(Animations({"abcdefghijklmn01", "abcdefghijklmn02", "abcdefghijklmn03"}),
            (std::vector<R>{{"abcdefghijklmn", 0, 2}}));
}

// Damaged headers and sections: each is refused and names what is wrong.
TEST(Md2ParserTest, RefusesDamagedFiles) {
  // A valid two-frame file is the base for every damaged case. Its frame offset is read back so
  // one case can move it exactly one byte later.
  const std::vector<uint8_t> good = MakeMd2(NamedFramesFixture({"a01", "a02"}));
  const int32_t frameOffset = GetInt32(good, kFrameOffset);
  // field is a byte offset into the header where value is written as an int32. value is int64 so
  // that sizes worked out from the file length fit before the cast.
  struct Case {
    const char* label;
    int field;
    int64_t value;
    const char* problem;
  };
  // The frame-size case is one byte under 40 + 4 * 3 = 52. The triangle offset of the file size
  // minus 11 leaves a byte too few for one 12-byte triangle of six int16 indices. The offset near
  // the int32 maximum has to be refused even though adding a section size to it would leave the
  // int32 range.
  const Case cases[] = {
      {"negative skins", kSkinCount, -1, "skin count out of range"},
      {"too many vertices", kVertexCount, 2049, "vertex count out of range"},
      {"negative vertices", kVertexCount, -5, "vertex count out of range"},
      {"huge tex coords", kTexCoordCount, 0x7FFFFFFF, "texture coordinate count out of range"},
      {"negative triangles", kTriangleCount, -1, "triangle count out of range"},
      {"no frames", kFrameCount, 0, "frame count out of range"},
      {"too many frames", kFrameCount, 513, "frame count out of range"},
      {"frame size too small", kFrameSize, 40 + 4 * 3 - 1, "frame size out of range"},
      {"frame size too big", kFrameSize, 8321, "frame size out of range"},
      {"zero skin width", kSkinWidth, 0, "skin size out of range"},
      {"skins past the end", kSkinOffset, 1 << 20, "skins past the end of the file"},
      {"negative offset", kTexCoordOffset, -4, "texture coordinates past the end of the file"},
      {"triangles past the end", kTriangleOffset, static_cast<int64_t>(good.size()) - 11,
       "triangles past the end of the file"},
      {"frames past the end", kFrameOffset, frameOffset + 1, "frames past the end of the file"},
      {"more frames than bytes", kFrameCount, 3, "frames past the end of the file"},
      {"wrap-around offset", kFrameOffset, 0x7FFFFFFF, "frames past the end of the file"},
  };
  // Each case damages a fresh copy of the good file in one header field. It must give Invalid with
  // the exact problem text and leave the fresh model without keyframes.
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    PutInt32(bytes, static_cast<size_t>(c.field), static_cast<int32_t>(c.value));
    Md2Model model;
    std::string problem;
    EXPECT_EQ(ParseMd2(bytes.data(), bytes.size(), &model, &problem), Md2ParseStatus::Invalid)
        << c.label;
    EXPECT_EQ(problem, c.problem) << c.label;
    EXPECT_TRUE(model.keyframes.empty()) << c.label;
  }

  // 67 bytes is one short of the 68-byte MD2 header of seventeen int32 fields.
  std::vector<uint8_t> shortFile(good.begin(), good.begin() + 67);
  Md2Model model;
  std::string problem;
  EXPECT_EQ(ParseMd2(shortFile.data(), shortFile.size(), &model, &problem),
            Md2ParseStatus::Invalid);
  EXPECT_EQ(problem, "file shorter than its header");
  // A wrong version gives its own status, WrongVersion, rather than Invalid; the loader turns this
  // into the "Version not 8" message below.
  std::vector<uint8_t> version7 = good;
  PutInt32(version7, kVersion, 7);
  EXPECT_EQ(ParseMd2(version7.data(), version7.size(), &model, &problem),
            Md2ParseStatus::WrongVersion);
  EXPECT_EQ(ParseMd2(nullptr, 0, &model, &problem), Md2ParseStatus::Invalid);
}

// Corners 0 to 2 are vertex indices and 3 to 5 are texture coordinate indices. Each bad value is
// tried in each corner: 3 is one past the three-entry arrays, and -1 and 32767 sit at the two ends
// of the int16 range. The bad index goes into an added second triangle, so the first one stays
// valid.
TEST(Md2ParserTest, RefusesTriangleIndicesOutsideTheirArrays) {
  for (int corner = 0; corner < 6; ++corner) {
    for (int16_t bad : {int16_t{3}, int16_t{-1}, int16_t{32767}}) {
      Md2Fixture fixture = NamedFramesFixture({"a01", "a02"});
      fixture.triangles.push_back({0, 1, 2, 0, 1, 2});
      fixture.triangles[1][corner] = bad;
      Md2Model model;
      std::string problem;
      const std::vector<uint8_t> bytes = MakeMd2(fixture);
      EXPECT_EQ(ParseMd2(bytes.data(), bytes.size(), &model, &problem), Md2ParseStatus::Invalid);
      EXPECT_EQ(problem,
                corner < 3 ? "vertex index out of range" : "texture coordinate index out of range");
    }
  }
}

// LoadMd2Model from real files: message box texts (mirrored on stderr) and
// a model that keeps its earlier load on every failure.
class Md2LoadTest : public testing::Test {
 protected:
  void SetUp() override {
    // No display: message boxes return at once and only stderr shows them.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
  }
  // Captures stderr around one LoadMd2Model call with the figure skin name, checks the returned
  // success flag, and returns the captured text. That text is the mirrored message-box output, or
  // empty when nothing was shown.
  std::string Load(Md2Model& model, const char* path, bool expected) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadMd2Model(model, path, kFigureSkinName), expected) << path;
    return testing::internal::GetCapturedStderr();
  }
  ScratchDirectory scratch;
};

// Seven named frames give two animations. Loading again must replace the single material rather
// than add a second one, and must put currentAnimation and currentFrame back to 0.
TEST_F(Md2LoadTest, LoadsAndReloadsWithOneMaterial) {
  const std::string path = std::string("data/") + kFigureModelFileName;
  WriteFile(path,
            MakeMd2(NamedFramesFixture(Concat(Numbered("stand", 1, 4), Numbered("run", 1, 3)))));
  Md2Model model;
  EXPECT_EQ(Load(model, path.c_str(), true), "");
  EXPECT_EQ(model.keyframes.size(), 7u);
  EXPECT_EQ(model.animations.size(), 2u);
  ASSERT_EQ(model.materials.size(), 1u);
  EXPECT_STREQ(model.materials[0].imageFile, kFigureSkinName);
  model.currentAnimation = 1;
  model.currentFrame = 5;
  Load(model, path.c_str(), true);
  EXPECT_EQ(model.materials.size(), 1u);
  EXPECT_EQ(model.currentFrame, 0);
  EXPECT_EQ(model.currentAnimation, 0);
  // With a null skin name the load still succeeds, but no material is made.
  EXPECT_TRUE(LoadMd2Model(model, path.c_str(), nullptr));
  EXPECT_TRUE(model.materials.empty());
  model.currentAnimation = 1;
  model.currentFrame = 5;
  // Clear empties keyframes and animations and resets the playback position to 0 as well.
  model.Clear();
  EXPECT_TRUE(model.keyframes.empty());
  EXPECT_TRUE(model.animations.empty());
  EXPECT_EQ(model.currentAnimation, 0);
  EXPECT_EQ(model.currentFrame, 0);
}

TEST_F(Md2LoadTest, FailuresShowTheFileAndKeepTheModel) {
  const std::vector<uint8_t> good = MakeMd2(NamedFramesFixture({"a01", "a02", "a03"}));
  WriteFile("good.md2", good);
  std::vector<uint8_t> version7 = good;
  PutInt32(version7, kVersion, 7);
  WriteFile("v7.md2", version7);
  std::vector<uint8_t> badCount = good;
  PutInt32(badCount, kVertexCount, -3);
  WriteFile("bad.md2", badCount);
  WriteFile("short.md2", std::vector<uint8_t>(good.begin(), good.begin() + 20));
  std::filesystem::create_directory("folder.md2");
  // A directory and a FIFO named like model files must be refused with the same message as a
  // missing file.
  ASSERT_EQ(mkfifo("pipe.md2", 0600), 0);

  Md2Model model;
  // A good load first, then a nonzero frame, so any failed load below that cleared or reset the
  // model would show in the checks.
  Load(model, "good.md2", true);
  model.currentFrame = 1;
  const struct {
    const char* path;
    const char* message;
  } cases[] = {
      {"missing.md2", "Error: Unable to find the file: missing.md2!\n"},
      {"folder.md2", "Error: Unable to find the file: folder.md2!\n"},
      {"pipe.md2", "Error: Unable to find the file: pipe.md2!\n"},
      {"v7.md2", "Error: Invalid file format (Version not 8): v7.md2!\n"},
      {"bad.md2", "Error: Invalid file format (vertex count out of range): bad.md2!\n"},
      {"short.md2", "Error: Invalid file format (file shorter than its header): short.md2!\n"},
  };
  // After every failure the earlier model is untouched: three keyframes, one animation and frame 1
  // as set above.
  for (const auto& c : cases) {
    EXPECT_EQ(Load(model, c.path, false), c.message);
    EXPECT_EQ(model.keyframes.size(), 3u) << c.path;
    EXPECT_EQ(model.currentFrame, 1) << c.path;
    EXPECT_EQ(model.animations.size(), 1u) << c.path;
  }
}

}  // namespace
