// Builds the figure from tubes of elliptic rings. Each ring is bound to a
// joint, or blended between two at elbows, knees, waist and neck so that the
// surface bends there instead of breaking.
#include "tools/imagegen/figure_mesh.h"

#include <cmath>

namespace {

// One full turn in radians. Ring points sit at angle kTau/2 + kTau*k/n, so with n = 8, k = 0 gives
// cos = -1 (the back, at -front radius), k = 2 gives sin = -1 (the -side radius) and k = 4 gives
// cos = +1 (the front).
constexpr float kTau = 6.28318530718f;

// One cross-section of a tube. Its vertices get weights (1 - blend) on bone and blend on
// blendBone; rings bound to one joint repeat that joint with blend 0.
struct Ring {
  float along;  // 0..1 along the part, for the skin's v
  Vec3 centre;  // rest position
  float front;  // radius towards the part's front direction
  float side;   // radius towards its side direction
  Joint bone;
  Joint blendBone;
  float blend;  // weight of blendBone
};

// One tube: `sides` vertices per ring, rings joined in order, optionally capped at either end by
// an apex vertex placed poleReach beyond the end ring along the first-to-last axis.
struct TubeShape {
  BodyPart part;
  Vec3 front, side;  // cross-section axes (unit, perpendicular)
  int sides;
  std::vector<Ring> rings;  // start to end
  bool poleStart, poleEnd;  // close the ends with a point beyond the end ring
  float poleReach;          // how far beyond, in units along the axis
};

// Indexed by BodyPart, so the order must match the enum. Left and right limbs read the same
// entries.
const SkinRegion kRegions[kPartCount] = {
    {0, 0, 255, 191},      // torso
    {256, 0, 511, 159},    // head
    {256, 160, 383, 199},  // neck
    {0, 192, 167, 299},    // upper arm
    {168, 192, 335, 299},  // forearm
    {384, 160, 511, 239},  // hand
    {0, 300, 167, 419},    // thigh
    {168, 300, 335, 419},  // shin
    {336, 240, 511, 339},  // foot
};

// Maps (u, v) in 0..1 into the part's rectangle inset by two pixels, with v growing upwards
// because t counts from the top. Torso example: u = 0.5 gives s = 2 + 0.5 * 251 = 127.5, rounded
// to 128; v = 0 gives t = 189. Returns the new index.
int AddTexCoord(FigureMesh& mesh, BodyPart part, float u, float v) {
  // Two pixels of margin keep nearest sampling inside the part's rectangle.
  const SkinRegion& r = kRegions[part];
  const float s = (r.x0 + 2) + u * (r.x1 - r.x0 - 4);
  const float t = (r.y1 - 2) - v * (r.y1 - r.y0 - 4);
  mesh.texCoords.push_back({int16_t(std::lround(s)), int16_t(std::lround(t))});
  return int(mesh.texCoords.size()) - 1;
}

// The weights are (1 - blend, blend), so they always sum to 1. With blend 0 the second weight is
// zero and PoseFigure skips that bone.
int AddVertex(FigureMesh& mesh, Vec3 p, Joint bone, Joint blendBone, float blend) {
  mesh.vertices.push_back({p, {bone, blendBone}, {1.0f - blend, blend}});
  return int(mesh.vertices.size()) - 1;
}

// Flipping swaps the second and third corners, reversing the winding. The texture indices are
// swapped in step, so each corner keeps its own coordinate.
void AddTriangle(FigureMesh& mesh, bool flip, int v0, int v1, int v2, int t0, int t1, int t2) {
  if (flip) {
    mesh.triangles.push_back({{v0, v2, v1}, {t0, t2, t1}});
  } else {
    mesh.triangles.push_back({{v0, v1, v2}, {t0, t1, t2}});
  }
}

// Each ring gets n vertices but n + 1 texture coordinates. The extra one at u = 1 closes the seam:
// vertex indices wrap with % n, while texture indices run to k + 1 unwrapped, so the last quad
// spans u from (n-1)/n to 1 rather than back to 0.
void AddTube(FigureMesh& mesh, const TubeShape& tube) {
  const int n = tube.sides;
  const Vec3 axis = Normalised(tube.rings.back().centre - tube.rings.front().centre);
  // Triangles wind counter-clockwise seen from outside.
  const bool flip = Dot(Cross(tube.front, tube.side), axis) < 0;
  std::vector<int> firstVertex, firstTex;
  for (const Ring& ring : tube.rings) {
    firstVertex.push_back(int(mesh.vertices.size()));
    firstTex.push_back(int(mesh.texCoords.size()));
    for (int k = 0; k < n; ++k) {
      // k = 0 is the back of the part, k = n / 2 its front.
      const float theta = kTau * 0.5f + kTau * k / n;
      const Vec3 p = ring.centre + tube.front * (ring.front * std::cos(theta)) +
                     tube.side * (ring.side * std::sin(theta));
      AddVertex(mesh, p, ring.bone, ring.blendBone, ring.blend);
    }
    for (int k = 0; k <= n; ++k) AddTexCoord(mesh, tube.part, float(k) / n, ring.along);
  }
  // Each pair of neighbouring rings forms n quads, each split along a-c into two triangles. The
  // upper arm, with 4 rings and 8 sides, gets 3 * 8 * 2 = 48 triangles.
  for (size_t r = 0; r + 1 < tube.rings.size(); ++r)
    for (int k = 0; k < n; ++k) {
      const int a = firstVertex[r] + k, b = firstVertex[r] + (k + 1) % n;
      const int c = firstVertex[r + 1] + (k + 1) % n, d = firstVertex[r + 1] + k;
      const int ta = firstTex[r] + k, tb = firstTex[r] + k + 1, tc = firstTex[r + 1] + k + 1,
                td = firstTex[r + 1] + k;
      AddTriangle(mesh, flip, a, b, c, ta, tb, tc);
      AddTriangle(mesh, flip, a, c, d, ta, tc, td);
    }
  // The apex copies the end ring's binding, so the cap moves with that ring. It takes the centre
  // of the rectangle's width (u = 0.5) at v 0 or 1.
  auto pole = [&](const Ring& ring, int ringFirst, float direction, float v) {
    const Vec3 p = ring.centre + axis * (tube.poleReach * direction);
    const int pv = AddVertex(mesh, p, ring.bone, ring.blendBone, ring.blend);
    const int pt = AddTexCoord(mesh, tube.part, 0.5f, v);
    // Only the first or last ring is ever passed, so comparing vertex starts is enough to pick the
    // matching block of texture coordinates.
    const int ringTex = ringFirst == firstVertex.front() ? firstTex.front() : firstTex.back();
    for (int k = 0; k < n; ++k) {
      const int a = ringFirst + k, b = ringFirst + (k + 1) % n;
      // The start cap faces backwards along the axis, the end cap forwards.
      if (direction > 0) {
        AddTriangle(mesh, flip, a, b, pv, ringTex + k, ringTex + k + 1, pt);
      } else {
        AddTriangle(mesh, flip, b, a, pv, ringTex + k + 1, ringTex + k, pt);
      }
    }
  };
  // The start cap sits at v = 0 and points back along the axis; the end cap sits at v = 1.
  if (tube.poleStart) pole(tube.rings.front(), firstVertex.front(), -1.0f, 0.0f);
  if (tube.poleEnd) pole(tube.rings.back(), firstVertex.back(), 1.0f, 1.0f);
}

// A ring on the straight line from joint a to joint b at fraction t, bound to
// a (blended towards `blendBone` by `blend`).
Ring Along(Joint a, Joint b, float t, float along, float front, float side, Joint bone,
           Joint blendBone, float blend, Vec3 shift = {}) {
  // t outside 0..1 extends the line past a joint. For example, t = -0.08 places the first
  // upper-arm ring slightly beyond the shoulder, away from the elbow. shift moves the ring off
  // that line, as the shin's calf ring does.
  const Vec3 pa = RestJointPosition(a), pb = RestJointPosition(b);
  return {along, pa + (pb - pa) * t + shift, front, side, bone, blendBone, blend};
}

void AddLimbs(FigureMesh& mesh, float s) {
  // s = +1 for the left side, -1 for the right; the side axis points outwards.
  const Joint shoulder = s > 0 ? kShoulderL : kShoulderR, elbow = s > 0 ? kElbowL : kElbowR;
  const Joint wrist = s > 0 ? kWristL : kWristR, hip = s > 0 ? kHipL : kHipR;
  const Joint knee = s > 0 ? kKneeL : kKneeR, ankle = s > 0 ? kAnkleL : kAnkleR;
  const Vec3 fwd{1, 0, 0}, out{0, s, 0}, up{0, 0, 1};

  // The last ring sits exactly on the elbow, weighted half shoulder and half elbow. The forearm's
  // first ring has the same position and the same 0.5/0.5 weights, so the two tubes' ends move
  // together in any pose. The thigh and shin meet at the knee the same way.
  AddTube(mesh, {kUpperArm,
                 fwd,
                 out,
                 8,
                 {Along(shoulder, elbow, -0.08f, 0.0f, 2.5f, 2.8f, shoulder, kSpine, 0.15f),
                  Along(shoulder, elbow, 0.18f, 0.25f, 2.6f, 2.7f, shoulder, shoulder, 0),
                  Along(shoulder, elbow, 0.6f, 0.65f, 2.2f, 2.2f, shoulder, shoulder, 0),
                  Along(shoulder, elbow, 1.0f, 1.0f, 1.9f, 1.9f, shoulder, elbow, 0.5f)},
                 true,
                 false,
                 1.6f});
  AddTube(mesh, {kForearm,
                 fwd,
                 out,
                 8,
                 {Along(elbow, wrist, 0.0f, 0.0f, 1.95f, 1.95f, elbow, shoulder, 0.5f),
                  Along(elbow, wrist, 0.3f, 0.35f, 2.2f, 2.0f, elbow, elbow, 0),
                  Along(elbow, wrist, 0.75f, 0.75f, 1.7f, 1.7f, elbow, elbow, 0),
                  Along(elbow, wrist, 1.0f, 1.0f, 1.45f, 1.55f, elbow, wrist, 0.4f)},
                 false,
                 false,
                 0});
  // handDir continues the elbow-to-wrist line, so at rest the hand extends the forearm. All of its
  // rings follow the wrist alone. Its v stops at 0.85, and the fingertip cap supplies v = 1.
  const Vec3 w = RestJointPosition(wrist);
  const Vec3 handDir = Normalised(w - RestJointPosition(elbow));
  AddTube(mesh, {kHand,
                 fwd,
                 out,
                 6,
                 {{0.0f, w, 1.3f, 0.75f, wrist, wrist, 0},
                  {0.45f, w + handDir * 2.6f, 1.75f, 0.85f, wrist, wrist, 0},
                  {0.85f, w + handDir * 4.8f, 1.2f, 0.6f, wrist, wrist, 0}},
                 false,
                 true,
                 1.3f});

  AddTube(mesh, {kThigh,
                 fwd,
                 out,
                 8,
                 {Along(hip, knee, -0.08f, 0.0f, 3.6f, 3.4f, hip, kPelvis, 0.3f),
                  Along(hip, knee, 0.3f, 0.35f, 3.4f, 3.1f, hip, hip, 0),
                  Along(hip, knee, 0.72f, 0.75f, 2.7f, 2.6f, hip, hip, 0),
                  Along(hip, knee, 1.0f, 1.0f, 2.35f, 2.3f, hip, knee, 0.5f)},
                 true,
                 false,
                 1.5f});
  AddTube(mesh, {kShin,
                 fwd,
                 out,
                 8,
                 {Along(knee, ankle, 0.0f, 0.0f, 2.45f, 2.35f, knee, hip, 0.5f),
                  Along(knee, ankle, 0.3f, 0.3f, 2.6f, 2.3f, knee, knee, 0, {-0.4f, 0, 0}),
                  Along(knee, ankle, 0.62f, 0.62f, 2.0f, 1.9f, knee, knee, 0),
                  Along(knee, ankle, 0.8f, 0.8f, 2.1f, 2.0f, knee, knee, 0),
                  Along(knee, ankle, 1.0f, 1.0f, 1.75f, 1.7f, knee, ankle, 0.5f)},
                 false,
                 false,
                 0});
  // The foot's ring centres take x and y from the ankle but use fixed heights, not a joint line.
  // With `up` as the front axis, the front radius measures the foot's height.
  const Vec3 a = RestJointPosition(ankle);
  // The foot runs forwards; its "front" is the top of the foot.
  AddTube(mesh, {kFoot,
                 up,
                 out,
                 8,
                 {{0.0f, {a.x - 1.9f, a.y, -22.9f}, 1.1f, 1.3f, ankle, ankle, 0},
                  {0.3f, {a.x + 0.6f, a.y, -22.6f}, 1.5f, 1.6f, ankle, ankle, 0},
                  {0.7f, {a.x + 4.0f, a.y, -23.0f}, 1.05f, 1.8f, ankle, ankle, 0},
                  {1.0f, {a.x + 6.4f, a.y, -23.2f}, 0.75f, 1.5f, ankle, ankle, 0}},
                 true,
                 true,
                 0.9f});
}

}  // namespace

