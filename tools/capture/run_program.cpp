// Helper programs; see run_program.h.
#include "tools/capture/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace {

// Reads a temporary file's whole contents.
std::string ReadAll(FILE* file) {
  std::string text;
  // The child's writes through the duplicated descriptor moved the shared offset to the end, so
  // reading has to start over from the beginning.
  std::rewind(file);
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  return text;
}

}  // namespace

bool RunProgram(const std::vector<std::string>& args, std::string* out, std::string* err) {
  // Temporary files rather than pipes: nothing to deadlock on, whatever the
  // program prints.
  FILE* outFile = std::tmpfile();
  FILE* errFile = std::tmpfile();
  // Only one of the two may have opened; that one is closed before giving up.
  if (!outFile || !errFile) {
    if (outFile) std::fclose(outFile);
    if (errFile) std::fclose(errFile);
    if (err) *err = "cannot make a temporary file";
    return false;
  }
  std::vector<char*> argv;
  // Spawning wants non-const pointers; the strings are not changed, stay valid while args lives,
  // and the list ends with the null entry the call requires.
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard input comes from /dev/null, so the program can never wait on the terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fileno(outFile), 1);
  posix_spawn_file_actions_adddup2(&actions, fileno(errFile), 2);
  pid_t pid = 0;
  // Searches PATH for argv[0] and passes our environment on. It returns an error number rather
  // than setting errno.
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  bool ok = false;
  if (spawned == 0) {
    // Retries when a signal interrupts the wait.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A program killed by a signal counts as a failure, the same as a non-zero exit.
    ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  if (out) *out = ReadAll(outFile);
  // When the program never started, *err gets a message instead of the empty error file.
  if (err) *err = spawned == 0 ? ReadAll(errFile) : args[0] + " cannot be started";
  std::fclose(outFile);
  std::fclose(errFile);
  return ok;
}
