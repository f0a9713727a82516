// --from, --segment and --join: which frames each part draws, the tag that
// lets --join check the parts, the options, and the soundtrack offset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/data_files.h"
#include "tools/capture/capture_modes.h"
#include "tools/capture/capture_options.h"
#include "tools/capture/segment_tag.h"
#include "tools/capture/show_schedule.h"
#include "tools/capture/video_encoder.h"

namespace {

// Builds an argv with a program name in front, since the parser reads arguments after the first,
// and parses it. The pointers from c_str stay valid because args is not changed while argv is in
// use. With no error pointer, the parse must succeed, and any message is shown in the failure.
CaptureOptions Options(std::vector<std::string> args, std::string* error = nullptr) {
  std::vector<const char*> argv = {"tessaline-capture"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  CaptureOptions options;
  std::string ignored;
  const bool ok = ParseCaptureOptions(static_cast<int>(argv.size()), argv.data(), &options,
                                      error ? error : &ignored);
  if (!error) {
    EXPECT_TRUE(ok) << ignored;
  }
  // A successful parse empties the caller's string, so a test that reuses one error string across
  // calls can check it for emptiness after each good parse.
  if (error && ok) error->clear();
  return options;
}

// Splitting a range into N parts with --segment i/N must chain the parts, each starting one frame
// after the previous one ends. Together they must end exactly at the whole range's last frame,
// with sizes that differ by at most one frame and no part empty.
TEST(CaptureSegments, PartsCoverTheRangeOnceAndEvenly) {
  struct Case {
    std::vector<std::string> range;  // --fps, --from, --to
    int count;
  } cases[] = {
      {{"--fps", "60"}, 4},
      {{"--fps", "60"}, 7},
      {{"--fps", "10", "--to", "80"}, 4},
      {{"--fps", "10", "--from", "33.33", "--to", "80"}, 3},
      {{"--fps", "60000/1001", "--from", "190"}, 16},
      {{"--fps", "1", "--to", "5"}, 5},  // one frame a part
      {{"--fps", "30"}, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--out", "x.mkv"};
    args.insert(args.end(), c.range.begin(), c.range.end());
    const CaptureOptions whole = Options(args);
    const ShowSchedule schedule = PredictShowSchedule(whole.fps);
    const FrameRange all = CaptureFrameRange(whole, schedule);
    int64_t next = all.first;
    // Starting smallest at INT64_MAX lets the first part's size become the minimum.
    int64_t smallest = INT64_MAX, largest = 0;
    for (int i = 1; i <= c.count; ++i) {
      std::vector<std::string> part = args;
      // Adds, for example, "--segment 2/7" to the same range options as the whole capture.
      part.insert(part.end(), {"--segment", std::to_string(i) + "/" + std::to_string(c.count)});
      const FrameRange range = CaptureFrameRange(Options(part), schedule);
      EXPECT_EQ(range.first, next) << "part " << i << " of " << c.count;
      next = range.last + 1;
      smallest = std::min(smallest, range.last - range.first + 1);
      largest = std::max(largest, range.last - range.first + 1);
    }
    // Reaching all.last + 1 after the last part means the parts left no gap and did not overlap at
    // the end.
    EXPECT_EQ(next, all.last + 1) << c.count << " parts";
    // For example, 10 frames in 4 parts as 3, 3, 2, 2 pass, but 4, 2, 2, 2 fail.
    EXPECT_LE(largest - smallest, 1) << c.count << " parts";
    EXPECT_GE(smallest, 1);
  }
}

// At 10 fps the expected frames are the times multiplied by the rate: 14.3 s gives frame 143 and
// 20 s gives frame 200.
TEST(CaptureSegments, FromStartsAtTheFirstFrameAtOrAfterIt) {
  const CaptureOptions o =
      Options({"--out", "x.mp4", "--fps", "10", "--from", "14.3", "--to", "20"});
  const FrameRange range = CaptureFrameRange(o, PredictShowSchedule(o.fps));
  EXPECT_EQ(range.first, 143);
  EXPECT_EQ(range.last, 200);
  // With --from at 500 s, the range comes out empty, with first greater than last.
  const CaptureOptions late = Options({"--bench", "--from", "500"});
  const FrameRange none = CaptureFrameRange(late, PredictShowSchedule(late.fps));
  EXPECT_GT(none.first, none.last);  // main() refuses it with exit 2
}

// Formatting, parsing and formatting again must give the same text, and the lossless flag must
// survive the trip.
TEST(CaptureSegments, TagRoundTripsAndRejectsAnythingElse) {
  SegmentTag tag;
  tag.index = 3;
  tag.count = 4;
  tag.first = 401;
  tag.last = 600;
  tag.wholeFirst = 1;
  tag.wholeLast = 800;
  tag.fps = "60000/1001";
  tag.width = 160;
  tag.height = 120;
  tag.lossless = true;
  const std::string text = FormatSegmentTag(tag);
  SegmentTag back;
  ASSERT_TRUE(ParseSegmentTag(text, &back)) << text;
  EXPECT_EQ(FormatSegmentTag(back), text);
  EXPECT_TRUE(back.lossless);

  // After the empty and foreign texts, each bad line changes one thing: the codec, an index 5
  // above the count 4, reversed frames, a last frame 900 past the whole 800, or a trailing word.
  const char* bad[] = {
      "",
      "made by someone else",
      "tessaline-segment 3/4 frames 401-600 of 1-800 fps 60 size 160x120 codec vp9",
      "tessaline-segment 5/4 frames 401-600 of 1-800 fps 60 size 160x120 codec ffv1",
      "tessaline-segment 3/4 frames 600-401 of 1-800 fps 60 size 160x120 codec ffv1",
      "tessaline-segment 3/4 frames 401-900 of 1-800 fps 60 size 160x120 codec ffv1",
      "tessaline-segment 3/4 frames 401-600 of 1-800 fps 60 size 160x120 codec ffv1 extra",
  };
  for (const char* text_ : bad) {
    EXPECT_FALSE(ParseSegmentTag(text_, &back)) << text_;
  }
}

// --join accepts its part files whether --out comes after or before them.
TEST(CaptureSegments, OptionsGoodAndBad) {
  std::string error;
  CaptureOptions join = Options({"--join", "a.mkv", "b.mkv", "--out", "j.mkv"}, &error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(join.mode, CaptureMode::Join);
  EXPECT_EQ(join.joinParts, (std::vector<std::string>{"a.mkv", "b.mkv"}));
  join = Options({"--out", "j.mp4", "--join", "a.mp4"}, &error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(join.mode, CaptureMode::Join);
  const CaptureOptions part = Options({"--out", "p.mkv", "--segment", "2/4", "--lossless"}, &error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(part.segmentIndex, 2);
  EXPECT_EQ(part.segmentCount, 4);
  EXPECT_TRUE(part.lossless);

  // Each bad command must fail with a message that contains the given phrase, so the user is told
  // which option is wrong.
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{"--out", "x.mp4", "--segment", "0/4"}, "i/N"},
      {{"--out", "x.mp4", "--segment", "5/4"}, "i/N"},
      {{"--out", "x.mp4", "--segment", "2"}, "i/N"},
      {{"--out", "x.mp4", "--segment", "-1/4"}, "i/N"},
      {{"--png", "d", "--at", "3", "--segment", "1/2"}, "goes with --out"},
      {{"--out", "x.mp4", "--lossless"}, ".mkv"},
      {{"--bench", "--lossless"}, "goes with --out"},
      {{"--out", "x.mp4", "--from", "later"}, "--from"},
      {{"--out", "x.mp4", "--from", "50", "--to", "40"}, "after --to"},
      {{"--join"}, "part files"},
      {{"--join", "a.mkv"}, "needs --out"},
      {{"--join", "a.mkv", "--contact-sheet", "s.png"}, "needs --out"},
      {{"--join", "a.mkv", "--out", "j.mkv", "--to", "3"}, "only the parts"},
      {{"--join", "a.mkv", "--out", "j.mkv", "--segment", "1/2"}, "only the parts"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    // The shared error string is emptied only by a successful parse, so a non-empty message here
    // comes from this call failing.
    Options(c.args, &error);
    EXPECT_NE(error, "") << joined;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << joined << "-> " << error;
  }
}

// A part's encoder command must seek the soundtrack to the part's start, take only the part's
// length of it, use ffv1 when lossless, and carry the tag as the comment metadata.
TEST(CaptureSegments, VideoOfAPartTakesTheMatchingSoundAndItsTag) {
  VideoSettings s;
  s.outputPath = "p.mkv";
  s.audioPath = std::string("data/") + kMusicFileName;
  s.audioStartSeconds = 40;
  s.audioSeconds = 20;
  s.lossless = true;
  s.comment = "tessaline-segment 3/4";
  const std::vector<std::string> args = VideoEncoderCommand(s, ".p.mkv.part-1");
  auto after = [&](const std::string& flag) {
    // Stopping at size minus one ensures every matched flag has a value after it. Only the first
    // occurrence is returned, and an absent flag gives an empty string.
    for (size_t i = 0; i + 1 < args.size(); ++i) {
      if (args[i] == flag) return args[i + 1];
    }
    return std::string();
  };
  EXPECT_EQ(after("-ss"), "40.000000");
  EXPECT_EQ(after("-t"), "20.000000");
  EXPECT_EQ(after("-c:v"), "ffv1");
  EXPECT_EQ(after("-metadata"), "comment=tessaline-segment 3/4");
}

}  // namespace
