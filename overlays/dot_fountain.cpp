// A fountain of a thousand small additive dots bursting from one point,
// slowing, fading and being re-emitted; each dot is a 0.4 x 0.4 square, and
// successive dots are turned a further quarter turn about -x, so the burst
// shows in four orientations.
//
// Reads: the particle array (its own); draws from platform::Rand(): 4000 values
// in each of the two initialisations, four per re-emitted particle per frame.
// Moves per drawn frame, so the motion follows the frame rate.
// Leaves: depth test and lighting enabled, GL_TEXTURE_2D and blending enabled
// with (SRC_ALPHA, ONE), the dot texture bound, colour (0, 0.5, 0.1, the last
// particle's life before its update), the modelview translated by (0, 0, -15)
// (the 1000 quarter turns come full circle).
#include "overlays/dot_fountain.h"

#include <GL/gl.h>

#include <cmath>

#include "platform/random.h"

Particle particles[kParticleCount];
TgaTexture particleTexture;
TgaTexture dotTexture;

namespace {

constexpr float kDotHalfSize = 0.2f;
constexpr float kReemitBelow = 0.05f;

// DrawDotFountain's gathering space, kept between frames to spare the
// allocation: each dot's corners carried into eye space and its alpha.
struct DotBatch {
  float eyeCorners[kParticleCount][4][3];
  float colourAlpha[kParticleCount];
};
DotBatch batch;

// A faded particle starts again at the origin, slower and longer-lived than the
// first burst. Four draws, in this order.
void ReemitParticle(Particle& particle) {
  particle.life = 1.0f;
  particle.fade = static_cast<float>(platform::Rand() % 100) / 10000.0f + 0.005f;
  particle.position[0] = particle.position[1] = particle.position[2] = 0.0f;
  const float reach = static_cast<float>(platform::Rand() % 9 + 1);
  const float angle = static_cast<float>(platform::Rand() % 360);  // used as radians
  particle.speed[0] = static_cast<float>(std::sin(static_cast<double>(angle)) * reach);
  particle.speed[1] = static_cast<float>(std::cos(static_cast<double>(angle)) * reach);
  particle.speed[2] = static_cast<float>((platform::Rand() % 10 - 5) / 5);  // -1 or 0
}

}  // namespace

// Fills the array with first values that InitDotFountain replaces; it matters
// for the random draws it consumes (four per particle) and the texture it loads.
void InitParticleField() {
  LoadDataTexture(particleTexture, "Particle.tga");
  for (Particle& particle : particles) {
    particle.active = 1;
    particle.life = 1.0f;
    particle.fade = static_cast<float>(platform::Rand() % 100) / 1000.0f + 0.003f;
    particle.red = 1.0f;
    particle.green = 0.5f;
    particle.blue = 0.5f;
    particle.position[0] = particle.position[1] = particle.position[2] = 0.0f;
    particle.speed[0] = static_cast<float>(platform::Rand() % 50 - 26) * 10.0f;
    particle.speed[1] = static_cast<float>(platform::Rand() % 50 - 25) * 10.0f;
    particle.speed[2] = static_cast<float>(platform::Rand() % 50 - 25) * 10.0f;
    particle.gravity[0] = 0.0f;
    particle.gravity[1] = -0.8f;
    particle.gravity[2] = 0.0f;
  }
}

// The initial burst: every particle at the origin with life 6. Four draws per
// particle, in this order.
void InitDotFountain() {
  LoadDataTexture(dotTexture, "dot.tga");
  for (Particle& particle : particles) {
    particle.life = 6.0f;
    particle.fade = static_cast<float>(platform::Rand() % 100) / 1000.0f + 0.05f;
    const float reach = static_cast<float>(platform::Rand() % 25);
    const float angle = static_cast<float>(platform::Rand() % 360);  // used as radians
    particle.position[0] = particle.position[1] = particle.position[2] = 0.0f;
    particle.speed[0] = static_cast<float>(std::sin(2.0 * angle) * reach);
    particle.speed[1] = static_cast<float>(std::cos(2.0 * angle) * reach);
    const int spread = (platform::Rand() % 30 - 5) / 10;  // 0, 1 or 2
    particle.speed[2] = static_cast<float>(spread) * reach;
  }
}

// Drawn as one batch: each dot's quarter-turned modelview is taken from GL's
// own rotation (the same matrices the dots would be drawn with one by one), its
// corners are carried into eye space here, and all dots go in one begin/end
// pair. A thousand begin/end pairs, each after a matrix change, cost far more
// than the dots themselves on a software renderer.
void DrawDotFountain() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glTranslatef(0.0f, 0.0f, -15.0f);  // stays on the caller's modelview

  // Each dot's square, as the strip (1,1) (0,1) (1,0) (0,0) would cut it into
  // two triangles: corners 0 1 2, then 2 1 3.
  constexpr int kStripAsTriangles[6] = {0, 1, 2, 2, 1, 3};
  constexpr float kCornerSign[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
  float(&eyeCorners)[kParticleCount][4][3] = batch.eyeCorners;
  float(&colourAlpha)[kParticleCount] = batch.colourAlpha;
  GLfloat modelview[16];

  for (int i = 0; i < kParticleCount; ++i) {
    Particle& particle = particles[i];
    const float x = particle.position[0];
    const float y = particle.position[1];
    const float z = particle.position[2];
    colourAlpha[i] = particle.life;
    glRotatef(90.0f, -1.0f, 0.0f, 0.0f);  // no push: each dot turns a quarter further
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    for (int c = 0; c < 4; ++c) {
      const float corner[3] = {x + kCornerSign[c][0] * kDotHalfSize,
                               y + kCornerSign[c][1] * kDotHalfSize, z};
      for (int row = 0; row < 3; ++row) {
        eyeCorners[i][c][row] = modelview[row] * corner[0] + modelview[4 + row] * corner[1] +
                                modelview[8 + row] * corner[2] + modelview[12 + row];
      }
    }

    // Drawn first, then moved: a re-emitted dot shows at the origin next frame.
    for (int axis = 0; axis < 3; ++axis) {
      particle.position[axis] += particle.speed[axis] / 250.0f;
      particle.speed[axis] *= 0.99f;
    }
    particle.life -= particle.fade;
    if (particle.life < kReemitBelow) ReemitParticle(particle);
  }

  glBindTexture(GL_TEXTURE_2D, dotTexture.textureName);
  glPushMatrix();
  glLoadIdentity();  // the corners are in eye space already
  glBegin(GL_TRIANGLES);
  for (int i = 0; i < kParticleCount; ++i) {
    glColor4f(0.0f, 0.5f, 0.1f, colourAlpha[i]);
    for (int corner : kStripAsTriangles) {
      glTexCoord2f(kCornerSign[corner][0] > 0 ? 1.0f : 0.0f,
                   kCornerSign[corner][1] > 0 ? 1.0f : 0.0f);
      glVertex3fv(eyeCorners[i][corner]);
    }
  }
  glEnd();
  glPopMatrix();  // back to the caller's modelview, moved back and turned full circle

  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
}
