// The show's start-up, the same for the demo's window, the capture tool's
// offscreen context and the GL tests: once a context is current, ready it
// for the show; then begin the show's first frame.
//
//   demo:     CreateDemoWindow (window and context, then PrepareShowContext,
//             again at every F1), then BeginShowFrames
//   capture:  offscreen context, PrepareShowContext, BeginShowFrames
//   GL tests: offscreen context, PrepareShowContext
#pragma once

// Line widths and other pixel-sized things scaled to the render size (the
// orthographic overlay keeps its 800 x 600 units by itself), the viewport and
// projection, and every texture, model and mesh list loaded into the current
// context. A resource that is missing or damaged is reported and listed
// (ResourceProblems, cleared here first) and the show goes on without it.
void PrepareShowContext(int renderWidth, int renderHeight);

// The frame clock starts: the next frame's delta is measured from now.
void BeginShowFrames();
