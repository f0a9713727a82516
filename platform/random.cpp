// Shared linear congruential generator; see random.h.
#include "platform/random.h"

namespace platform {
namespace {
uint32_t randState = 1;
uint64_t randDraws = 0;
}  // namespace

int Rand() {
  randState = randState * 214013u + 2531011u;
  ++randDraws;
  return static_cast<int>((randState >> 16) & 0x7FFFu);
}

void ResetRand(uint32_t state) {
  randState = state;
  randDraws = 0;
}

uint64_t RandDrawCount() { return randDraws; }

}  // namespace platform
