// The demo's one window and its OpenGL context, over SDL2, in the steps the
// window code takes so that each step that can fail reports on its own.
//
// Fullscreen never changes the desktop's video mode: it is a borderless
// desktop-sized window, and the demo draws into an 800 x 600 framebuffer
// object that PresentFrame scales onto the screen, aspect kept, with black
// bars. Windowed is an 800 x 600 client area at the top-left corner, drawn
// straight into the window.
//
// Creation order: StartVideo, OpenWindow, CheckNativeWindow, CreateGlContext,
// ActivateGlContext, CheckPixelFormat, PreparePicture, ShowWindow.
// Teardown runs the other way; every step is safe when its part is missing.
#pragma once
#include "platform/picture_size.h"

namespace platform {

// Starts SDL's video subsystem, unless it runs already, and turns the
// screensaver off. False if no video driver that shows a window can be had.
// Nothing stops it again before SDL shuts down at the end: closing and
// reopening the display connection at every F1 would buy nothing and can fail
// (a server that resets when its last client leaves refuses connections for a
// moment).
bool StartVideo();

// Asks for the pixel format (double buffer, colourBits / 4 bits for each of
// R, G, B and A, depth and stencil bits) and creates the window: borderless and desktop-sized when
// fullscreen, else width x height client area at the top-left corner, resizable. On failure,
// WindowFailedOnPixelFormat says whether the pixel format was the reason (no visual or config
// matches it).
bool OpenWindow(const char* title, int width, int height, bool fullscreen, int colourBits,
                int depthBits, int stencilBits);
bool WindowFailedOnPixelFormat();
void CloseWindow();

// Whether SDL can name the window system's own window behind the demo's
// window, which the GL context draws to. Nothing is held: there is nothing
// to release.
bool CheckNativeWindow();

// Creates the GL context; activation makes it current and asks for vsync
// (adaptive where offered).
bool CreateGlContext();
bool ActivateGlContext();
// Whether the window's framebuffer has what OpenWindow asked for.
bool CheckPixelFormat(int colourBits, int depthBits, int stencilBits);
// In fullscreen, creates and binds the 800 x 600 framebuffer object the demo
// draws into. Nothing to do when windowed.
bool PreparePicture();
// Makes no context current (false if that fails), then deletes the context
// and the framebuffer object.
bool DeactivateGlContext();
void DeleteGlContext();

// Shows, raises and focuses the window.
void ShowWindow();

// Shows or hides the mouse cursor (hidden while fullscreen).
void ShowMouseCursor(bool show);

// Shows the frame: in fullscreen scales the picture onto the window first.
void PresentFrame();

// The size the demo sees: 800 x 600 in fullscreen, else the drawable's size.
void ClientSize(int* width, int* height);

// Whether the window is fullscreen (tests and benchmarks).
bool WindowIsFullscreen();

// Whether the fullscreen picture reaches the screen through the window
// surface (a software renderer) rather than a scaled GL quad.
bool PresentUsesWindowSurface();

}  // namespace platform
