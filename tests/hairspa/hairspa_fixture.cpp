#include "hairspa_fixture.h"

#include <algorithm>
#include <set>
#include <string>

#include "app/game_state.h"
#include "engine/director.h"
#include "engine/jni.h"

namespace hairspatest {

using engine::Vec2;

void HairSpaTest::SetUp() {
    reset_game_state();
    gp::Harness::Options options;
    options.view = false;  // pure logic: picture sizes come from the files, nothing is drawn
    h_ = std::make_unique<gp::Harness>(options);
}

void HairSpaTest::TearDown() {
    h_.reset();
    engine::jni::clear_registry();
    reset_game_state();
}

void HairSpaTest::start(float squeeze) {
    ASSERT_TRUE(h_->run_scene("HairSpa"));
    h_->frames(1);
    ASSERT_NE(spa(), nullptr);
    if (squeeze != 1.0f) {
        ASSERT_TRUE(h_->script("at 0 host scale " + std::to_string(squeeze)));
        h_->frames(3);  // the scene asks, then applies the answer
        ASSERT_FLOAT_EQ(spa()->scale_y(), squeeze);
    }
}

void HairSpaTest::start_drawn() {
    h_.reset();
    reset_game_state();
    h_ = std::make_unique<gp::Harness>();
    start();
}

HairSpa* HairSpaTest::spa() const {
    engine::Scene* s = engine::Director::get().running_scene();
    if (!s || s->children().empty()) return nullptr;
    return dynamic_cast<HairSpa*>(s->children().front());
}

Vec2 HairSpaTest::on_screen(const engine::Node* node) {
    return node->parent()->convert_to_world_space(node->position());
}

void HairSpaTest::press(int tag) {
    engine::Button* b = spa()->buttons[tag];
    if (!spa()->tool_list->contains(on_screen(b))) {
        h_->drag(640, 192, 100, 192, 0.4);
        h_->advance(1.5);  // the glide and the bounce settle
    }
    const Vec2 at = on_screen(b);
    h_->tap(at.x, at.y);
    h_->advance(0.6);
}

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
    for (int step = 1; step <= last; ++step) play_step(step);
}

int HairSpaTest::sounds(const std::string& file) const {
    int n = 0;
    for (const auto& e : h_->events("sound"))
        if (e["file"].as_string() == file) ++n;
    return n;
}

int HairSpaTest::loops_started() const {
    int n = 0;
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
