/* Loaded into a program with LD_PRELOAD by the end-to-end tests: every 100 ms
 * it writes the bytes the program has allocated and not freed (malloc's own
 * count, mallinfo2: heap chunks in use plus mmapped chunks) to the file named
 * by MALLOC_PROBE_FILE, as one decimal number. Unlike the resident size this
 * does not move with the allocator's fragmentation or the GL driver's own
 * mappings, so a reload that keeps what the previous one loaded shows up and
 * nothing else does. */
#define _GNU_SOURCE
#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char probePath[4096];

static void* ProbeLoop(void* unused) {
  (void)unused;
  /* The program's signals are its own business. */
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, NULL);
  char partial[4200];
  snprintf(partial, sizeof partial, "%s.part", probePath);
  for (;;) {
    const struct mallinfo2 info = mallinfo2();
    FILE* out = fopen(partial, "w");
    if (out) {
      fprintf(out, "%zu\n", info.uordblks + info.hblkhd);
      fclose(out);
      rename(partial, probePath); /* readers never see a half-written number */
    }
    usleep(100 * 1000);
  }
  return NULL;
}

__attribute__((constructor)) static void StartProbe(void) {
  const char* path = getenv("MALLOC_PROBE_FILE");
  if (!path || !*path || strlen(path) >= sizeof probePath) return;
  strcpy(probePath, path);
  pthread_t thread;
  if (pthread_create(&thread, NULL, ProbeLoop, NULL) == 0) pthread_detach(thread);
}
