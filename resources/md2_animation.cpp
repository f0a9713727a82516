// Drawing MD2 models between two keyframes, and the shared keyframe clock;
// see md2_animation.h. Sends only glTexCoord2f and glVertex3f inside one
// GL_TRIANGLES batch; changes no other GL state.
#include "resources/md2_animation.h"

#include <GL/gl.h>

#include <algorithm>

#include "platform/clock.h"

namespace {

constexpr uint32_t kKeyframePeriodMs = 200;
constexpr float kMaxInterpolation = 1.25f;

// The keyframe clock, shared by all models: the tick of the last advance.
bool md2ClockStarted = false;
uint32_t md2LastAdvance = 0;

}  // namespace

void ResetMd2Clock() {
  md2ClockStarted = false;
  md2LastAdvance = 0;
}

float AdvanceMd2Clock(Md2Model& model, int32_t nextFrame) {
  const uint32_t now = platform::TickCount();
  // Started at the first call, so the first picture is not extrapolated by
  // however long the program ran before.
  if (!md2ClockStarted) {
    md2ClockStarted = true;
    md2LastAdvance = now;
  }
  // Unsigned difference: right across the wrap of the 32-bit tick.
  const uint32_t elapsed = now - md2LastAdvance;
  // A little past 1 on the advancing frame is the normal overshoot; after a
  // stall or a stretch with no model drawn (slot 12 long after slot 4) the
  // factor is capped so the vertices are not flung far past the target.
  const float t = std::min(static_cast<float>(elapsed) / static_cast<float>(kKeyframePeriodMs),
                           kMaxInterpolation);
  if (elapsed >= kKeyframePeriodMs) {
    model.currentFrame = nextFrame;
    md2LastAdvance = now;
  }
  return t;
}

void DrawMd2Model(Md2Model& model) {
  if (model.keyframes.empty()) return;
  const int32_t last = static_cast<int32_t>(model.keyframes.size()) - 1;
  const int32_t current = std::clamp(model.currentFrame, 0, last);

  int32_t next = current;
  float t = 0.0f;
  const bool animated = model.currentAnimation >= 0 &&
                        model.currentAnimation < static_cast<int32_t>(model.animations.size());
  if (animated) {
    // A model without animations (a single frame) stands still on its frame.
    const Md2Animation& animation = model.animations[static_cast<size_t>(model.currentAnimation)];
    next = animation.endFrame > 0 ? (current + 1) % animation.endFrame : 0;
    if (next == 0) next = animation.firstFrame;
    next = std::clamp(next, 0, last);
    t = AdvanceMd2Clock(model, next);
  }

  const Md2Keyframe& from = model.keyframes[static_cast<size_t>(current)];
  const Md2Keyframe& to = model.keyframes[static_cast<size_t>(next)];
  const Md2Keyframe& base = model.keyframes[0];
  const size_t fromCount = from.vertices.size();
  const size_t toCount = to.vertices.size();
  const size_t texCoordCount = base.texCoords.size();
  const size_t faceCount = base.faces.size();

  glBegin(GL_TRIANGLES);
  for (size_t f = 0; f < faceCount; ++f) {
    const Md2Face& face = base.faces[f];
    bool inside = true;
    for (int c = 0; c < 3; ++c) {
      const uint32_t vi = static_cast<uint32_t>(face.vertexIndex[c]);
      const uint32_t ti = static_cast<uint32_t>(face.texCoordIndex[c]);
      if (vi >= fromCount || vi >= toCount || (texCoordCount > 0 && ti >= texCoordCount))
        inside = false;
    }
    if (!inside) continue;  // the loader never makes such faces
    for (int c = 0; c < 3; ++c) {
      if (texCoordCount > 0) {
        const Md2TexCoord& uv = base.texCoords[static_cast<size_t>(face.texCoordIndex[c])];
        glTexCoord2f(uv.u, uv.v);
      }
      const Md2Vec3& p = from.vertices[static_cast<size_t>(face.vertexIndex[c])];
      const Md2Vec3& q = to.vertices[static_cast<size_t>(face.vertexIndex[c])];
      glVertex3f(p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), p.z + t * (q.z - p.z));
    }
  }
  glEnd();
}
