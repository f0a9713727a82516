// tessaline-capture's command line and its exact frame arithmetic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/data_files.h"
#include "tools/capture/capture_options.h"
#include "tools/capture/show_time.h"
#include "tools/capture/video_encoder.h"

namespace {

// Puts the program name in argv[0] ahead of the arguments, as a real command line has it; args
// keeps the strings alive while the parser reads their c_str pointers.
bool Parse(std::vector<std::string> args, CaptureOptions* options, std::string* error) {
  std::vector<const char*> argv = {"tessaline-capture"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  return ParseCaptureOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

// A text that fails to parse is reported as a test failure, and the default ShowTime is returned
// anyway.
ShowTime Time(const std::string& text) {
  ShowTime t;
  std::string error;
  EXPECT_TRUE(ParseShowTime(text, &t, &error)) << text;
  return t;
}

// A rate that fails to parse is reported as a test failure, and the default FrameRate is returned
// anyway.
FrameRate Rate(const std::string& text) {
  FrameRate r;
  std::string error;
  EXPECT_TRUE(ParseFrameRate(text, &r, &error)) << text;
  return r;
}

// Frame n falls at n / fps seconds, and each case expects the smallest such n at or after the
// time. At 60 fps, 1 s is exactly frame 60, and 1.000000001 s needs frame 61. At 60000/1001, frame
// 60 falls at 1.001 s, which shows the exact fraction is used.
TEST(CaptureFrameArithmetic, StillIsFirstFrameAtOrAfterTheTime) {
  struct Case {
    const char* time;
    const char* fps;
    int64_t frame;
  } cases[] = {
      {"0", "60", 1},  // frame 0 is never drawn; the first is frame 1
      {"0.0001", "60", 1},
      {"1", "60", 60},            // exactly on a frame: that frame
      {"1.000000001", "60", 61},  // a hair later: the next one
      {"12.5", "60", 750},
      {"0.5", "10", 5},
      {"0.51", "10", 6},
      {"1", "60000/1001", 60},  // 59.94 fps: frame 60 is at 1.001 s, 59 at 0.984 s
      {"1.001", "60000/1001", 60},
      {"1.0011", "60000/1001", 61},
      {"100", "29.97", 2997},
      {"206", "1000", 206000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstFrameAtOrAfter(Time(c.time), Rate(c.fps)), c.frame)
        << c.time << " s at " << c.fps;
  }
}

// At 12 fps, 3 s is exactly frame 36. The result can be 0: at 60 fps, frame 1 comes at about
// 0.0167 s, after 0.01 s.
TEST(CaptureFrameArithmetic, LastFrameAtOrBeforeAndReadings) {
  EXPECT_EQ(LastFrameAtOrBefore(Time("3"), Rate("12")), 36);
  EXPECT_EQ(LastFrameAtOrBefore(Time("1"), Rate("60000/1001")), 59);
  EXPECT_EQ(LastFrameAtOrBefore(Time("0.01"), Rate("60")), 0);
  // 60 × 1001 / 60000 = 1.001 s.
  EXPECT_DOUBLE_EQ(FrameSeconds(60, Rate("60000/1001")), 1.001);
  EXPECT_EQ(Rate("60000/1001").Text(), "60000/1001");
  EXPECT_EQ(Rate("29.97").FramesPerSecond(), 29.97);
  EXPECT_EQ(Rate("30").Text(), "30");
}

// --out alone selects video mode, with the defaults of 60/1 fps, 800 x 600 and no supersampling.
TEST(CaptureOptions, ModesAndDefaults) {
  CaptureOptions o;
  std::string error;
  ASSERT_TRUE(Parse({"--out", "show.mp4"}, &o, &error)) << error;
  EXPECT_EQ(o.mode, CaptureMode::Video);
  EXPECT_EQ(o.outputPath, "show.mp4");
  EXPECT_EQ(o.fps.numerator, 60);
  EXPECT_EQ(o.fps.denominator, 1);
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_EQ(o.supersample, 1);
  EXPECT_FALSE(o.hasEnd);

  // This mixes the --opt=value and --opt value forms. The render size is --size times the
  // supersample factor: 1024x768 at 2 gives 2048 x 1536.
  ASSERT_TRUE(Parse({"--png=stills", "--at", "3,1.5,12", "--fps=60000/1001", "--size", "1024x768",
                     "--supersample", "2", "--to", "20"},
                    &o, &error))
      << error;
  EXPECT_EQ(o.mode, CaptureMode::Stills);
  EXPECT_EQ(o.stillDir, "stills");
  ASSERT_EQ(o.stillTimes.size(), 3u);
  EXPECT_EQ(o.stillTimes[1].text, "1.5");
  EXPECT_EQ(o.fps.denominator, 1001);
  EXPECT_EQ(o.RenderWidth(), 2048);
  EXPECT_EQ(o.RenderHeight(), 1536);
  EXPECT_TRUE(o.hasEnd);

  ASSERT_TRUE(Parse({"--contact-sheet", "sheet.png", "--fps", "30"}, &o, &error)) << error;
  EXPECT_EQ(o.mode, CaptureMode::ContactSheet);
  ASSERT_TRUE(Parse({"--bench"}, &o, &error)) << error;
  EXPECT_EQ(o.mode, CaptureMode::Bench);
  ASSERT_TRUE(Parse({"--slots", "--fps", "25"}, &o, &error)) << error;
  EXPECT_EQ(o.mode, CaptureMode::Slots);
  EXPECT_EQ(o.fps.numerator, 25);
  ASSERT_TRUE(Parse({"-h"}, &o, &error));
  EXPECT_TRUE(o.help);
  EXPECT_NE(CaptureUsage().find("--supersample"), std::string::npos);
  // --version needs nothing else on the line.
  ASSERT_TRUE(Parse({"--version"}, &o, &error)) << error;
  EXPECT_TRUE(o.version);
  EXPECT_FALSE(o.help);
}

// Every case must fail, and its error must contain the given phrase, so the wording is pinned as
// well as the rejection. 212x159 is exactly 4:3 (212 × 3 = 159 × 4 = 636), so with --out the
// complaint that remains is divisibility by 8.
TEST(CaptureOptions, BadArgumentsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{}, "--out"},
      {{"--out", "a.mp4", "--bench"}, "one at a time"},
      {{"--slots", "--bench"}, "one at a time"},
      {{"--out"}, "needs a value"},
      {{"--out", ""}, "non-empty"},
      {{"--out", "a.avi"}, ".mp4"},
      {{"--out", "noextension"}, ".mp4"},
      {{"--png", "d"}, "--at"},
      {{"--bench", "--at", "3"}, "--png"},
      {{"--png", "d", "--at", "1,,2"}, "not a time"},
      {{"--png", "d", "--at", "-1"}, "not a time"},
      {{"--png", "d", "--at", "1e3"}, "not a time"},
      {{"--bench", "--fps", "0"}, "--fps"},
      {{"--bench", "--fps", "1001"}, "1 to 1000"},
      {{"--bench", "--fps", "0.5"}, "1 to 1000"},
      {{"--bench", "--fps", "60/0"}, "--fps"},
      {{"--bench", "--fps", "60/"}, "--fps"},
      {{"--bench", "--fps", "sixty"}, "--fps"},
      {{"--bench", "--size", "800x601"}, "4:3"},
      {{"--bench", "--size", "800"}, "WIDTHxHEIGHT"},
      {{"--bench", "--size", "80x60"}, "160x120"},
      {{"--bench", "--size", "99999999999x3"}, "WIDTHxHEIGHT"},
      {{"--out", "a.mp4", "--size", "212x159"}, "divisible by 8"},
      {{"--bench", "--supersample", "0"}, "--supersample"},
      {{"--bench", "--supersample", "9"}, "--supersample"},
      {{"--bench", "--size", "4096x3072", "--supersample", "3"}, "at most"},
      {{"--bench", "--to", "0"}, "later than 0"},
      {{"--bench", "--to", "soon"}, "not a time"},
      {{"--bench", "--frobnicate"}, "unknown argument"},
      {{"--bench=yes"}, "takes no value"},
  };
  // Each case starts from fresh options and a fresh error, and the joined arguments label any
  // failure.
  for (const Case& c : cases) {
    CaptureOptions o;
    std::string error;
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    EXPECT_FALSE(Parse(c.args, &o, &error)) << joined;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << joined << "-> " << error;
  }
}

// The container comes from the last path component's extension, in either case: out/show.MP4 gives
// mp4, while dir.mp4/show has no extension and gives an empty name.
TEST(CaptureVideoCommand, FramesOnThePipeAndSoundtrackCutToLength) {
  EXPECT_EQ(VideoContainerFor("out/show.MP4"), "mp4");
  EXPECT_EQ(VideoContainerFor("show.mkv"), "matroska");
  EXPECT_EQ(VideoContainerFor("show.mov"), "mov");
  EXPECT_EQ(VideoContainerFor("dir.mp4/show"), "");

  VideoSettings s;
  s.outputPath = "show.mkv";
  s.audioPath = std::string("data/") + kMusicFileName;
  s.audioSeconds = 2.5;
  s.renderWidth = 1600;
  s.renderHeight = 1200;
  s.supersample = 2;
  s.fps = Rate("60000/1001");
  // The temporary output name ends in .part-1, so the container cannot come from the name and must
  // be passed with -f.
  const std::vector<std::string> args = VideoEncoderCommand(s, ".show.mkv.part-1");
  auto after = [&](const std::string& flag) {
    for (size_t i = 0; i + 1 < args.size(); ++i) {
      if (args[i] == flag) return args[i + 1];
    }
    return std::string();
  };
  EXPECT_EQ(args.front(), "ffmpeg");
  // 1600 x 1200 at supersample 2 is averaged down to 800 x 600 before the frames reach the pipe.
  EXPECT_EQ(after("-video_size"), "800x600");  // the averaged-down size
  EXPECT_EQ(after("-pixel_format"), "yuv420p");
  EXPECT_EQ(after("-colorspace"), "smpte170m");
  EXPECT_EQ(after("-framerate"), "60000/1001");
  // audioSeconds of 2.5 is printed with six decimals, and it cuts the soundtrack to that length.
  EXPECT_EQ(after("-t"), "2.500000");
  EXPECT_EQ(after("-c:v"), "libx264");
  EXPECT_EQ(after("-c:a"), "aac");
  // after returns the first match, so this -f is the format of the raw input frames; the output
  // container's -f comes third from the end.
  EXPECT_EQ(after("-f"), "rawvideo");
  EXPECT_EQ(args[args.size() - 3], "-f");
  EXPECT_EQ(args[args.size() - 2], "matroska");  // the temporary name has no useful extension
  EXPECT_EQ(args.back(), ".show.mkv.part-1");
}

}  // namespace
