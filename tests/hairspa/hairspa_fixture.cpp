/*
 * Plays the hair spa through the harness as a finger would: a step's button is pressed, target
 * points become finger points, and the finger goes down, moves once per frame and lifts. Helpers
 * that touch the scene need start or start_drawn to have run first. The counters at the end read
 * the events the harness has recorded.
 */
#include "hairspa_fixture.h"

#include <algorithm>
#include <set>
#include <string>

namespace hairspatest {

using engine::Vec2;

void HairSpaTest::start(float squeeze) {
    start_scene();
    if (squeeze != 1.0f) {
        ASSERT_TRUE(h_->script("at 0 host scale " + std::to_string(squeeze)));
        h_->frames(3);  // the scene asks, then applies the answer
        ASSERT_FLOAT_EQ(spa()->scale_y(), squeeze);
    }
}

void HairSpaTest::start_drawn() {
    // The old harness is destroyed before the globals are reset and the new one is built, so the
    // two never overlap.
    h_.reset();
    reset_game_state();
    h_ = std::make_unique<gp::Harness>();
    start();
}

// Cancels the offset between finger and probe: the finger gets a y smaller by kReach in steps 2
// and 4, and an x larger by kReach, capped at 740, in step 5.
Vec2 HairSpaTest::finger_for(int step, Vec2 target) {
    switch (step) {
        case 2:
        case 4:
            return target - Vec2(0, HairSpa::kReach);
        case 5:
            // The finger stays on the screen; the enlarged probe still covers the rightmost drop.
            return Vec2(std::min(target.x + HairSpa::kReach, 740.0f), target.y);
        default:
            return target;
    }
}

void HairSpaTest::touch_path(const std::vector<Vec2>& points) {
    h_->down(384, 420);  // on her shirt, above the shelf: no target there for any probe
    h_->frames(1);
    moves(points);
}

void HairSpaTest::moves(const std::vector<Vec2>& points) {
    for (Vec2 p : points) {
        h_->move(p.x, p.y);
        h_->frames(1);
    }
}

void HairSpaTest::lift() {
    h_->up(384, 420);
    h_->frames(1);
}

std::vector<Vec2> HairSpaTest::spots(int step, const std::vector<int>& indices) const {
    std::vector<Vec2> out;
    // Positions are read here, before the finger moves; a bubble that shifts later is not
    // followed.
    for (int i : indices) out.push_back(finger_for(step, spa()->bubbles[i]->position()));
    return out;
}

std::vector<int> HairSpaTest::all_spots() {
    std::vector<int> out;
    for (int i = 0; i < HairSpa::bubble_total; ++i) out.push_back(i);
    return out;
}

std::vector<Vec2> HairSpaTest::wiggle(Vec2 at, int n) {
    std::vector<Vec2> out;
    // For at.x = 100 the points run 99, 101, 99, so neighbours are two pixels apart.
    for (int i = 0; i < n; ++i) out.push_back(at + Vec2(i % 2 ? 1.0f : -1.0f, 0));
    return out;
}

void HairSpaTest::play_step(int step) {
    press(step);
    switch (step) {
        case 3:
            touch_path(wiggle(spa()->hair_mask->position(), 49));
            break;
        case 6:
            touch_path({spa()->dust_mask->position()});
            break;
        default:
            touch_path(spots(step, all_spots()));
            break;
    }
    lift();
    h_->advance(1.1);
}

void HairSpaTest::play_through(int last) {
    // Order matters: a later step's button can still be locked until the steps before it are
    // played.
    for (int step = 1; step <= last; ++step) play_step(step);
}

int HairSpaTest::loops_started() const {
    int n = 0;
    // Counts starts, so a loop that has since stopped is still included.
    for (const auto& e : h_->events("sound"))
        if (e["loop"].as_bool()) ++n;
    return n;
}

int HairSpaTest::celebrations() const {
    static const std::set<std::string> kFiles{"attrection_star.plist", "dress.plist",
                                              "ExplodingRing.plist",   "like.plist",
                                              "Tool_Completion.plist", "ToolCompleteParticle.plist"};
    int n = 0;
    for (const auto& e : h_->events("particle"))
        if (kFiles.count(e["file"].as_string())) ++n;
    return n;
}

}  // namespace hairspatest
