// --join PART... --out FILE: the parts of a --segment capture put back
// together. Each part's tag says where it belongs; the parts must make up
// their whole range exactly once. The picture is copied as encoded (every
// part starts on a key frame), and the soundtrack of the whole range is
// muxed in again, so no seam is heard where the parts meet.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "resources/data_files.h"
#include "resources/data_folder.h"
#include "tools/capture/capture_modes.h"
#include "tools/capture/output_file.h"
#include "tools/capture/run_program.h"
#include "tools/capture/segment_tag.h"
#include "tools/capture/video_encoder.h"

namespace {

// A part file paired with the segment tag read from its comment metadata; the tag alone says where
// the part sits in the whole range.
struct Part {
  std::string path;
  SegmentTag tag;
};

// Strips only trailing newlines, carriage returns and spaces, so ffprobe's output and error text
// end cleanly; leading whitespace stays.
std::string Trim(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

// A line of ffmpeg's concat list: the path quoted, each ' written '\''.
std::string ConcatLine(const std::string& path) {
  std::string line = "file '";
  // Inside single quotes only the quote itself needs care: the quote is closed, an escaped quote
  // is written and the quote reopens. For example, the path a'b becomes file 'a'\''b'.
  for (char c : path) line += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return line + "'\n";
}

// ffmpeg's concat demuxer resolves relative entries against the list file, which lives in /tmp, so
// relative paths are anchored to the current directory. If getcwd fails, the path is returned as
// given.
std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}

// Only the fields that describe the whole run are compared; each part's own first and last frames
// differ by design.
bool SameRun(const SegmentTag& a, const SegmentTag& b) {
  return a.count == b.count && a.wholeFirst == b.wholeFirst && a.wholeLast == b.wholeLast &&
         a.fps == b.fps && a.width == b.width && a.height == b.height && a.lossless == b.lossless;
}

}  // namespace

