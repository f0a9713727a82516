// Mesh objects placed in the scenes, relative to the current modelview:
//   DrawChromeMesh     meshList3 turning 4 degrees per scene-time unit, lying on
//                      its side; pass one sphere-mapped with stone.tga, pass two
//                      (same depths, GL_EQUAL, no depth writes) multiplies each
//                      pixel by the mesh's own lit colour. Back faces are culled
//                      while it draws (they never show; see DrawChromeMesh).
//   DrawScrollingStrip meshList4 laid into the depth of the screen with
//                      veitex.tga sliding along it through the texture matrix.
//   DrawSpinningMeshes five small squashed, breathing copies of meshList5 with
//                      marmor.tga (the start-up copy, not the cube's).
// Reads sceneTime and the mesh list handles (at each draw).
// Leaves, besides its texture bound and the modelview as found:
//   DrawChromeMesh     texture generation off, blending off, depth mask on,
//                      depth function GL_LESS (stricter than start-up's GL_LEQUAL),
//                      face culling as it found it
//   DrawScrollingStrip light 1 and lighting on (EnablePointLight), texture matrix
//                      identity, matrix mode GL_MODELVIEW
//   DrawSpinningMeshes nothing else
#include "effects/mesh_objects.h"

#include <GL/gl.h>

#include <cmath>

#include "effects/axis_rotation.h"
#include "effects/lights_fog.h"
#include "show_state/mesh_lists.h"
#include "show_state/scene_textures.h"
#include "show_state/scene_timeline.h"

namespace {

void PlaceChromeMesh(float t) {
  glTranslatef(-0.4f, -0.2f, -1.8f);
  glRotatef(4.0f * t, 0.0f, 1.0f, 0.0f);
  glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
}

}  // namespace

// Both passes cull back faces. The tubes are closed round their length and
// their open ends lie in horizontal planes above and below the eye, facing
// away from it, while the object only turns about the vertical axis: a back
// face is never the nearest surface, so culling leaves every pixel as it was
// and halves the rasteriser's work (two passes of 16384 triangles). Culling is
// switched off again on the way out.
void DrawChromeMesh() {
  const float t = sceneTimeline.sceneTime;
  const GLboolean culling = glIsEnabled(GL_CULL_FACE);
  glEnable(GL_CULL_FACE);
  glPushMatrix();
  PlaceChromeMesh(t);
  glTexGenf(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glTexGenf(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glEnable(GL_TEXTURE_GEN_S);
  glEnable(GL_TEXTURE_GEN_T);
  glBindTexture(GL_TEXTURE_2D, stoneTexture.textureName);
  glCallList(meshList3);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glPopMatrix();

  // Same list under the same matrices gives the same depths, so GL_EQUAL
  // touches exactly the reflection's pixels.
  glPushMatrix();
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_EQUAL);
  glBlendFunc(GL_ZERO, GL_SRC_COLOR);
  PlaceChromeMesh(t);
  glCallList(meshList3);
  glPopMatrix();
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  if (!culling) glDisable(GL_CULL_FACE);
}

void DrawScrollingStrip() {
  const float t = sceneTimeline.sceneTime;
  EnablePointLight();
  glPushMatrix();
  glTranslatef(0.0f, 0.0f, -1.0f);
  glRotatef(95.0f, 1.0f, 0.0f, 0.0f);
  glScalef(2.0f, 2.0f, 9.0f);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glTranslatef(0.0f, -t / 4.0f, 0.0f);
  glMatrixMode(GL_MODELVIEW);
  glBindTexture(GL_TEXTURE_2D, veitexTexture.textureName);
  glCallList(meshList4);
  glPopMatrix();
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
}

void DrawSpinningMeshes() {
  const float t = sceneTimeline.sceneTime;
  for (int i = 0; i < 5; ++i) {
    glPushMatrix();
    glTranslatef(0.3f, static_cast<float>(0.25 - i / 10.0), -1.0f);
    // Angle and axis both scale with t: at t = 0 no turn at all.
    RotateAboutAxis(t / 5.0f, t / 5.0f, 0.0f, 0.0f);
    glScalef(0.2f, 0.2f, 0.2f);
    glScalef(static_cast<float>(std::sin(static_cast<double>(t))),
             static_cast<float>(std::cos(static_cast<double>(t))), 2.0f);
    glBindTexture(GL_TEXTURE_2D, marmorTexture.textureName);
    glCallList(meshList5);
    glPopMatrix();
  }
}
