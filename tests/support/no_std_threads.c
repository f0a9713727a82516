// LD_PRELOAD module: every std::thread fails to start, as when the process
// has reached its thread limit; threads of the C libraries (Mesa, SDL) still
// start. std::thread starts its threads through a routine of libstdc++, which
// is how they are told apart.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <pthread.h>
#include <string.h>

typedef int (*CreateFunction)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*),
                   void* arg) {
  Dl_info info;
  if (dladdr((void*)start, &info) && info.dli_fname && strstr(info.dli_fname, "libstdc++")) {
    return EAGAIN;
  }
  static CreateFunction real = NULL;
  if (!real) real = (CreateFunction)dlsym(RTLD_NEXT, "pthread_create");
  return real(thread, attr, start, arg);
}
