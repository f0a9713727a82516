// Renders every track of a compiled score and mixes them: per-track gain and
// side-chain dip, sends into the shared delay and reverb, returns summed in.
#pragma once
#include "score.h"
#include "voices.h"

// `threads` workers render tracks; the result does not depend on their number.
StereoBuffer MixScore(const Score& score, const CompiledScore& compiled, size_t frames,
                      int threads);
