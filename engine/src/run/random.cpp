/*
 * One process-wide Mersenne Twister feeds every draw here, so the same seed and the same order of
 * draws repeat the same numbers.
 */
#include "engine/random.h"

#include <random>

namespace engine {

namespace {
struct Source {
    uint64_t seed = 1;
    std::mt19937 gen{1};
};
Source& source() {
    static Source s;
    return s;
}
}  // namespace

void seed_random(uint64_t seed) {
    source().seed = seed;
    // Both halves go in, so the upper 32 bits of the seed count too.
    std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
    source().gen.seed(seq);
}

uint64_t random_seed() { return source().seed; }

uint32_t random_u32() { return static_cast<uint32_t>(source().gen()); }

float random_float() {
    // 24 random bits: every value is exact in a float and below 1.
    return static_cast<float>(random_u32() >> 8) * (1.0f / 16777216.0f);
}

int random_int(int lo, int hi) {
    if (hi <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // Rejection keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    // For 1 to 6 the span is 6 and the limit 4294967292: the top four values are drawn again.
    uint64_t r;
    do {
        r = random_u32();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(r % span));
}

}  // namespace engine
