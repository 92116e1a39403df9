#pragma once
// The one random source of a run. The runner seeds it once (--seed N, or a fresh seed that it
// traces as "seed"), so a headless run with the same seed and script repeats exactly. Main thread.
#include <cstdint>

namespace engine {

void seed_random(uint64_t seed);
// The seed given last.
uint64_t random_seed();
// Uniform 32-bit number.
uint32_t random_u32();
// Uniform in [0, 1).
float random_float();
// Uniform integer in [lo, hi] (both included); lo when hi < lo.
int random_int(int lo, int hi);

}  // namespace engine
