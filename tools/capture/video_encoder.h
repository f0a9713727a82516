// The video file: an ffmpeg process (Debian's ffmpeg program) that reads raw
// YUV 4:2:0 frames on a pipe, encodes them with libx264, muxes the soundtrack in as
// AAC and writes under a temporary name that becomes the final name only
// when ffmpeg has finished cleanly. A writer thread converts and feeds the
// frames, so rendering the next frame overlaps the pipe and the encoder.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/picture_size.h"
#include "tools/capture/show_time.h"

struct VideoSettings {
  std::string outputPath;                     // .mp4, .m4v, .mov or .mkv
  std::string audioPath;                      // muxed in from audioStartSeconds
  double audioStartSeconds = 0;               // where the video's first frame falls in the show
  double audioSeconds = 0;                    // the soundtrack is cut at the video's length
  bool lossless = false;                      // FFV1 (Matroska) instead of H.264
  std::string comment;                        // the container's comment tag ("" for none)
  int renderWidth = platform::kPictureWidth;  // size of the frames handed in
  int renderHeight = platform::kPictureHeight;
  int supersample = 1;  // frames are averaged down by this factor
  FrameRate fps;
};

// The ffmpeg container name for the output file's extension, or "" if unknown.
std::string VideoContainerFor(const std::string& outputPath);

// Seconds as ffmpeg's -ss and -t take them.
std::string FormatSeconds(double seconds);

// The ffmpeg command line (program name first) for these settings, writing to outputFile.
std::vector<std::string> VideoEncoderCommand(const VideoSettings& settings,
                                             const std::string& outputFile);

// Starts ffmpeg and the writer thread. False with a reason if it cannot.
bool OpenVideoEncoder(const VideoSettings& settings, std::string* error);

// Hands over one frame read back from the framebuffer (RGBA, bottom-up, the
// render size) and gives back an emptied buffer for the next one. Waits while
// the writer is two frames behind. False once the encoder has failed.
bool SubmitVideoFrame(std::vector<uint8_t>* rgba);

// Sends the last frames, closes the pipe, waits for ffmpeg and puts the file
// in place. False with a reason (ffmpeg's own last words included) on failure,
// in which case no file is left.
bool FinishVideoEncoder(std::string* error);

// Stops ffmpeg at once and removes the partial file (interrupt, other errors).
void AbortVideoEncoder();

// Where the time went, in seconds, for the summary: the render thread waiting
// for the writer, the writer converting frames and waiting on the pipe, and
// the CPU time ffmpeg used (known once it has finished).
double VideoRenderWaitSeconds();
double VideoConvertSeconds();
double VideoPipeWaitSeconds();
double VideoEncoderCpuSeconds();
