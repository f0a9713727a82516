// The whole show played offscreen on the fixed-step clock at 8 frames per
// second, so every frame moves the scene clock by exactly 0.25 units and the
// window and threshold times are hit exactly. After every frame the GL state
// and a few pixels are recorded; the checks below compare them with what each
// slot's composition must leave, slot by slot and across slot boundaries.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/show_frame.h"
#include "gl_test_support.h"
#include "overlays/isosurface.h"
#include "platform/clock.h"
#include "scene_test_support.h"
#include "show_state/frame_clock.h"
#include "show_state/scene_textures.h"

namespace {

constexpr int kFramesPerSecond = 8;  // 2 x 1/8 = 0.25 units per frame, exact in float
constexpr float kStep = 0.25f;

struct FrameRecord {
  int slot = 0;
  float t = 0;
  GLint boundTexture = 0;
  bool blend = false, fog = false, depthTest = false, lighting = false;
  bool light0 = false, light1 = false;
  GLint depthFunc = 0;
  std::array<float, 4> light1Position{};
  std::array<float, 4> colour{};
  float fogEnd = 0;
  float (*sampleField)(float, float, float) = nullptr;
  float isoThreshold = 0;
  bool uniformPicture = false;  // only measured near the end of slot 12
};

bool PictureIsUniform() {
  const auto rgb = platform::ReadOffscreenRgb();
  const int w = platform::OffscreenWidth(), h = platform::OffscreenHeight();
  for (int y = 0; y < h; y += 37)
    for (int x = 0; x < w; x += 41)
      for (int c = 0; c < 3; ++c)
        if (std::abs(rgb[(y * w + x) * 3 + c] - rgb[c]) > 8) return false;  // dithering aside
  return true;
}

FrameRecord Record() {
  FrameRecord r;
  r.slot = sceneTimeline.sceneSlot;
  r.t = sceneTimeline.sceneTime;
  r.boundTexture = gltest::GetInt(GL_TEXTURE_BINDING_2D);
  r.blend = glIsEnabled(GL_BLEND);
  r.fog = glIsEnabled(GL_FOG);
  r.depthTest = glIsEnabled(GL_DEPTH_TEST);
  r.lighting = glIsEnabled(GL_LIGHTING);
  r.light0 = glIsEnabled(GL_LIGHT0);
  r.light1 = glIsEnabled(GL_LIGHT1);
  r.depthFunc = gltest::GetInt(GL_DEPTH_FUNC);
  glGetLightfv(GL_LIGHT1, GL_POSITION, r.light1Position.data());
  glGetFloatv(GL_CURRENT_COLOR, r.colour.data());
  glGetFloatv(GL_FOG_END, &r.fogEnd);
  r.sampleField = isoSettings.sampleField;
  r.isoThreshold = isoSettings.threshold;
  if (r.slot == 12 && r.t > 25.5f) r.uniformPicture = PictureIsUniform();
  return r;
}

// Durations of slots 0..14 in scene-time units.
constexpr float kDurations[15] = {28.5f, 27.5f, 28.2f, 26.0f, 28.0f, 27.0f, 27.0f, 27.0f,
                                  27.0f, 27.0f, 27.5f, 26.0f, 27.0f, 27.0f, 32.0f};

// Closing-fade thresholds; NAN for the slots without a fade.
const float kFadeAfter[15] = {NAN,   27.2f, 27.5f, NAN, 27.8f, 26.5f, NAN, 26.5f,
                              26.5f, 26.5f, NAN,   NAN, 26.5f, NAN,   NAN};

// Camera views: eye, centre (up is +y).
struct View {
  double eye[3], centre[3];
};
const View kViews[8] = {
    {{0, 0, 0}, {0, 0, 0}},
    {{0, 1.4, 2}, {0, 0, 0}},       {{2.4, 1.8, 1.7}, {0, 0, 0}},
    {{0, 0.4, 1.5}, {0, 0, 0}},     {{0, -0.8, 1.5}, {0, 0, 0}},
    {{0.2, 2.3, -0.1}, {0, 1.6, -0.7}}, {{0, -2.5, 2}, {0, 0, 0}},
    {{0.8, 0.1, 0.3}, {0.4, 0, 0}},
};
struct Window {
  float opensAfter;
  int view;
};
const std::vector<Window> kCubeSceneWindows = {{1, 1}, {3, 2}, {6, 3}, {19, 4}, {22, 5}, {25, 6}};
const std::vector<Window> kCloudSceneWindows = {{1, 1},  {3, 2},  {6, 3}, {9, 4},
                                                {11, 5}, {13, 6}, {15, 7}};

int ViewAt(const std::vector<Window>& windows, float t) {
  for (const Window& w : windows)
    if (t > w.opensAfter && t < w.opensAfter + 1) return w.view;
  return 0;
}

// Applies the look-at transform of a view to a point (x, y, z, 1).
std::array<double, 3> LookAtApplied(const View& v, std::array<double, 3> p) {
  double f[3] = {v.centre[0] - v.eye[0], v.centre[1] - v.eye[1], v.centre[2] - v.eye[2]};
  const double fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
  for (double& c : f) c /= fl;
  // s = f x up, up = (0, 1, 0)
  double s[3] = {-f[2], 0, f[0]};
  const double sl = std::sqrt(s[0] * s[0] + s[2] * s[2]);
  for (double& c : s) c /= sl;
  const double u[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2],
                       s[0] * f[1] - s[1] * f[0]};
  const double d[3] = {p[0] - v.eye[0], p[1] - v.eye[1], p[2] - v.eye[2]};
  return {s[0] * d[0] + s[1] * d[1] + s[2] * d[2], u[0] * d[0] + u[1] * d[1] + u[2] * d[2],
          -(f[0] * d[0] + f[1] * d[1] + f[2] * d[2])};
}

