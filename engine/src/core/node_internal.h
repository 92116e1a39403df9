#pragma once
// Pieces of Node shared by the core sources only.
#include <string>

#include "engine/node.h"

namespace engine {

struct Node::Timer {
    std::string name;
    TimerFn fn;
    double interval = 0;  // repeating: seconds between runs (0 = every frame); once: the delay
    double elapsed = 0;
    uint64_t stamp = 0;  // scheduler frame it was added in; it first runs on a later frame
    bool repeat = false;
    bool dead = false;
};

}  // namespace engine
