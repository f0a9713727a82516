// The clouds, the dot fountain and the isosurface drawn the plain way they are
// defined, one leaf, one dot or one cell at a time. The show draws each in one
// batch (or with samples shared between cells); the GL tests check that the
// batch puts the same picture on screen, and the overlay benchmark measures
// what the batching saves.
#pragma once
#include <GL/gl.h>

#include "overlays/clouds.h"
#include "overlays/dot_fountain.h"
#include "overlays/isosurface.h"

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
    glTexCoord2f(1, 1);
    glVertex3f(x + 0.2f, y + 0.2f, z);
    glTexCoord2f(0, 1);
    glVertex3f(x - 0.2f, y + 0.2f, z);
    glTexCoord2f(1, 0);
    glVertex3f(x + 0.2f, y - 0.2f, z);
    glTexCoord2f(0, 0);
    glVertex3f(x - 0.2f, y - 0.2f, z);
    glEnd();
  }
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
}

// A polygoniser that is not MarchCube itself: the grid pass then calls it for
// every cell, sampling each cell's corners afresh, as the surface is defined.
inline void MarchCubeEachCell(const IsoSettings& settings, float x, float y, float z, float scale) {
  MarchCube(settings, x, y, z, scale);
}

}  // namespace gltest