bool LightAt(const FrameRecord& r, std::array<double, 3> expected) {
  for (int i = 0; i < 3; ++i)
    if (std::fabs(r.light1Position[i] - expected[i]) > 1e-4) return false;
  return r.light1Position[3] == 1.0f;
}

class Mismatches {
 public:
  void Check(const FrameRecord& r, const std::string& what, bool ok) {
    Entry& e = entries_[what];
    if (ok) return;
    if (e.count++ < 4) e.examples += " (slot " + std::to_string(r.slot) + ", t " + std::to_string(r.t) + ")";
  }
  void Report() const {
    for (const auto& [what, e] : entries_)
      EXPECT_EQ(e.count, 0) << what << ": wrong in " << e.count << " frames, e.g." << e.examples;
  }

 private:
  struct Entry {
    int count = 0;
    std::string examples;
  };
  std::map<std::string, Entry> entries_;
};

}  // namespace

TEST(SceneShow, PlaysEverySlotInOrderWithItsStateFadesAndCuts) {
  SCENETEST_REQUIRE_DATA();
  scenetest::ScratchShowDirectory dir("whole_show");
  sceneTimeline = {};
  platform::ResetRand(1);
  platform::UseFixedStepClock(kFramesPerSecond);
  scenetest::FreshContextWithResources();
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  frameClock.Start();
  const GLint fadeTexture = static_cast<GLint>(hvitTexture.textureName);
  ASSERT_NE(fadeTexture, 0);

  std::vector<FrameRecord> frames;
  bool ended = false;
  for (int i = 0; i < 4000 && !ended; ++i) {
    ended = !RenderShowFrame();
    if (!ended) frames.push_back(Record());
  }
  const int64_t framesBegun = platform::FixedStepFrame();
  platform::UseRealClock();
  ASSERT_TRUE(ended) << "the show did not end by itself after " << frames.size() << " frames";

  // Slot sequence and frame counts. Slot 0 starts at t = 0.25 (the first frame
  // has already advanced the clock); every later slot is first drawn at t = 0.
  // A slot runs while t <= its duration and ends in the frame that passes it.
  std::map<int, int> framesPerSlot;
  for (size_t i = 0; i < frames.size(); ++i) {
    ++framesPerSlot[frames[i].slot];
    if (i > 0 && frames[i].slot != frames[i - 1].slot) {
      EXPECT_EQ(frames[i].slot, frames[i - 1].slot + 1);
      EXPECT_EQ(frames[i].t, 0.0f) << "slot " << frames[i].slot;
    } else if (i > 0) {
      EXPECT_EQ(frames[i].t, frames[i - 1].t + kStep);
    }
  }
  ASSERT_EQ(framesPerSlot.size(), 15u);
  int expectedTotal = 0;
  for (int slot = 0; slot < 15; ++slot) {
    const int expected = static_cast<int>(std::floor(kDurations[slot] / kStep)) + (slot == 0 ? 0 : 1);
    EXPECT_EQ(framesPerSlot[slot], expected) << "slot " << slot;
    expectedTotal += expected;
  }
  // The frame that reaches slot 15 ends the show without drawing.
  EXPECT_EQ(framesBegun, expectedTotal + 1);
  EXPECT_EQ(frames.front().t, kStep);
  EXPECT_EQ(frames.back().slot, 14);
  EXPECT_EQ(frames.back().t, 32.0f);

  // Per-frame checks; each collects the frames it fails on, so a fault shows
  // as one line with a few examples rather than a flood.
  Mismatches mismatches;
  for (const FrameRecord& r : frames) {
    // The closing fade is the last drawing of its frame, so its texture stays bound.
    const bool fadeExpected = !std::isnan(kFadeAfter[r.slot]) && r.t > kFadeAfter[r.slot];
    mismatches.Check(r, "white fade exactly after the slot's threshold",
                     (r.boundTexture == fadeTexture) == fadeExpected);

    // Fog: the tunnel of slot 2 leaves it on through slots 3 and 4; slot 5 turns it off.
    mismatches.Check(r, "fog on in slots 2 to 4 only", r.fog == (r.slot >= 2 && r.slot <= 4));
    // The near-black fog range of slot 5 stays for the rest of the show.
    mismatches.Check(r, "fog end 30 before slot 5, 1.88 from it on",
                     r.slot >= 5 ? std::fabs(r.fogEnd - 1.88f) < 1e-6f : r.fogEnd == 30.0f);
    // The chrome mesh makes depth tests strict from slot 12 on.
    mismatches.Check(r, "depth function LEQUAL before slot 12, LESS from it on",
                     r.depthFunc == (r.slot >= 12 ? GL_LESS : GL_LEQUAL));

    switch (r.slot) {
      case 0:
      case 1:
        mismatches.Check(r, "title shards leave additive half-strength colour",
                         r.blend && r.colour[3] == 0.5f);
        break;
      case 3:
        mismatches.Check(r, "slot 3 leaves both lights off, lighting on",
                         r.lighting && !r.light0 && !r.light1);
        break;
      case 8:
        mismatches.Check(r, "slot 8 ripple field at threshold 30",
                         r.sampleField == &SampleRipple && r.isoThreshold == 30.0f);
        break;
      case 10:
      case 11:
        mismatches.Check(r, "slots 10 and 11 blob field at threshold 30",
                         r.sampleField == &SampleBlobs && r.isoThreshold == 30.0f);
        mismatches.Check(r, "light 1 left on by slot 10, off by slot 11", r.light1 == (r.slot == 10));
        break;
      case 12:
        mismatches.Check(r, "slot 12 leaves blending and both lights off",
                         !r.blend && !r.light0 && !r.light1);
        // With blending off the fade replaces the picture by one flat colour.
        if (r.t > 25.5f)
          mismatches.Check(r, "slot 12 picture flat exactly in its fade frames",
                           r.uniformPicture == fadeExpected);
        break;
      case 13:
        mismatches.Check(r, "slot 13 leaves depth test and lighting on, light 1 off",
                         r.depthTest && r.lighting && !r.light1);
        break;
      case 14:
        mismatches.Check(r, "slot 14 leaves depth test and lighting off", !r.depthTest && !r.lighting);
        break;
      default:
        break;
    }

    // The point light is placed through the camera: in slot 7 through the cut
    // view while a window is open and the identity otherwise; in slot 9
    // through the base view, with the cut's view multiplied on before it.
    if (r.slot == 7) {
      const int view = ViewAt(kCubeSceneWindows, r.t);
      mismatches.Check(r, "slot 7 light through the cut view inside its windows only",
                       LightAt(r, view ? LookAtApplied(kViews[view], {0, 2, 0})
                                       : std::array<double, 3>{0, 2, 0}));
    }
    if (r.slot == 9) {
      const View base = {{0, 0, 2}, {0, 0, 0}};
      const auto throughBase = LookAtApplied(base, {0, 2, 0});
      const int view = ViewAt(kCloudSceneWindows, r.t);
      mismatches.Check(r, "slot 9 light through cut view times base view",
                       LightAt(r, view ? LookAtApplied(kViews[view], throughBase) : throughBase));
    }
  }
  mismatches.Report();

  // The window ends themselves show no cut.
  int windowEndsSeen = 0;
  for (const FrameRecord& r : frames) {
    if (r.slot == 7 && (r.t == 1.0f || r.t == 2.0f || r.t == 19.0f || r.t == 26.0f)) {
      EXPECT_TRUE(LightAt(r, {0, 2, 0})) << "cut applied at window end t = " << r.t;
      ++windowEndsSeen;
    }
  }
  EXPECT_EQ(windowEndsSeen, 4);
}
