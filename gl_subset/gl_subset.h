// A GL 1.1 subset of our own over GLES 3.0 / WebGL 2: the fixed-function
// calls the show makes (immediate mode, matrix stacks, display lists, lights,
// fog, sphere-map texture generation, attribute stacks, wide lines), defined
// with their standard names and C linkage so that the scene code compiles
// unchanged against <GL/gl.h> and links this library instead of libGL.
//
// The library calls GLES only through a table it loads once, because it
// defines glEnable, glClear and the rest itself and must not call itself.
#pragma once
#include <string>

namespace gl_subset {

// Looks a GLES 3 entry point up by name: eglGetProcAddress natively,
// emscripten_webgl_get_proc_address in the browser.
using GlesProcLoader = void* (*)(const char* name);

// Call once a GLES 3 / WebGL 2 context is current, before any GL call.
// Loads the GLES table, compiles nothing yet (shaders are made when a state
// first needs one) and sets the GL 1.1 initial state. False with a reason
// when an entry point is missing.
bool StartGlSubset(GlesProcLoader loader, std::string* error);

// Frees the subset's GLES objects (buffers, shaders) while the context is
// still current, and forgets every list, texture and state.
void StopGlSubset();

}  // namespace gl_subset
