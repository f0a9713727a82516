// Key poses of every animation as functions of the frame's phase. Looping
// motions (stand, run, taunt, crouched idle and walk) close on their first
// frame; gestures rise, hold and settle back to the standing pose.
#include "tools/imagegen/figure_motions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

namespace {

// Motion phases run 0..1, and multiplying by kTau turns them into one full cycle for sin and cos.
constexpr float kTau = 6.28318530718f;

// Joint turns in words. A hanging limb swings forward, a spine leans forward,
// a limb on side s (+1 left, -1 right) swings outwards, anything twists about
// its own long axis.
Mat3 Fwd(float d) { return RotY(-d); }
// Fwd and Lean turn about the same axis with opposite signs, so Fwd(d) equals Lean(-d).
Mat3 Lean(float d) { return RotY(d); }
// Multiplying by s mirrors the turn, so the same d moves either side's limb outwards.
Mat3 Out(float d, float s) { return RotX(d * s); }
Mat3 Twist(float d) { return RotZ(d); }

// Smoothstep: 0 maps to 0 and 1 maps to 1, with zero slope at both ends. Smooth(0.25) = 0.0625 *
// 2.5 = 0.15625.
float Smooth(float t) { return t * t * (3 - 2 * t); }

// Piecewise smooth curve through (time, value) keys.
float Keys(float t, std::initializer_list<std::pair<float, float>> keys) {
  const std::pair<float, float>* prev = keys.begin();
  if (t <= prev->first) return prev->second;
  for (const auto* k = keys.begin() + 1; k != keys.end(); ++k) {
    if (t <= k->first)
      return prev->second +
             (k->second - prev->second) * Smooth((t - prev->first) / (k->first - prev->first));
    prev = k;
  }
  return prev->second;
}

// Relaxed standing: arms a little out, elbows soft.
Pose Standing(float breath = 0) {
  Pose p;
  p.turn[kSpine] = Lean(2 + 1.5f * breath);
  p.turn[kNeck] = Lean(-2 - 1.5f * breath);
  p.turn[kShoulderL] = Out(7 + 1.5f * breath, 1) * Fwd(3);
  p.turn[kShoulderR] = Out(7 + 1.5f * breath, -1) * Fwd(3);
  p.turn[kElbowL] = Fwd(14 + 2 * breath);
  p.turn[kElbowR] = Fwd(14 + 2 * breath);
  return p;
}

// Crouched: thighs forward, shins back, feet flat, the body lowered.
Pose Crouched(float breath = 0) {
  Pose p = Standing(breath);
  p.rootOffset = {0, 0, -8.5f};
  p.turn[kHipL] = Fwd(80) * Out(8, 1);
  p.turn[kHipR] = Fwd(80) * Out(8, -1);
  p.turn[kKneeL] = Fwd(-118);
  p.turn[kKneeR] = Fwd(-118);
  p.turn[kAnkleL] = Fwd(38);
  p.turn[kAnkleR] = Fwd(38);
  p.turn[kSpine] = Lean(24 + 2 * breath);
  p.turn[kNeck] = Lean(-18);
  p.turn[kShoulderL] = Fwd(30) * Out(10, 1);
  p.turn[kShoulderR] = Fwd(30) * Out(10, -1);
  p.turn[kElbowL] = Fwd(55);
  p.turn[kElbowR] = Fwd(55);
  return p;
}

// Fists up in front of the chest.
void Guard(Pose& p, float amount) {
  p.turn[kShoulderL] = Fwd(35 * amount) * Out(12, 1);
  p.turn[kShoulderR] = Fwd(35 * amount) * Out(12, -1);
  p.turn[kElbowL] = Fwd(14 + 100 * amount);
  p.turn[kElbowR] = Fwd(14 + 100 * amount);
}

// Right straight punch: wind-up, strike, hold, back to guard.
void Punch(Pose& p, float t) {
  const float wind = Keys(t, {{0, 0}, {0.3f, 1}, {0.42f, 0}});
  const float strike = Keys(t, {{0.3f, 0}, {0.45f, 1}, {0.7f, 1}, {1, 0}});
  p.turn[kShoulderR] = Fwd(35 - 20 * wind + 52 * strike) * Out(12 - 10 * strike, -1);
  p.turn[kElbowR] = Fwd(114 + 15 * wind - 108 * strike);
  p.turn[kSpine] = p.turn[kSpine] * Twist(-22 * wind + 28 * strike);
  p.turn[kNeck] = Twist(-20 * strike);
}

// Every term has a whole number of periods over 0..1, with the neck twist at two, so the last
// frame leads back into the first.
Pose Stand(float t) {
  const float b = std::sin(kTau * t);
  Pose p = Standing(b);
  p.rootOffset = {0, 0.6f * std::sin(kTau * t + 0.7f), 0};
  p.turn[kNeck] = p.turn[kNeck] * Twist(10 * std::sin(kTau * t * 2 + 1));
  return p;
}

// The legs run in opposite phase. Height is -1.6 + 1.4s², lowest at s = 0 and highest (-0.2) at s
// = ±1, so the body bobs twice per stride. Each knee folds only while its cos term is positive,
// reaching 98 at the peak.
Pose Run(float t) {
  const float phi = kTau * t, s = std::sin(phi), c = std::cos(phi);
  Pose p;
  p.rootOffset = {0, 0, -1.6f + 1.4f * s * s};
  p.rootTurn = Lean(12);
  p.turn[kHipL] = Fwd(42 * s);
  p.turn[kHipR] = Fwd(-42 * s);
  // The knee folds most while its leg swings through under the body.
  p.turn[kKneeL] = Fwd(-(18 + 80 * std::pow(std::max(0.0f, c), 1.5f)));
  p.turn[kKneeR] = Fwd(-(18 + 80 * std::pow(std::max(0.0f, -c), 1.5f)));
  p.turn[kAnkleL] = Fwd(10 - 15 * s);
  p.turn[kAnkleR] = Fwd(10 + 15 * s);
  p.turn[kShoulderL] = Fwd(-40 * s) * Out(10, 1);
  p.turn[kShoulderR] = Fwd(40 * s) * Out(10, -1);
  p.turn[kElbowL] = Fwd(85 + 10 * s);
  p.turn[kElbowR] = Fwd(85 - 10 * s);
  p.turn[kSpine] = Lean(6) * Twist(-10 * s);
  p.turn[kNeck] = Lean(-14) * Twist(8 * s);
  return p;
}

// A slightly staggered stance, then the guard, which Punch overwrites on the right arm, spine and
// neck.
Pose Attack(float t) {
  Pose p = Standing();
  p.turn[kHipL] = Fwd(16);
  p.turn[kHipR] = Fwd(-14);
  p.turn[kKneeL] = Fwd(-12);
  p.turn[kKneeR] = Fwd(-8);
  Guard(p, 1);
  Punch(p, t);
  return p;
}

// k rises to 1 at t = 0.3 and falls back to 0 at t = 1, so the last frame is plain Standing. Any
// kind other than 1 or 2 gives the side hit.
Pose Pain(int kind, float t) {
  const float k = Keys(t, {{0, 0}, {0.3f, 1}, {1, 0}});
  Pose p = Standing();
  if (kind == 1) {  // thrown back
    p.rootOffset = {-1.5f * k, 0, 0};
    p.turn[kSpine] = Lean(-22 * k);
    p.turn[kNeck] = Lean(-22 * k);
    p.turn[kShoulderL] = Out(7 + 30 * k, 1) * Fwd(-20 * k);
    p.turn[kShoulderR] = Out(7 + 30 * k, -1) * Fwd(-20 * k);
  } else if (kind == 2) {  // doubled over
    p.rootOffset = {0, 0, -2 * k};
    p.turn[kSpine] = Lean(38 * k);
    p.turn[kNeck] = Lean(10 * k);
    p.turn[kShoulderL] = Fwd(45 * k) * Out(5, 1);
    p.turn[kShoulderR] = Fwd(45 * k) * Out(5, -1);
    p.turn[kElbowL] = Fwd(14 + 80 * k);
    p.turn[kElbowR] = Fwd(14 + 80 * k);
    p.turn[kHipL] = Fwd(18 * k);
    p.turn[kHipR] = Fwd(18 * k);
    p.turn[kKneeL] = Fwd(-24 * k);
    p.turn[kKneeR] = Fwd(-24 * k);
  } else {  // hit on the side
    p.turn[kSpine] = Twist(35 * k) * RotX(-14 * k);
    p.turn[kNeck] = RotX(16 * k) * Twist(15 * k);
    p.turn[kShoulderL] = Out(45 * k, 1);
    p.turn[kElbowL] = Fwd(40 * k);
  }
  return p;
}

// crouch peaks twice, at take-off (0.2) and landing (0.84, at 0.8), and air peaks at 0.45. At t =
// 0.45 the root rises by 11 * 1 - 5 * 0 = 11.
Pose Jump(float t) {
  const float crouch = Keys(t, {{0, 0}, {0.2f, 1}, {0.32f, 0}, {0.72f, 0}, {0.84f, 0.8f}, {1, 0}});
  const float air = Keys(t, {{0.18f, 0}, {0.45f, 1}, {0.7f, 0.3f}, {0.8f, 0}});
  Pose p = Standing();
  p.rootOffset = {0, 0, 11 * air - 5 * crouch};
  p.turn[kHipL] = Fwd(55 * crouch + 35 * air);
  p.turn[kHipR] = Fwd(55 * crouch + 35 * air);
  p.turn[kKneeL] = Fwd(-(85 * crouch + 60 * air));
  p.turn[kKneeR] = Fwd(-(85 * crouch + 60 * air));
  p.turn[kAnkleL] = Fwd(30 * crouch - 25 * air);
  p.turn[kAnkleR] = Fwd(30 * crouch - 25 * air);
  p.turn[kSpine] = Lean(25 * crouch);
  p.turn[kShoulderL] = Fwd(-35 * crouch + 150 * air) * Out(10, 1);
  p.turn[kShoulderR] = Fwd(-35 * crouch + 150 * air) * Out(10, -1);
  return p;
}

// q maps t from 0.12..0.88 onto 0..1, so tuck = sin(πq) peaks at t = 0.5 and is 0 outside that
// span. At t = 0.5, turn is Smooth(0.5) * 360 = 180, halfway round at the top of the lift.
Pose Flip(float t) {
  const float turn = Keys(t, {{0, 0}, {0.15f, 0}, {0.85f, 360}, {1, 360}});
  const float q = std::fmin(std::fmax((t - 0.12f) / 0.76f, 0.0f), 1.0f);
  const float tuck = std::sin(3.14159265f * q);
  const float crouch = Keys(t, {{0, 0}, {0.1f, 1}, {0.2f, 0}, {0.85f, 0}, {0.93f, 0.8f}, {1, 0}});
  Pose p = Standing();
  p.rootOffset = {0, 0, 15 * tuck - 4 * crouch};
  p.rootTurn = Lean(-turn);  // backwards: head over heels
  p.turn[kHipL] = Fwd(100 * tuck + 45 * crouch);
  p.turn[kHipR] = Fwd(100 * tuck + 45 * crouch);
  p.turn[kKneeL] = Fwd(-(120 * tuck + 70 * crouch));
  p.turn[kKneeR] = Fwd(-(120 * tuck + 70 * crouch));
  p.turn[kSpine] = Lean(30 * tuck);
  p.turn[kShoulderL] = Fwd(70 * tuck - 30 * crouch) * Out(15, 1);
  p.turn[kShoulderR] = Fwd(70 * tuck - 30 * crouch) * Out(15, -1);
  p.turn[kElbowL] = Fwd(14 + 60 * tuck);
  p.turn[kElbowR] = Fwd(14 + 60 * tuck);
  return p;
}

// The twist before and after Out and Fwd turns the upper arm about its own axis, so the elbow's
// forward fold carries the hand upwards.
Pose Salute(float t) {
  const float r = Keys(t, {{0, 0}, {0.3f, 1}, {0.75f, 1}, {1, 0}});
  Pose p = Standing();
  // Upper arm out and forward, turned so the elbow folds the hand up to the brow.
  p.turn[kShoulderR] = Twist(-60 * r) * Out(7 + 70 * r, -1) * Fwd(3 + 20 * r) * Twist(-70 * r);
  p.turn[kElbowR] = Fwd(14 + 128 * r);
  p.turn[kWristR] = Out(20 * r, -1);
  p.turn[kSpine] = Lean(2 - 4 * r);
  p.turn[kNeck] = Lean(-2 - 4 * r);
  return p;
}

// beat = 0.5 - 0.5cos(3τt) goes 0→1→0 three times and is 0 at t = 0. sway makes one full cycle, so
// the motion loops.
Pose Taunt(float t) {
  const float beat = 0.5f - 0.5f * std::cos(kTau * 3 * t);  // three beckons
  const float sway = std::sin(kTau * t);
  Pose p = Standing();
  p.rootOffset = {0, 1.2f * sway, -0.3f * beat};
  p.rootTurn = RotX(-3 * sway);
  // Left fist on the hip.
  p.turn[kShoulderL] = Out(42, 1) * Fwd(-12) * Twist(-80);
  p.turn[kElbowL] = Fwd(95);
  // Right hand held out, palm up, curling the fingers in: come on.
  p.turn[kShoulderR] = Fwd(55) * Out(22, -1);
  p.turn[kElbowR] = Fwd(25 + 70 * beat);
  p.turn[kWristR] = Fwd(35 * beat) * Twist(80);
  p.turn[kSpine] = Lean(-6) * Twist(-12 + 6 * sway) * RotX(4 * sway);
  p.turn[kNeck] = Lean(-8 + 10 * beat) * Twist(10);
  p.turn[kHipL] = Out(6, 1) * Fwd(4);
  p.turn[kHipR] = Out(10, -1) * Fwd(-6);
  p.turn[kKneeL] = Fwd(-10 * beat);
  return p;
}

// The inner Keys spreads 2.5 hand-wave cycles over t 0.2..0.85. From 0.85 on it equals 1, and
// sin(5π) = 0, so the waving stops just as the arm lowers.
Pose Wave(float t) {
  const float r = Keys(t, {{0, 0}, {0.2f, 1}, {0.85f, 1}, {1, 0}});
  const float w = std::sin(kTau * 2.5f * Keys(t, {{0.2f, 0}, {0.85f, 1}})) * r;
  Pose p = Standing();
  p.turn[kShoulderR] = Out(7 + 120 * r, -1) * Fwd(3 + 15 * r);
  p.turn[kElbowR] = Fwd(14 + 30 * r) * Out(28 * w, -1);
  p.turn[kNeck] = Twist(-12 * r) * Lean(-4 * r);
  p.turn[kSpine] = RotX(5 * r);
  return p;
}

// r rises to 0.3, holds until 0.8, then returns. The spine, neck and shoulder twists all turn the
// same way towards the pointing side.
Pose Point(float t) {
  const float r = Keys(t, {{0, 0}, {0.3f, 1}, {0.8f, 1}, {1, 0}});
  Pose p = Standing();
  p.rootOffset = {0, 0.8f * r, 0};
  p.turn[kShoulderR] = Twist(-28 * r) * Fwd(3 + 84 * r) * Out(7 - 2 * r, -1);
  p.turn[kElbowR] = Fwd(14 - 12 * r);
  p.turn[kSpine] = Twist(-18 * r) * Lean(2 + 4 * r);
  p.turn[kNeck] = Twist(-26 * r) * Lean(-2 - 6 * r);
  p.turn[kShoulderL] = Out(12 + 6 * r, 1) * Fwd(-8 * r);
  p.turn[kHipR] = Fwd(14 * r);
  p.turn[kKneeR] = Fwd(-8 * r);
  return p;
}

// The crouch breathing completes one sine cycle per loop.
Pose CrouchStand(float t) { return Crouched(std::sin(kTau * t)); }

// |s| lifts the body twice per cycle. The knees fold by ±14 in antiphase on the cos term, a
// quarter cycle after the hips' swing.
Pose CrouchWalk(float t) {
  const float phi = kTau * t, s = std::sin(phi), c = std::cos(phi);
  Pose p = Crouched();
  p.rootOffset.z += 0.8f * std::fabs(s);
  p.turn[kHipL] = Fwd(80 + 22 * s) * Out(8, 1);
  p.turn[kHipR] = Fwd(80 - 22 * s) * Out(8, -1);
  p.turn[kKneeL] = Fwd(-(118 - 14 * c));
  p.turn[kKneeR] = Fwd(-(118 + 14 * c));
  p.turn[kShoulderL] = Fwd(30 - 18 * s) * Out(10, 1);
  p.turn[kShoulderR] = Fwd(30 + 18 * s) * Out(10, -1);
  return p;
}

// Punch multiplies its twist onto the crouched spine lean, so the body stays bent while striking.
Pose CrouchAttack(float t) {
  Pose p = Crouched();
  Guard(p, 1);
  Punch(p, t);
  return p;
}

// At the peak (k = 1) the spine goes from Lean(24) to Lean(-6) and the arms are flung out to
// Out(40).
Pose CrouchPain(float t) {
  const float k = Keys(t, {{0, 0}, {0.3f, 1}, {1, 0}});
  Pose p = Crouched();
  p.turn[kSpine] = Lean(24 - 30 * k);
  p.turn[kNeck] = Lean(-18 - 15 * k);
  p.turn[kShoulderL] = Fwd(30 - 30 * k) * Out(10 + 30 * k, 1);
  p.turn[kShoulderR] = Fwd(30 - 30 * k) * Out(10 + 30 * k, -1);
  return p;
}

// The root starts at the crouched height of -8.5 and sinks to -17.5 while the rotation tips it
// through 85.
Pose CrouchDeath(float t) {
  const float k = Keys(t, {{0, 0}, {1, 1}});
  Pose p = Crouched();
  p.rootTurn = RotX(-85 * k);  // topples onto the right side
  p.rootOffset = {0, -4 * k, -8.5f - 9 * k};
  p.turn[kNeck] = Lean(-18) * RotX(20 * k);
  p.turn[kShoulderL] = Fwd(30 + 40 * k) * Out(10, 1);
  return p;
}

// buckle = sin(π * min(1.4t, 1)) peaks near t = 0.36 and is back to 0 from t ≈ 0.714, so the knees
// give way and then straighten as the body lands. The rootTurn terms use k², making the fall speed
// up.
Pose Death(int kind, float t) {
  const float k = Keys(t, {{0, 0}, {1, 1}});
  const float buckle = std::sin(3.14159265f * std::fmin(t * 1.4f, 1.0f));
  Pose p = Standing();
  p.turn[kKneeL] = Fwd(-45 * buckle);
  p.turn[kKneeR] = Fwd(-45 * buckle);
  p.turn[kHipL] = Fwd(25 * buckle);
  p.turn[kHipR] = Fwd(25 * buckle);
  if (kind == 1) {  // falls on its back
    p.rootTurn = Lean(-88 * k * k);
    p.rootOffset = {-5 * k, 0, -20 * k};
    p.turn[kShoulderL] = Out(7 + 60 * k, 1);
    p.turn[kShoulderR] = Out(7 + 60 * k, -1);
    p.turn[kNeck] = Lean(-2 + 20 * k);
  } else if (kind == 2) {  // falls forward onto its face
    p.rootTurn = Lean(88 * k * k);
    p.rootOffset = {5 * k, 0, -20.5f * k};
    p.turn[kShoulderL] = Fwd(120 * k) * Out(20 * k, 1);
    p.turn[kShoulderR] = Fwd(120 * k) * Out(20 * k, -1);
    p.turn[kNeck] = Lean(-30 * k) * Twist(40 * k);
  } else {  // spins and collapses sideways
    p.rootTurn = Twist(140 * k) * RotX(86 * k * k);
    p.rootOffset = {0, 4 * k, -20 * k};
    p.turn[kShoulderR] = Out(7 + 80 * k, -1);
    p.turn[kSpine] = RotX(-12 * k) * Lean(10 * k);
    p.turn[kHipL] = Fwd(40 * k);
    p.turn[kKneeL] = Fwd(-70 * k);
  }
  return p;
}

// Each entry's position is the motion index that MotionPose's switch uses, so the two must stay in
// the same order.
const std::vector<MotionDef> kMotions = {
    {"stand", 40}, {"run", 6},     {"attack", 8},   {"pain1", 4},   {"pain2", 4},
    {"pain3", 4},  {"jump", 6},    {"flip", 12},    {"salute", 11}, {"taunt", 17},
    {"wave", 11},  {"point", 12},  {"crstand", 19}, {"crwalk", 6},  {"crattack", 9},
    {"crpain", 4}, {"crdeath", 5}, {"death1", 6},   {"death2", 6},  {"death3", 8},
};

}  // namespace

