/*
 * Plays the steps of the underarm scene with real touches on the harness. A step presses its tool,
 * gathers the places to treat from the scene's nodes, shifts them to where the finger must be for
 * the tool to reach them, and drags along the result frame by frame. The scene has to be started
 * first, because the paths are read from its live nodes.
 */
#include "underarm_fixture.h"

#include <algorithm>
#include <cmath>

#include "app/game_state.h"

namespace underarmtest {

void UnderArmsTest::start(gp::Harness::Options options, float squeeze) {
    // The old harness must be gone before the new one is built, as only one may exist at a time.
    // Assigning the new one directly would construct it while the old one still lived.
    h_.reset();
    reset_game_state();
    h_ = std::make_unique<gp::Harness>(options);
    start_scene();
    if (squeeze != 1.0f) {
        ASSERT_TRUE(h_->script("at 0 host scale " + std::to_string(squeeze)));
        h_->frames(3);  // the scene asks, then applies the answer
        ASSERT_FLOAT_EQ(ua()->scale_y(), squeeze);
    }
}

// Goes through the screen and back into the layer's own units, so the layer's scale drops out of
// the result.
Vec2 UnderArmsTest::in_layout(const engine::Node* node) const {
    return ua()->convert_to_node_space(on_screen(node));
}

// Moves once per frame, at most `step` apart: a leg of 20 with a step of 8 takes 3 moves. With
// `lift` false the finger stays down at the last point.
void UnderArmsTest::stroke(const std::vector<Vec2>& path, bool lift, float step) {
    if (path.empty()) return;
    h_->down(path[0].x, path[0].y);
    h_->frames(1);
    Vec2 last = path[0];
    for (size_t i = 1; i < path.size(); ++i) {
        const Vec2 d = path[i] - last;
        // At least one move, so a repeated point does not divide by zero below.
        const int n = std::max(1, static_cast<int>(std::ceil(std::hypot(d.x, d.y) / step)));
        for (int k = 1; k <= n; ++k) {
            const Vec2 p = last + d * (static_cast<float>(k) / n);
            h_->move(p.x, p.y);
            h_->frames(1);
        }
        last = path[i];
    }
    if (lift) {
        h_->up(last.x, last.y);
        h_->frames(1);
    }
}

std::vector<Vec2> UnderArmsTest::path_for(int step, const std::vector<Vec2>& targets) const {
    std::vector<Vec2> out;
    for (Vec2 t : targets) {
        switch (step) {
            case 4:
                out.push_back(t - Vec2(0, 150));
                break;  // the shower rinses above itself
            case 6:
                out.push_back(t + Vec2(75, -105));
                break;  // the picker's loop
            case 7:
                // The finger stays on the side of the middle: a target at (130, 720) gives (210,
                // 640), and one at (690, 700) gives (610, 620).
                out.push_back(t + Vec2(t.x <= 384 ? 80.0f : -80.0f, -80));
                break;  // the brush tip
            default:
                out.push_back(t);
                break;
        }
    }
    return out;
}

// Reads node positions at the moment of the call. A step outside 1 to 8 gives an empty path, which
// stroke ignores.
std::vector<Vec2> UnderArmsTest::step_path(int step) const {
    const UnderArms* s = ua();
    std::vector<Vec2> targets;
    auto all = [&](const auto& nodes) {
        for (const engine::Node* n : nodes) targets.push_back(in_layout(n));
    };
    switch (step) {
        case 1:
            all(std::vector<engine::Node*>{s->left_smell, s->right_smell});
            break;
        case 2:
            all(std::vector<engine::Node*>{s->left_tuft, s->right_tuft});
            break;
        case 3:
        case 4:
            all(s->bubbles);
            break;
        case 5:
            all(s->drops);
            break;
        case 6:
            all(s->pimples);
            break;
        case 7:
            all(s->paint_points);
            break;
        case 8:
            // Back and forth over the paste, well past the 52 hitting moves it takes.
            for (int i = 0; i < 60; ++i) targets.push_back(Vec2(i % 2 ? 300.0f : 460.0f, 650));
            break;
    }
    return path_for(step, targets);
}

void UnderArmsTest::play_step(int step) {
    press(step);
    finish_step(step);
    h_->advance(2.1);  // the celebration
}

void UnderArmsTest::finish_step(int step) {
    // The left side of the paste is painted in one stroke and the right in another, so no stroke
    // drags the brush across her chest.
    std::vector<Vec2> path = step_path(step);
    if (step == 7) {
        // The split relies on path_for keeping one point per target in order, with the left side's
        // points first.
        stroke({path.begin(), path.begin() + underarm::kLeftPaintPoints});
        stroke({path.begin() + underarm::kLeftPaintPoints, path.end()});
    } else {
        // The legs of step 8 are 160 long, so a step of 200 makes each a single move: 59 moves for
        // 60 points. At 8 each leg would take 20 frames.
        stroke(path, true, step == 8 ? 200 : 8);
    }
}

void UnderArmsTest::play_through(int last) {
    for (int step = 1; step <= last; ++step) play_step(step);
}

}  // namespace underarmtest