int RunJoinCapture(const CaptureOptions& options, const ShowSchedule&) {
  std::vector<Part> parts;
  // Each part must be a regular file with a readable segment tag; any failure ends the join with
  // kExitBadArguments before anything is written.
  for (const std::string& path : options.joinParts) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
      return CaptureError(kExitBadArguments, "--join: the part " + path + " is missing");
    }
    std::string out, err;
    // ffprobe prints just the value of the format's comment tag, with no key or section wrappers,
    // so out holds the tag text alone.
    if (!RunProgram({"ffprobe", "-v", "error", "-show_entries", "format_tags=comment", "-of",
                     "default=noprint_wrappers=1:nokey=1", path},
                    &out, &err)) {
      return CaptureError(kExitBadArguments,
                          "--join: " + path + " is not a readable video: " + Trim(err));
    }
    Part part;
    part.path = path;
    if (!ParseSegmentTag(Trim(out), &part.tag)) {
      return CaptureError(kExitBadArguments,
                          "--join: " + path + " is not a part made with --segment");
    }
    parts.push_back(part);
  }
  // Comparing every part with the first one is enough, because equality on these fields carries
  // over from one part to the next.
  for (const Part& part : parts) {
    if (!SameRun(part.tag, parts[0].tag)) {
      return CaptureError(kExitBadArguments, "--join: " + part.path + " and " + parts[0].path +
                                                 " do not belong together (" +
                                                 FormatSegmentTag(part.tag) + "; " +
                                                 FormatSegmentTag(parts[0].tag) + ")");
    }
  }
  // Sorting by first frame lets one pass find gaps and overlaps. Two parts with the same first
  // frame keep their given order, and the second is reported as an overlap.
  std::stable_sort(parts.begin(), parts.end(),
                   [](const Part& a, const Part& b) { return a.tag.first < b.tag.first; });
  const SegmentTag& whole = parts[0].tag;
  // next is the frame the following part must start on. With whole 1..300 in parts 1-100, 101-200
  // and 201-300, next goes 1, 101, 201, then 301.
  int64_t next = whole.wholeFirst;
  for (const Part& part : parts) {
    if (part.tag.first > next) {
      return CaptureError(kExitBadArguments, "--join: frames " + std::to_string(next) + " to " +
                                                 std::to_string(part.tag.first - 1) +
                                                 " are missing (a part of the " +
                                                 std::to_string(whole.count) + " is not given)");
    }
    if (part.tag.first < next) {
      return CaptureError(kExitBadArguments, "--join: " + part.path + " overlaps another part" +
                                                 " from frame " + std::to_string(part.tag.first));
    }
    next = part.tag.last + 1;
  }
  // The walk must end one past wholeLast, with as many parts as the tag's count. For example,
  // parts 1-100 and 101-200 of 1..300 stop at next = 201, which is reported as frames 201 to 300
  // missing.
  if (next != whole.wholeLast + 1 || static_cast<int>(parts.size()) != whole.count) {
    return CaptureError(kExitBadArguments, "--join: frames " + std::to_string(next) + " to " +
                                               std::to_string(whole.wholeLast) +
                                               " are missing (a part of the " +
                                               std::to_string(whole.count) + " is not given)");
  }
  const std::string container = VideoContainerFor(options.outputPath);
  // Only the parts' tags tell whether they are FFV1, so this rule is checked here rather than
  // while parsing the options. The copied FFV1 picture needs a Matroska container.
  if (whole.lossless && container != "matroska") {
    return CaptureError(kExitBadArguments, "--join: the parts are FFV1: name the video .mkv");
  }
  const std::string soundtrack = DataPath(kMusicFileName);

  // mkstemp replaces the six X's in place, so afterwards listName names the created file; every
  // later path unlinks it.
  char listName[] = "/tmp/tessaline-join-XXXXXX";
  const int listFd = mkstemp(listName);
  if (listFd < 0) return CaptureError(kExitFailure, "cannot make a temporary file in /tmp");
  std::string list = "ffconcat version 1.0\n";
  for (const Part& part : parts) list += ConcatLine(AbsolutePath(part.path));
  // A short write counts as a failure; the descriptor is closed either way before ffmpeg opens the
  // list by name.
  const bool listWritten =
      write(listFd, list.data(), list.size()) == static_cast<ssize_t>(list.size());
  close(listFd);
  if (!listWritten) {
    unlink(listName);
    return CaptureError(kExitFailure, "cannot write the list of parts in /tmp");
  }

  FrameRate fps;
  std::string error;
  ParseFrameRate(whole.fps, &fps, &error);
  // Frame k is drawn at k/fps, so the range's sound starts at the time of the frame before
  // wholeFirst and ends at wholeLast's time. For example, frames 61 to 120 at 60 fps give a start
  // of 1.0 s and a length of 1.0 s.
  const double audioStart = FrameSeconds(whole.wholeFirst - 1, fps);
  const double audioSeconds = FrameSeconds(whole.wholeLast, fps) - audioStart;
  const std::string partial = PartialOutputName(options.outputPath);
  // -safe 0 lets the list hold absolute paths. The -ss and -t before the second -i trim only the
  // soundtrack input. The picture of input 0 is copied, and the sound is re-encoded as AAC.
  std::vector<std::string> args = {"ffmpeg",   "-hide_banner",
                                   "-nostdin", "-loglevel",
                                   "error",    "-y",
                                   "-f",       "concat",
                                   "-safe",    "0",
                                   "-i",       listName,
                                   "-ss",      FormatSeconds(audioStart),
                                   "-t",       FormatSeconds(audioSeconds),
                                   "-i",       soundtrack,
                                   "-map",     "0:v:0",
                                   "-map",     "1:a:0",
                                   "-c:v",     "copy",
                                   "-c:a",     "aac",
                                   "-b:a",     "192k"};
  // faststart moves the MP4/MOV index to the front of the file once writing ends.
  if (container == "mp4" || container == "mov") {
    args.insert(args.end(), {"-movflags", "+faststart"});
  }
  // The format is named explicitly, so ffmpeg does not choose it from the partial file's name.
  args.insert(args.end(), {"-f", container, partial});
  std::string err;
  const bool joined = RunProgram(args, nullptr, &err);
  // The list is removed whether or not ffmpeg succeeded; on failure the partial output is
  // discarded, so nothing incomplete is left behind.
  unlink(listName);
  if (!joined) {
    DiscardOutputFile(partial);
    return CaptureError(kExitFailure, "ffmpeg could not join the parts: " + Trim(err));
  }
  // The joined video takes its final name only through a successful commit; a failed commit
  // discards the partial file as well.
  if (!CommitOutputFile(partial, options.outputPath, &error)) {
    DiscardOutputFile(partial);
    return CaptureError(kExitFailure, error);
  }
  std::fprintf(stderr, "Joined %zu parts into %s: frames %lld to %lld at %s fps\n", parts.size(),
               options.outputPath.c_str(), static_cast<long long>(whole.wholeFirst),
               static_cast<long long>(whole.wholeLast), whole.fps.c_str());
  return 0;
}
