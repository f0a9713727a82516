// The figure's animations, in the order and with the frame counts a player
// model of this format has: stand, run, attack, three pains, jump, flip,
// salute, taunt, wave, point, the crouched set and three deaths.
#pragma once
#include <string>
#include <vector>

#include "tools/imagegen/figure_rig.h"

struct MotionDef {
  const char* name;  // base of the frame names: "stand" gives stand01, stand02, ...
  int frameCount;
};

const std::vector<MotionDef>& FigureMotions();
// The pose of frame `frame` (0-based) of motion `motion`.
Pose MotionPose(int motion, int frame);
// "stand01" style frame name (numbered from 01).
std::string FrameName(int motion, int frame);