const std::vector<MotionDef>& FigureMotions() { return kMotions; }

// loop divides by n, so a cycle never repeats its first frame: run frame 5 gives 5/6. once divides
// by n - 1, so a one-shot ends exactly at 1: the 4-frame pain gives 0, 1/3, 2/3 and 1. Index 19
// falls to the default case.
Pose MotionPose(int motion, int frame) {
  const int n = kMotions[motion].frameCount;
  const float loop = float(frame) / n;             // cycles: the last frame leads back to the first
  const float once = float(frame) / float(n - 1);  // one-shots: first to last frame
  switch (motion) {
    case 0: return Stand(loop);
    case 1: return Run(loop);
    case 2: return Attack(loop);
    case 3: return Pain(1, once);
    case 4: return Pain(2, once);
    case 5: return Pain(3, once);
    case 6: return Jump(loop);
    case 7: return Flip(loop);
    case 8: return Salute(loop);
    case 9: return Taunt(loop);
    case 10: return Wave(loop);
    case 11: return Point(loop);
    case 12: return CrouchStand(loop);
    case 13: return CrouchWalk(loop);
    case 14: return CrouchAttack(loop);
    case 15: return CrouchPain(once);
    case 16: return CrouchDeath(once);
    case 17: return Death(1, once);
    case 18: return Death(2, once);
    default: return Death(3, once);
  }
}

// Appends the 1-based frame in two digits: run frame 0 gives "run01" and crattack frame 8 gives
// "crattack09". snprintf truncates anything past 15 characters.
std::string FrameName(int motion, int frame) {
  char name[16];
  std::snprintf(name, sizeof(name), "%s%02d", kMotions[motion].name, frame + 1);
  return name;
}
