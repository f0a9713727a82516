// The GL states the GL tests and benchmarks start from and leave behind: the
// demo's view with a plain state, GL's own initial values, and an
// orthographic view of the whole frame.
#pragma once
#include <GL/gl.h>

#include "app/resize_scene.h"
#include "platform/picture_size.h"

namespace gltest {

// The demo's view (its projection, identity modelview and texture matrix),
// depth test on with GL_LEQUAL, everything else off, white colour, black
// frame, no GL error pending. Whatever an earlier test in the same process
// switched on is off again.
inline void ResetGlState() {
  ResizeScene(platform::kPictureWidth, platform::kPictureHeight);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glShadeModel(GL_SMOOTH);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  for (GLenum cap : {GL_LIGHTING, GL_LIGHT0, GL_LIGHT1, GL_FOG, GL_BLEND, GL_TEXTURE_GEN_S,
                     GL_TEXTURE_GEN_T, GL_CULL_FACE, GL_TEXTURE_2D, GL_COLOR_MATERIAL}) {
    glDisable(cap);
  }
  glBlendFunc(GL_ONE, GL_ZERO);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glLineWidth(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  while (glGetError() != GL_NO_ERROR) {
  }
}

// The same with 2D texturing on: the compositions call the overlays with it on.
inline void ResetGlStateWithTexturing() {
  ResetGlState();
  glEnable(GL_TEXTURE_2D);
}

// Puts back GL's initial values of everything the overlay tests change, so the
// tests that share the context after them start from a fresh context's state.
inline void RestoreInitialState() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ZERO);
  glDisable(GL_LIGHTING);
  glDisable(GL_LIGHT0);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glDisable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glNormal3f(0.0f, 0.0f, 1.0f);
  glTexCoord4f(0.0f, 0.0f, 0.0f, 1.0f);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClearDepth(1.0);
}

// glOrtho(left, right, bottom, top, near, far) over the whole frame, with an
// identity modelview current.
inline void SetOrthographicView(double left, double right, double bottom, double top, double zNear,
                                double zFar) {
  glViewport(0, 0, platform::kPictureWidth, platform::kPictureHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(left, right, bottom, top, zNear, zFar);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

}  // namespace gltest
