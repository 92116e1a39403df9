#pragma once
// Where a tool's effect shows on the screen, read from the frame as a child sees it: the pixels
// that a part of the tool (its picture, or the particle it carries) adds to the frame, and the
// point they mark, to be set against the point where the tool acts (its probe).
//
//     gp::Added water = gp::added_pixels(*h_, *shower_particle);
//     engine::Vec2 lands = water.far_end(emitter_on_screen);
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/director.h"
#include "harness.h"

namespace gp {

struct Added {
    struct Pixel {
        engine::Vec2 at;  // design point of the pixel's middle
        engine::Color4B colour;
    };
    std::vector<Pixel> pixels;

    // The middle of the pixels (of those whose colour passes `keep`, when given).
    engine::Vec2 centre(const std::function<bool(engine::Color4B)>& keep = {}) const {
        engine::Vec2 sum;
        int n = 0;
        for (const Pixel& p : pixels)
            if (!keep || keep(p.colour)) sum = sum + p.at, ++n;
        return n ? sum * (1.0f / n) : engine::Vec2(-1e6f, -1e6f);
    }
    int count(const std::function<bool(engine::Color4B)>& keep) const {
        return static_cast<int>(
            std::count_if(pixels.begin(), pixels.end(), [&](const Pixel& p) { return keep(p.colour); }));
    }
    // Where a stream from `from` ends: the middle of the tenth of the pixels farthest from it.
    engine::Vec2 far_end(engine::Vec2 from) const {
        std::vector<Pixel> by = pixels;
        std::sort(by.begin(), by.end(),
                  [&](const Pixel& a, const Pixel& b) { return a.at.distance(from) > b.at.distance(from); });
        by.resize(std::max<size_t>(1, by.size() / 10));
        Added end{by};
        return end.centre();
    }
};

// The frame with `part` shown against the same frame with it hidden (nothing steps between).
inline Added added_pixels(Harness& h, engine::Node& part) {
    const Image shown = h.capture();
    const bool was = part.is_visible();
    part.set_visible(false);
    const Image hidden = h.capture();
    part.set_visible(was);
    Added out;
    const engine::Size d = engine::Director::get().design_size();
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const engine::Color4B a = shown.pixel(x, y), b = hidden.pixel(x, y);
            if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <= 40) continue;
            const engine::Vec2 at((x + 0.5f) * d.width / shown.width(),
                                  d.height - (y + 0.5f) * d.height / shown.height());
            out.pixels.push_back({at, a});
        }
    return out;
}

}  // namespace gp
