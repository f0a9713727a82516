// The figure's skeleton. Axes are the model file's: x forward, y to the
// figure's left, z up, origin at the waist; the figure is about 56 units tall
// (soles at z = -24, crown near z = +31).
#pragma once
#include <array>
#include <cmath>

struct Vec3 {
  float x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vec3 Normalised(Vec3 a) {
  const float l = std::sqrt(Dot(a, a));
  return l > 0 ? a * (1.0f / l) : a;
}

// Row-major 3 × 3 rotation.
struct Mat3 {
  float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
};
Mat3 operator*(const Mat3& a, const Mat3& b);
Vec3 operator*(const Mat3& a, Vec3 v);
Mat3 RotX(float degrees);
Mat3 RotY(float degrees);
Mat3 RotZ(float degrees);

enum Joint {
  kPelvis,
  kSpine,
  kNeck,
  kShoulderL,
  kElbowL,
  kWristL,
  kShoulderR,
  kElbowR,
  kWristR,
  kHipL,
  kKneeL,
  kAnkleL,
  kHipR,
  kKneeR,
  kAnkleR,
  kJointCount
};

// A pose: where the pelvis is and how it is turned, and each joint's turn
// relative to its parent. Identity everywhere is the rest pose (standing
// straight, arms hanging).
struct Pose {
  Vec3 rootOffset;
  Mat3 rootTurn;
  std::array<Mat3, kJointCount> turn;
};

struct JointFrame {
  Vec3 position;
  Mat3 rotation;
};
using SkeletonFrames = std::array<JointFrame, kJointCount>;

// Rest position of each joint.
Vec3 RestJointPosition(Joint joint);
// Forward kinematics: every joint's position and rotation for the pose.
SkeletonFrames PoseSkeleton(const Pose& pose);
