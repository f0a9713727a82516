// The one pseudo-random generator the whole show draws from.
// A linear congruential generator: state = state * 214013 + 2531011 (mod 2^32),
// result = (state >> 16) & 0x7FFF, state starting at 1 and never reseeded by the
// show. The shard layout, the scratch-line flicker and the fountain depend on
// the exact order of draws, so every caller documents how many it takes.
#pragma once
#include <cstdint>

namespace platform {

// Next value, 0..32767.
int Rand();

// Tests only: restart the sequence from a given state (1 = program start).
void ResetRand(uint32_t state = 1);

// How many values have been drawn since start (or the last ResetRand).
uint64_t RandDrawCount();

}  // namespace platform
