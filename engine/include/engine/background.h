#pragma once
// When the results of background work are due. Work done off the frame loop (pictures decoded
// for the texture cache, files written by the save worker) is given, when it is asked for, the
// frame by which its result must be there. What a frame shows then depends on the inputs only,
// never on how fast a thread ran:
//
// - On the fixed-step clock (headless runs, tests: every frame 1/60 s, stepped as fast as the
//   machine goes) a result lands exactly in its due frame: a result ready sooner waits for it,
//   and a frame that reaches the due frame of a result not ready waits for it (or does the work
//   itself). Alone or beside a busy machine, drawn or not, every run is the same.
// - In a window a result lands as soon as it is ready, and the due frame (or the moment of the
//   clock it stands for, whichever comes first) bounds how late: from then on the frame waits.
//
//     const engine::background::Due due = engine::background::after(4);
//     ...
//     if (engine::background::is_due(due)) wait_for_it();          // the frame waits
//     if (done && engine::background::may_land(due)) hand_it_over();
//
// Main thread only, except lower_this_thread().
#include <cstdint>

namespace engine::background {

struct Due {
    uint64_t frame = 0;  // a Director frame count (Director::frames())
    uint64_t ticks = 0;  // in a window: the SDL performance counter by which it is due; 0: none
};

// Due `frames` frames after the current one (and, in a window, that many frame intervals of the
// clock from now).
Due after(int frames);
// Never due: work nobody waits for yet (a picture decoded ahead of its scene).
Due never();

// The fixed-step clock (the default, and what headless runs use) or a window's clock.
void set_fixed_step(bool on);
bool fixed_step();

// Whether the result must be there now: the frame waits for it from this moment on.
bool is_due(const Due& due);
// Whether a result that is ready may be taken now: on the fixed step only in or after its due
// frame, so that it lands in the same frame every time; in a window at once.
bool may_land(const Due& due);

// Time the frame loop spent waiting for due results (or doing their work itself), in
// milliseconds, since the last call: frame-time reports keep it apart from the frames' own work
// (on the fixed step the frames come faster than any worker).
double take_waited_ms();
// The frame loop waited `ms` for a due result (the modules that wait report it).
void add_waited_ms(double ms);

// Lowers the calling worker thread's priority, so that the frames come first; not to the lowest,
// where a busy program on the same cores would starve it while a frame waits for its result
// (benchmark: bench/scenes/tap_to_result_bench.cpp).
void lower_this_thread();

}  // namespace engine::background
