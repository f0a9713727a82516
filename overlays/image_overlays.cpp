// Flat image layers drawn on one textured 2 x 2 quad in the z = 0 plane of its
// own frame (counter-clockwise seen from +z, no colour or normal of its own).
//
// Reads: sceneTimeline.sceneTime (the three scrolling layers).
// Leaves (each operation also leaves its last texture bound):
//   DrawAdditiveOverlay  blending off, blend (SRC_ALPHA, ONE), polygon mode FILL both faces
//   DrawOverlayQuad      nothing else
//   DrawMaskedOverlay    blending off, blend (ONE, ONE), depth test on, depth writes on,
//                        the current matrix multiplied by scale(2, 1, 2)
//   DrawOnezeroScroll,
//   DrawEndScroll        blending off, blend (SRC_ALPHA, ONE), polygon mode FILL both faces,
//                        texture matrix identity, modelview multiplied by scale(2, 1, 2)
//   DrawCoolScroll       as the two above, plus depth test and lighting enabled
//   SelectTexture        nothing else (the quad lies outside the view: no pixel)
// None of them enables GL_TEXTURE_2D; the start-up loading does.
#include "overlays/image_overlays.h"

#include "show_state/scene_textures.h"
#include "show_state/scene_timeline.h"

namespace {

// The shared quad, texture coordinate before each vertex.
void DrawQuadVertices() {
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 1.0f);
  glVertex3f(-1.0f, 1.0f, 0.0f);
  glTexCoord2f(0.0f, 0.0f);
  glVertex3f(-1.0f, -1.0f, 0.0f);
  glTexCoord2f(1.0f, 0.0f);
  glVertex3f(1.0f, -1.0f, 0.0f);
  glTexCoord2f(1.0f, 1.0f);
  glVertex3f(1.0f, 1.0f, 0.0f);
  glEnd();
}

// The scrolling layers lie this far in front of the eye, where the quad spans
// nearly the whole view (95 % of its width).
constexpr float kScrollDistance = -1.9f;

enum class ScrollAxis { Horizontal, Vertical };

// The sequence the three scrolling layers share; `shift` moves the texture
// coordinates, so the picture moves the opposite way on screen. The scale put
// on the caller's modelview first stays there; the quad itself is drawn from
// the identity. `overEverything` draws without depth test and lighting and
// turns both on afterwards, whatever they were.
void DrawScrollLayer(GLuint texture, ScrollAxis axis, float shift, bool overEverything) {
  glScalef(2.0f, 1.0f, 2.0f);
  if (overEverything) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
  }
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  if (axis == ScrollAxis::Horizontal) {
    glTranslatef(shift, 0.0f, 0.0f);
  } else {
    glTranslatef(0.0f, shift, 0.0f);
  }
  glMatrixMode(GL_MODELVIEW);

  glPushMatrix();
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, kScrollDistance);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glPolygonMode(GL_FRONT, GL_FILL);
  glPolygonMode(GL_BACK, GL_FILL);
  glBindTexture(GL_TEXTURE_2D, texture);
  DrawQuadVertices();
  glPopMatrix();
  glDisable(GL_BLEND);
  if (overEverything) {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
  }

  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
}

}  // namespace

void DrawAdditiveOverlay(float x, float y, float z, GLuint texture) {
  glPushMatrix();
  glLoadIdentity();
  glTranslatef(x, y, z);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glPolygonMode(GL_FRONT, GL_FILL);
  glPolygonMode(GL_BACK, GL_FILL);
  glBindTexture(GL_TEXTURE_2D, texture);
  DrawQuadVertices();
  glDisable(GL_BLEND);
  glPopMatrix();
}

void DrawOverlayQuad(float x, float y, float z, GLuint texture) {
  glPushMatrix();
  glLoadIdentity();
  glTranslatef(x, y, z);
  glBindTexture(GL_TEXTURE_2D, texture);
  DrawQuadVertices();
  glPopMatrix();
}

void DrawMaskedOverlay(float x, float y, float z, GLuint maskTexture, GLuint imageTexture) {
  glBlendFunc(GL_DST_COLOR, GL_ZERO);
  glEnable(GL_BLEND);
  // Stays on the caller's matrix; both passes load the identity, so it does
  // not move the picture itself.
  glScalef(2.0f, 1.0f, 2.0f);
  // Mask pass: the frame is multiplied by the mask, obeying the caller's depth state.
  DrawOverlayQuad(x, y, z, maskTexture);
  // Image pass: added on top, never hidden by depth.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glBlendFunc(GL_ONE, GL_ONE);
  DrawOverlayQuad(x, y, z, imageTexture);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

// Moves down one texture height every 5 scene-time units.
void DrawOnezeroScroll() {
  DrawScrollLayer(onezeroTexture.textureName, ScrollAxis::Vertical, sceneTimeline.sceneTime / 5.0f,
                  false);
}

// Moves up one texture height every 50 scene-time units.
void DrawEndScroll() {
  DrawScrollLayer(endscrollTexture.textureName, ScrollAxis::Vertical,
                  -sceneTimeline.sceneTime / 50.0f, false);
}

// Moves left one texture width every 5 scene-time units, over the whole picture.
void DrawCoolScroll() {
  DrawScrollLayer(coolscrollTexture.textureName, ScrollAxis::Horizontal,
                  sceneTimeline.sceneTime / 5.0f, true);
}

void SelectTexture(GLuint texture) {
  // Far outside the view volume: nothing is drawn, the texture stays bound.
  DrawOverlayQuad(-2000.0f, -2000.0f, -2000.0f, texture);
}