// Tubes are appended in a fixed order: torso, neck, head, then the left and right limbs. Vertex
// and triangle indices follow that order. The neck overlaps the torso and head in height and has
// no caps.
FigureMesh BuildFigureMesh() {
  FigureMesh mesh;
  for (int i = 0; i < kPartCount; ++i) mesh.regions[i] = kRegions[i];
  const Vec3 fwd{1, 0, 0}, left{0, 1, 0};
  // Torso, hips to the base of the neck; the waist bends between pelvis and spine.
  auto torsoRing = [](float along, float z, float front, float side, float shift, Joint bone,
                      Joint blendBone, float blend) {
    // A torso-style ring centred on the vertical line through the origin. z is the height, and
    // shift moves the ring forwards (+x) or backwards.
    return Ring{along, {shift, 0, z}, front, side, bone, blendBone, blend};
  };
  // The waist rings at z = 0 and z = 4 each lean partly on the other joint (pelvis 0.7/spine 0.3,
  // then spine 0.75/pelvis 0.25), spreading the bend between pelvis and spine over two rings.
  AddTube(mesh, {kTorso,
                 fwd,
                 left,
                 12,
                 {torsoRing(0.0f, -5.0f, 3.4f, 4.6f, 0.0f, kPelvis, kPelvis, 0),
                  torsoRing(0.12f, -3.0f, 4.2f, 6.0f, -0.2f, kPelvis, kPelvis, 0),
                  torsoRing(0.26f, 0.0f, 3.9f, 5.7f, 0.0f, kPelvis, kSpine, 0.3f),
                  torsoRing(0.42f, 4.0f, 3.6f, 5.1f, 0.2f, kSpine, kPelvis, 0.25f),
                  torsoRing(0.6f, 8.5f, 4.3f, 6.2f, 0.5f, kSpine, kSpine, 0),
                  torsoRing(0.76f, 12.0f, 4.7f, 7.0f, 0.7f, kSpine, kSpine, 0),
                  torsoRing(0.9f, 15.3f, 4.0f, 7.9f, 0.3f, kSpine, kSpine, 0),
                  torsoRing(1.0f, 17.2f, 2.6f, 4.0f, 0.2f, kSpine, kSpine, 0)},
                 true,
                 true,
                 1.0f});
  AddTube(mesh, {kNeckPart,
                 fwd,
                 left,
                 8,
                 {torsoRing(0.0f, 16.3f, 1.9f, 1.9f, 0.4f, kSpine, kSpine, 0),
                  torsoRing(1.0f, 20.5f, 1.8f, 1.8f, 0.6f, kNeck, kNeck, 0)},
                 false,
                 false,
                 0});
  AddTube(mesh, {kHead,
                 fwd,
                 left,
                 12,
                 {torsoRing(0.0f, 19.6f, 2.6f, 2.4f, 1.3f, kNeck, kNeck, 0),
                  torsoRing(0.15f, 20.8f, 3.3f, 3.0f, 1.1f, kNeck, kNeck, 0),
                  torsoRing(0.33f, 22.6f, 3.9f, 3.5f, 0.7f, kNeck, kNeck, 0),
                  torsoRing(0.52f, 24.7f, 4.2f, 3.75f, 0.5f, kNeck, kNeck, 0),
                  torsoRing(0.7f, 26.8f, 4.15f, 3.7f, 0.3f, kNeck, kNeck, 0),
                  torsoRing(0.86f, 28.8f, 3.5f, 3.1f, 0.1f, kNeck, kNeck, 0),
                  torsoRing(0.96f, 30.1f, 2.2f, 1.9f, 0.0f, kNeck, kNeck, 0)},
                 true,
                 true,
                 0.8f});
  AddLimbs(mesh, 1.0f);
  AddLimbs(mesh, -1.0f);
  return mesh;
}

// Linear blend skinning. Each weighted bone carries the vertex's offset from that bone's rest
// joint through the posed joint's rotation and position. The results are summed by weight. The
// output is in mesh.vertices order, so triangle indices apply unchanged.
std::vector<Vec3> PoseFigure(const FigureMesh& mesh, const Pose& pose) {
  const SkeletonFrames frames = PoseSkeleton(pose);
  std::vector<Vec3> out;
  out.reserve(mesh.vertices.size());
  for (const FigureVertex& v : mesh.vertices) {
    Vec3 p;
    for (int i = 0; i < 2; ++i) {
      // Skipping zero weights means single-joint vertices cost one transform.
      if (v.weight[i] <= 0) continue;
      const JointFrame& f = frames[v.bone[i]];
      p = p + (f.position + f.rotation * (v.rest - RestJointPosition(v.bone[i]))) * v.weight[i];
    }
    out.push_back(p);
  }
  return out;
}
