// The clouds and the dot fountain drawn the plain way they are defined, one
// leaf or one dot at a time. The show draws each in one batch; the GL tests
// check that the batch puts the same picture on screen, and the overlay
// benchmark measures what the batching saves.
#pragma once
#include <GL/gl.h>

#include "overlays/clouds.h"
#include "overlays/dot_fountain.h"

namespace gltest {

// Every leaf with its own push, translation and begin/end pair. Turns the
// cloud on by one degree, as DrawClouds does.
inline void DrawCloudsLeafByLeaf(float z) {
  glPushMatrix();
  glTranslatef(0.0f, 0.0f, z);
  glRotatef(CloudAngle(), 0.0f, 1.0f, 0.0f);
  SetCloudAngle(CloudAngle() + 1.0f);
  for (const CloudNode* node = cloudList; node; node = node->next) {
    glPushMatrix();
    glTranslatef(node->position[0], node->position[1], node->position[2]);
    DrawCloudTetrahedron(node);
    glPopMatrix();
  }
  glPopMatrix();
}

// Every dot with its own colour, quarter turn, binding and strip; drawing
// only, the particles stay where they are.
inline void DrawDotsOneByOne() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glTranslatef(0.0f, 0.0f, -15.0f);
  for (const Particle& p : particles) {
    const float x = p.position[0], y = p.position[1], z = p.position[2];
    glColor4f(0.0f, 0.5f, 0.1f, p.life);
    glRotatef(90.0f, -1.0f, 0.0f, 0.0f);
    glBindTexture(GL_TEXTURE_2D, dotTexture.textureName);
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(1, 1); glVertex3f(x + 0.2f, y + 0.2f, z);
    glTexCoord2f(0, 1); glVertex3f(x - 0.2f, y + 0.2f, z);
    glTexCoord2f(1, 0); glVertex3f(x + 0.2f, y - 0.2f, z);
    glTexCoord2f(0, 0); glVertex3f(x - 0.2f, y - 0.2f, z);
    glEnd();
  }
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
}

}  // namespace gltest
