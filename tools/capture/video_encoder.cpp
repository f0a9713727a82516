// ffmpeg-backed video writer with a frame-feeding thread; see video_encoder.h.
#include "tools/capture/video_encoder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "tools/capture/frame_pixels.h"
#include "tools/capture/output_file.h"

extern char** environ;

namespace {

// Frames read back but not yet written: one being written, one waiting.
constexpr size_t kMaxPendingFrames = 2;
constexpr int kPipeBytes = 1 << 20;
// After the last frame ffmpeg finishes the file in a second or two; one that
// has not after this long has stalled, is stopped, and the capture fails.
constexpr int kEncoderFinishSeconds = 60;
// The temporary file, created by us, reaches ffmpeg as this descriptor and
// is named to it through /proc: never a name ffmpeg could take for a
// protocol, and never a path a planted link could redirect.
constexpr int kOutputFdInEncoder = 3;
// ffmpeg runs this many nice steps below the renderer. At equal priority it
// encodes each frame the moment it arrives, cutting into the renderer's
// threads, and then has nothing left for the moments the renderer leaves a
// core idle; a little lower, it lags a few frames behind and fills those
// moments (a whole capture on two cores took about a tenth less time). Not
// lower still: beside other busy programs a nice-19 encoder starved and the
// capture crawled.
constexpr int kEncoderNiceSteps = 10;

VideoSettings settings;
std::string partialPath;
pid_t encoderPid = -1;
int pipeFd = -1;
int outputFd = -1;  // the temporary file, open for ffmpeg
int waitError = 0;  // errno of a failed waitpid
int logFd = -1;     // ffmpeg's standard error, an unlinked temporary file

std::thread writer;
std::mutex queueMutex;
std::condition_variable queueChanged;
std::deque<std::vector<uint8_t>> pendingFrames;
std::vector<std::vector<uint8_t>> spareFrames;
bool closing = false;
bool writerFinished = false;
bool writeFailed = false;
std::string writeError;
double renderWaitSeconds = 0.0;
double pipeWaitSeconds = 0.0;
double convertSeconds = 0.0;
double encoderCpuSeconds = 0.0;

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

void WriterLoop() {
  const int k = settings.supersample;
  const int width = settings.renderWidth / k;
  const int height = settings.renderHeight / k;
  std::vector<uint8_t> rgb;
  std::vector<uint8_t> yuv(static_cast<size_t>(width) * height * 3 / 2);
  for (;;) {
    std::vector<uint8_t> frame;
    bool failed = false;
    int failure = 0;
    {
      std::unique_lock<std::mutex> lock(queueMutex);
      queueChanged.wait(lock, [] { return !pendingFrames.empty() || closing; });
      if (pendingFrames.empty()) {
        writerFinished = true;
        queueChanged.notify_all();
        return;
      }
      frame = std::move(pendingFrames.front());
      pendingFrames.pop_front();
      failed = writeFailed;
    }
    // After a failure frames are still taken off the queue, so that the
    // render thread never waits on a writer that has stopped.
    if (!failed) {
      const auto convertStart = std::chrono::steady_clock::now();
      ConvertFrameToYuv420(frame.data(), settings.renderWidth, settings.renderHeight, k, &rgb,
                           yuv.data());
      convertSeconds += SecondsSince(convertStart);
      const auto start = std::chrono::steady_clock::now();
      failed = !WriteAll(pipeFd, yuv.data(), yuv.size());
      failure = errno;
      pipeWaitSeconds += SecondsSince(start);
    }
    std::lock_guard<std::mutex> lock(queueMutex);
    if (failed && !writeFailed) {
      writeFailed = true;
      writeError = std::string("ffmpeg stopped taking frames (") + std::strerror(failure) + ")";
    }
    spareFrames.push_back(std::move(frame));
    queueChanged.notify_all();
  }
}

// The last lines ffmpeg wrote to its standard error.
std::string EncoderLog() {
  if (logFd < 0) return "";
  std::string text;
  char buffer[4096];
  lseek(logFd, 0, SEEK_SET);
  ssize_t n;
  while ((n = read(logFd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  const size_t keep = 2000;
  if (text.size() > keep) text = "..." + text.substr(text.size() - keep);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// Lets the writer send what is queued and stop. False if it has not within
// the time given (ffmpeg no longer reads the pipe); the writer is then still
// running, blocked on the pipe until ffmpeg is stopped.
bool StopWriter(std::chrono::seconds limit) {
  std::unique_lock<std::mutex> lock(queueMutex);
  closing = true;
  queueChanged.notify_all();
  const bool stopped = queueChanged.wait_for(lock, limit, [] { return writerFinished; });
  lock.unlock();
  if (stopped && writer.joinable()) writer.join();
  return stopped;
}

void JoinWriter() {
  {
    std::lock_guard<std::mutex> lock(queueMutex);
    closing = true;
  }
  queueChanged.notify_all();
  if (writer.joinable()) writer.join();
}

double ChildrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

constexpr int kEncoderKilled = -1;   // died of a signal
constexpr int kEncoderUnknown = -2;  // waitpid failed: the result is not known
constexpr int kEncoderStalled = -3;  // still running at the deadline; stopped

// Waits up to limitSeconds (negative: for ever) for ffmpeg; its exit status,
// or one of the negative codes above. Only a status waitpid reported counts.
int WaitForEncoder(int limitSeconds) {
  int status = 0;
  const double cpuBefore = ChildrenCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  int result = kEncoderUnknown;
  for (;;) {
    const pid_t done = waitpid(encoderPid, &status, limitSeconds < 0 ? 0 : WNOHANG);
    if (done == encoderPid) {
      result = WIFEXITED(status) ? WEXITSTATUS(status) : kEncoderKilled;
      break;
    }
    if (done < 0 && errno != EINTR) {
      waitError = errno;
      kill(-encoderPid, SIGKILL);  // whatever it is doing, it is not trusted
      result = kEncoderUnknown;
      break;
    }
    if (done == 0 && SecondsSince(start) > limitSeconds) {
      kill(-encoderPid, SIGKILL);  // its process group: anything it started goes too
      while (waitpid(encoderPid, &status, 0) < 0 && errno == EINTR) {
      }
      result = kEncoderStalled;
      break;
    }
    if (done == 0) usleep(20 * 1000);
  }
  encoderCpuSeconds = ChildrenCpuSeconds() - cpuBefore;
  encoderPid = -1;
  return result;
}

std::string EncoderStatusText(int status) {
  switch (status) {
    case kEncoderKilled: return " (ffmpeg was killed)";
    case kEncoderUnknown:
      return " (ffmpeg's result cannot be known: " + std::string(std::strerror(waitError)) + ")";
    case kEncoderStalled:
      return " (ffmpeg did not finish within " + std::to_string(kEncoderFinishSeconds) +
             " s of the last frame and was stopped)";
    default: return " (ffmpeg exit code " + std::to_string(status) + ")";
  }
}

void ReleaseAll() {
  if (pipeFd >= 0) close(pipeFd);
  if (logFd >= 0) close(logFd);
  if (outputFd >= 0) close(outputFd);
  pipeFd = logFd = outputFd = -1;
  pendingFrames.clear();
  spareFrames.clear();
}

}  // namespace

std::string FormatSeconds(double seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", seconds);
  return text;
}

std::string VideoContainerFor(const std::string& outputPath) {
  const size_t dot = outputPath.rfind('.');
  const size_t slash = outputPath.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = outputPath.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == "mp4" || ext == "m4v") return "mp4";
  if (ext == "mov") return "mov";
  if (ext == "mkv") return "matroska";
  return "";
}

std::vector<std::string> VideoEncoderCommand(const VideoSettings& s,
                                             const std::string& outputFile) {
  const int width = s.renderWidth / s.supersample;
  const int height = s.renderHeight / s.supersample;
  const std::string container = VideoContainerFor(s.outputPath);
  std::vector<std::string> args = {
      "ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error", "-y",
      // The frames: raw YUV 4:2:0 on standard input at the capture's exact
      // rate, converted by the writer thread (half the bytes of RGB on the
      // pipe, and no conversion left for ffmpeg).
      "-f", "rawvideo", "-pixel_format", "yuv420p", "-video_size",
      std::to_string(width) + "x" + std::to_string(height), "-framerate", s.fps.Text(), "-i",
      "pipe:0",
      // The soundtrack from the video's first frame, cut at the video's length.
      "-ss", FormatSeconds(s.audioStartSeconds), "-t", FormatSeconds(s.audioSeconds), "-i",
      "file:" + s.audioPath, "-map", "0:v:0", "-map", "1:a:0"};
  if (s.lossless) {
    // FFV1 keeps every sample of the frames handed in, so decoded frames can
    // be compared byte for byte; every frame is a key frame.
    args.insert(args.end(), {"-c:v", "ffv1", "-level", "3", "-g", "1", "-pix_fmt", "yuv420p"});
  } else {
    // The renderer needs most of both cores (about 22 ms of CPU a frame);
    // x264's ultrafast preset takes a quarter of the CPU of veryfast on
    // these scenes, at about twice the file size. CRF 21 keeps the fine
    // lines and dots.
    args.insert(args.end(),
                {"-c:v", "libx264", "-preset", "ultrafast", "-crf", "21", "-pix_fmt", "yuv420p"});
  }
  args.insert(args.end(),
              {// Say which colours the samples mean, so players do not guess BT.709
               // for the larger sizes.
               "-colorspace", "smpte170m", "-color_primaries", "smpte170m", "-color_trc",
               "smpte170m", "-color_range", "tv", "-c:a", "aac", "-b:a", "192k"});
  if (!s.comment.empty()) args.insert(args.end(), {"-metadata", "comment=" + s.comment});
  if (container == "mp4" || container == "mov") {
    args.insert(args.end(), {"-movflags", "+faststart"});
  }
  args.insert(args.end(), {"-f", container, outputFile});
  return args;
}

bool OpenVideoEncoder(const VideoSettings& s, std::string* error) {
  settings = s;
  partialPath = PartialOutputName(s.outputPath);
  closing = false;
  writerFinished = false;
  writeFailed = false;
  writeError.clear();
  renderWaitSeconds = pipeWaitSeconds = convertSeconds = encoderCpuSeconds = 0.0;

  // Claim the temporary name now: an unwritable folder is reported before
  // any frame is drawn.
  outputFd = CreatePartialFile(partialPath, s.outputPath, error);
  if (outputFd < 0) return false;
  // An inherited "ignore" would reap ffmpeg behind our back: waitpid would
  // fail and its result could not be known.
  signal(SIGCHLD, SIG_DFL);

  char logName[] = "/tmp/tessaline-capture-ffmpeg-XXXXXX";
  logFd = mkostemp(logName, O_CLOEXEC);
  if (logFd >= 0) unlink(logName);

  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    *error = std::string("cannot make a pipe: ") + std::strerror(errno);
    DiscardOutputFile(partialPath);
    ReleaseAll();
    return false;
  }
  fcntl(fds[1], F_SETPIPE_SZ, kPipeBytes);  // fewer wake-ups per frame; a hint only

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  if (logFd >= 0) posix_spawn_file_actions_adddup2(&actions, logFd, 2);
  posix_spawn_file_actions_adddup2(&actions, outputFd, kOutputFdInEncoder);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Its own process group: Ctrl-C reaches only us, and we stop ffmpeg
  // ourselves and remove its partial file.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  sigaddset(&defaults, SIGHUP);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);

  const std::vector<std::string> command =
      VideoEncoderCommand(s, "file:/proc/self/fd/" + std::to_string(kOutputFdInEncoder));
  std::vector<char*> argv;
  for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // Niceness belongs to a thread on Linux and a child takes its spawning
  // thread's: spawning from a short-lived thread lowers ffmpeg (all its
  // threads, from their start) and none of ours.
  int spawnError = 0;
  errno = 0;
  const int ownNice = getpriority(PRIO_PROCESS, 0);
  const bool lower = errno == 0;  // -1 is a valid niceness; only errno tells a failure
  const int encoderNice = std::min(ownNice + kEncoderNiceSteps, 19);
  try {
    std::thread spawner([&] {
      if (lower) setpriority(PRIO_PROCESS, 0, encoderNice);
      spawnError = posix_spawnp(&encoderPid, "ffmpeg", &actions, &attributes, argv.data(), environ);
    });
    spawner.join();
  } catch (const std::system_error&) {
    // No thread to spare: spawn from here and lower ffmpeg afterwards, which
    // reaches the threads it starts from then on.
    spawnError = posix_spawnp(&encoderPid, "ffmpeg", &actions, &attributes, argv.data(), environ);
    if (spawnError == 0 && lower) {
      setpriority(PRIO_PROCESS, static_cast<id_t>(encoderPid), encoderNice);
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(fds[0]);
  close(outputFd);  // ffmpeg has its own copy
  outputFd = -1;
  pipeFd = fds[1];
  if (spawnError != 0) {
    encoderPid = -1;
    *error =
        std::string("cannot start ffmpeg (Debian package ffmpeg): ") + std::strerror(spawnError);
    DiscardOutputFile(partialPath);
    ReleaseAll();
    return false;
  }
  try {
    writer = std::thread(WriterLoop);
  } catch (const std::system_error& e) {
    *error = std::string("cannot start the thread that feeds ffmpeg: ") + e.what();
    kill(-encoderPid, SIGKILL);
    WaitForEncoder(-1);
    encoderPid = -1;
    DiscardOutputFile(partialPath);
    ReleaseAll();
    return false;
  }
  return true;
}

bool SubmitVideoFrame(std::vector<uint8_t>* rgba) {
  std::unique_lock<std::mutex> lock(queueMutex);
  const auto start = std::chrono::steady_clock::now();
  queueChanged.wait(lock, [] { return pendingFrames.size() < kMaxPendingFrames; });
  renderWaitSeconds += SecondsSince(start);
  if (writeFailed) return false;
  pendingFrames.push_back(std::move(*rgba));
  if (!spareFrames.empty()) {
    *rgba = std::move(spareFrames.back());
    spareFrames.pop_back();
  } else {
    rgba->clear();
  }
  queueChanged.notify_all();
  return true;
}

bool FinishVideoEncoder(std::string* error) {
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  if (!StopWriter(std::chrono::seconds(kEncoderFinishSeconds))) {
    // ffmpeg stopped reading: stop it, which unblocks the writer.
    kill(-encoderPid, SIGKILL);
    JoinWriter();
    WaitForEncoder(-1);
    status = kEncoderStalled;
  } else {
    close(pipeFd);  // end of input: ffmpeg finishes the file
    pipeFd = -1;
    const int left = kEncoderFinishSeconds - static_cast<int>(SecondsSince(start));
    status = WaitForEncoder(left > 0 ? left : 0);
  }
  if (writeFailed || status != 0) {
    std::string reason = writeFailed && status != kEncoderStalled ? writeError : "ffmpeg failed";
    if (status != 0) reason += EncoderStatusText(status);
    const std::string log = EncoderLog();
    if (!log.empty()) reason += "; ffmpeg said:\n" + log;
    *error = reason;
    DiscardOutputFile(partialPath);
    ReleaseAll();
    return false;
  }
  ReleaseAll();
  return CommitOutputFile(partialPath, settings.outputPath, error);
}

void AbortVideoEncoder() {
  if (encoderPid > 0) kill(encoderPid, SIGKILL);  // a writer blocked on the pipe gets EPIPE
  JoinWriter();
  if (encoderPid > 0) WaitForEncoder(-1);
  DiscardOutputFile(partialPath);
  ReleaseAll();
}

double VideoRenderWaitSeconds() { return renderWaitSeconds; }
double VideoPipeWaitSeconds() { return pipeWaitSeconds; }
double VideoConvertSeconds() { return convertSeconds; }
double VideoEncoderCpuSeconds() { return encoderCpuSeconds; }
