// A GLES 3 context without a window: EGL's surfaceless Mesa platform and a
// framebuffer object of the picture's size. Its GLES entry points are looked
// up with eglGetProcAddress, because the program links our GL subset, whose
// gl* names would shadow libGLESv2's.
#pragma once
#include <string>

bool CreateGlesContext(int width, int height, std::string* error);
void DestroyGlesContext();

// eglGetProcAddress, as the subset's loader.
void* GlesProcAddress(const char* name);
