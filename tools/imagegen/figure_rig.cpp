// Skeleton layout and forward kinematics of the figure.
#include "tools/imagegen/figure_rig.h"

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

struct JointDef {
  Joint parent;
  Vec3 rest;  // rest position in model units
};

// Parents precede children, so one pass in order solves the chain.
const JointDef kJoints[kJointCount] = {
    {kPelvis, {0, 0, 0}},             // pelvis (root), at the waist
    {kPelvis, {0, 0, 2}},             // spine: lower back, carries chest, neck and arms
    {kSpine, {0.3f, 0, 17.5f}},       // neck: carries the head
    {kSpine, {0, 7.6f, 15}},          // left shoulder
    {kShoulderL, {0, 8.4f, 4.8f}},    // left elbow
    {kElbowL, {0.4f, 8.8f, -4.2f}},   // left wrist
    {kSpine, {0, -7.6f, 15}},         // right shoulder
    {kShoulderR, {0, -8.4f, 4.8f}},   // right elbow
    {kElbowR, {0.4f, -8.8f, -4.2f}},  // right wrist
    {kPelvis, {0, 3.8f, -2.5f}},      // left hip
    {kHipL, {0.2f, 4.0f, -12.5f}},    // left knee
    {kKneeL, {-0.3f, 4.1f, -21.8f}},  // left ankle
    {kPelvis, {0, -3.8f, -2.5f}},     // right hip
    {kHipR, {0.2f, -4.0f, -12.5f}},   // right knee
    {kKneeR, {-0.3f, -4.1f, -21.8f}}  // right ankle
};

}  // namespace

Mat3 operator*(const Mat3& a, const Mat3& b) {
  Mat3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      r.m[i * 3 + j] =
          a.m[i * 3] * b.m[j] + a.m[i * 3 + 1] * b.m[3 + j] + a.m[i * 3 + 2] * b.m[6 + j];
  return r;
}

Vec3 operator*(const Mat3& a, Vec3 v) {
  return {a.m[0] * v.x + a.m[1] * v.y + a.m[2] * v.z, a.m[3] * v.x + a.m[4] * v.y + a.m[5] * v.z,
          a.m[6] * v.x + a.m[7] * v.y + a.m[8] * v.z};
}

Mat3 RotX(float degrees) {
  const float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
  return Mat3{{1, 0, 0, 0, c, -s, 0, s, c}};
}

Mat3 RotY(float degrees) {
  const float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
  return Mat3{{c, 0, s, 0, 1, 0, -s, 0, c}};
}

Mat3 RotZ(float degrees) {
  const float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
  return Mat3{{c, -s, 0, s, c, 0, 0, 0, 1}};
}

Vec3 RestJointPosition(Joint joint) { return kJoints[joint].rest; }

SkeletonFrames PoseSkeleton(const Pose& pose) {
  SkeletonFrames frames;
  frames[kPelvis] = {pose.rootOffset, pose.rootTurn * pose.turn[kPelvis]};
  for (int j = 1; j < kJointCount; ++j) {
    const JointDef& def = kJoints[j];
    const JointFrame& parent = frames[def.parent];
    const Vec3 offset = def.rest - kJoints[def.parent].rest;
    frames[j] = {parent.position + parent.rotation * offset, parent.rotation * pose.turn[j]};
  }
  return frames;
}
