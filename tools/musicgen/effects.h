// Whole-buffer effects of the mix: a feedback-delay-network reverb, a
// ping-pong delay, and the side-chain curve that makes tracks dip under the kick.
#pragma once
#include <vector>

#include "voices.h"

// Replaces `io` (the send bus) with the reverb's wet signal.
void ApplyReverb(StereoBuffer& io, double decaySeconds, double preDelaySeconds, double dampingHz);

// Replaces `io` with the echoes only (no dry signal); the first echo is on the left.
void ApplyPingPongDelay(StereoBuffer& io, double delaySeconds, double feedback, double toneHz);

// Per-frame dip 0..1 (1 right after a kick), decaying with `releaseSeconds`.
std::vector<float> KickDuckCurve(const std::vector<double>& kickTimes, size_t frames,
                                 double releaseSeconds);
