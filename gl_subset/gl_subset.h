// A GL 1.1 subset of our own over GLES 3.0 / WebGL 2: the fixed-function
// calls the show makes (immediate mode, matrix stacks, display lists, lights,
// fog, sphere-map texture generation, attribute stacks, wide lines), defined
// with their standard names and C linkage so that the scene code compiles
// unchanged against <GL/gl.h> and links this library instead of libGL.
//
// The library calls GLES only through a table it loads once, because it
// defines glEnable, glClear and the rest itself and must not call itself.
//
// What it draws as GL 1.1 does: every primitive (quads split as Mesa splits
// them, see draw_primitives.cpp), smooth and flat shading, up to eight
// directional or positional lights with attenuation, two-sided lighting,
// local viewer, colour material (ambient and diffuse, both faces), linear,
// exp and exp2 fog, sphere-map generation, GL_MODULATE and GL_REPLACE, the
// texture matrix, wide lines, GL_LINE and GL_POINT polygon modes, display
// lists, glPushAttrib groups and client attribute stacks, RGB and RGBA
// byte images with GL 1.1's unpack rules, read-back as RGB or RGBA.
// What it leaves out, since the show uses none of it: spot lights, eye- and
// object-linear texture generation, GL_DECAL and GL_BLEND environments,
// mipmaps (a mipmap filter leaves the texture unused, as incomplete),
// GL_CLAMP's border (clamped to the edge), line stipple, smooth lines,
// points larger than one pixel, vertex arrays other than positions.
#pragma once
#include <string>

namespace gl_subset {

// Looks a GLES 3 entry point up by name: eglGetProcAddress natively
// (tools/subset_stills/gles_context.h), in the browser
//   gl_subset::StartGlSubset(emscripten_webgl_get_proc_address, &error);
// once the WebGL 2 context is current (<emscripten/html5_webgl.h>). In a
// single-threaded build that hands out Emscripten's emscripten_gl* functions,
// never our own gl* names (with pthreads and an offscreen framebuffer it
// would hand out gl* wrappers: do not build so).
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
