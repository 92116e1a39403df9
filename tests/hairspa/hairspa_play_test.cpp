// The hair spa played the way a child plays it: each button as it unlocks (the shelf swiped to
// reach the last three), each tool dragged over the hair, up to the completion overlay; and the
// shelf, the buttons and the back key around that.
#include <algorithm>
#include <string>

#include "app/game_state.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "hairspa_fixture.h"
#include "menus/Setting_Playarea.h"

namespace hairspatest {
namespace {

using engine::Vec2;

const std::string& picture_of(const engine::Node* n) {
    return static_cast<const engine::Sprite*>(n)->picture();
}

// Which buttons take presses, by tag 1..6.
std::vector<bool> enabled_buttons(const HairSpa* s) {
    std::vector<bool> out;
    for (int tag = 1; tag <= 6; ++tag) out.push_back(s->buttons[tag]->is_enabled());
    return out;
}
std::vector<bool> only(int tag) {
    std::vector<bool> out(6, false);
    if (tag >= 1 && tag <= 6) out[tag - 1] = true;
    return out;
}

int count_tagged(const std::array<engine::Sprite*, HairSpa::bubble_total>& sprites, int tag) {
    int n = 0;
    for (const engine::Sprite* s : sprites) n += s->tag() == tag;
    return n;
}
bool all_at_opacity(const std::array<engine::Sprite*, HairSpa::bubble_total>& sprites, int opacity) {
    for (const engine::Sprite* s : sprites)
        if (s->opacity() != opacity) return false;
    return true;
}

// Played as it stands and under the host's view squeeze (on a phone the usual case): the
// squeezed scene still counts a touch where its nodes stand in the unsqueezed layout.
class HairSpaSqueezed : public HairSpaTest, public ::testing::WithParamInterface<float> {};

TEST_P(HairSpaSqueezed, SixStepsByDragsEndInTheOverlay) {
    start(GetParam());
    HairSpa* s = spa();
    EXPECT_EQ(s->selected_tool, 0);
    EXPECT_EQ(enabled_buttons(s), only(1));
    EXPECT_EQ(count_tagged(s->bubbles, activities::kWaiting), 28);

    // 1. Lather: one loop for the whole drag, every bubble once.
    press(1);
    EXPECT_EQ(sounds("click.mp3"), 1);
    EXPECT_EQ(s->selected_tool, 1);
    EXPECT_TRUE(near(s->hand->position(), Vec2(700, 854)));
    touch_path(spots(1, all_spots()));
    EXPECT_EQ(s->touched_count, 28);
    EXPECT_EQ(count_tagged(s->bubbles, activities::kTreated), 28);
    EXPECT_EQ(s->selected_tool, HairSpa::kStepDone);
    EXPECT_EQ(sounds("Bubble_playing.mp3"), 1);
    EXPECT_EQ(h_->count("sound_stop"), 1);  // the step stopped it
    EXPECT_EQ(enabled_buttons(s), only(2));
    lift();
    h_->advance(1.1);
    EXPECT_TRUE(all_at_opacity(s->bubbles, 255));
    EXPECT_EQ(celebrations(), 1);
    EXPECT_FLOAT_EQ(s->hand->position().x, 1200);

    // 2. Rinse: every bubble back down, the hair shines wet and dries off again after 4 s.
    play_step(2);
    EXPECT_EQ(s->touched_count, 0);
    EXPECT_EQ(count_tagged(s->bubbles, activities::kWaiting), 28);
    EXPECT_TRUE(all_at_opacity(s->bubbles, 0));
    EXPECT_EQ(s->wet_hair->opacity(), 255);
    EXPECT_EQ(sounds("shower_playing.mp3"), 1);
    EXPECT_EQ(enabled_buttons(s), only(3));
    h_->advance(3.0);
    EXPECT_EQ(s->wet_hair->opacity(), 0);

    // 3. Hair mask: worked in over 49 moves.
    play_step(3);
    EXPECT_EQ(s->hair_mask->opacity(), 255);
    EXPECT_EQ(sounds("Cream_playing.mp3"), 1);
    EXPECT_EQ(enabled_buttons(s), only(4));

    // 4. Rinse the mask: the end of step 3 has brought its button into view.
    EXPECT_TRUE(s->tool_list->contains(on_screen(s->buttons[4])));
    play_step(4);
    EXPECT_EQ(s->touched_count, 28);
    EXPECT_EQ(s->hair_mask->opacity(), 0);
    EXPECT_TRUE(all_at_opacity(s->drops, 255));
    EXPECT_TRUE(all_at_opacity(s->bubbles, 0));  // the spots only place the drops
    EXPECT_EQ(sounds("shower_playing.mp3"), 2);
    EXPECT_EQ(enabled_buttons(s), only(5));

    // 5. Dryer: every drop dried, the hair blow-dried, the dryer leaves far to the right.
    play_step(5);
    EXPECT_EQ(s->dried_count, 28);
    EXPECT_EQ(count_tagged(s->drops, activities::kTreated), 28);
    EXPECT_TRUE(all_at_opacity(s->drops, 0));
    EXPECT_EQ(picture_of(s->hair), "Hair_Spa_spa_hair_2.png");
    EXPECT_EQ(s->hair->position(), Vec2(387.993408f, 560.927734f));
    EXPECT_FLOAT_EQ(s->dryer->position().x, 12000);
    EXPECT_EQ(sounds("hairDryer.mp3"), 1);
    EXPECT_EQ(enabled_buttons(s), only(6));

    // 6. Towel: the hair wrapped, nothing left to press, the overlay a second later.
    press(6);
    touch_path({s->dust_mask->position()});
    EXPECT_EQ(picture_of(s->hair), "Hair_Spa_spa_towel_use.png");
    EXPECT_EQ(s->hair->position(), Vec2(387.993408f, 841.457825f));
    EXPECT_EQ(sounds("Particle_sound.mp3"), 1);
    EXPECT_EQ(enabled_buttons(s), only(0));
    lift();
    EXPECT_EQ(s->overlay.black_item, nullptr);
    h_->advance(1.0);
    ASSERT_NE(s->overlay.black_item, nullptr);
    EXPECT_EQ(sounds("cheering.mp3"), 1);
    EXPECT_TRUE(Setting_HairSpa && Setting_HairSpa->is_open());
    EXPECT_EQ(celebrations(), 6);
    // Every loop started was stopped.
    EXPECT_EQ(loops_started(), 5);
    EXPECT_EQ(h_->last("scene")["class"].as_string(), "HairSpa");
}

INSTANTIATE_TEST_SUITE_P(HostSqueeze, HairSpaSqueezed, ::testing::Values(1.0f, 0.9f),
                         [](const ::testing::TestParamInfo<float>& i) {
                             return i.param == 1.0f ? std::string("Unsqueezed") : std::string("Squeezed");
                         });

// A tool the child laid down where a corner button is drawn over it is taken again by a touch on
// it, and a drag begun above the shelf moves the tool, not the shelf; the shelf itself still
// scrolls.
TEST_F(HairSpaTest, ATouchOnTheRestingToolTakesItNotAButtonOverIt) {
    start();
    HairSpa* s = spa();
    play_through(1);
    press(2);
    auto shown = [](const engine::Node* n) {
        return n->parent()->node_to_world_transform().apply(n->bounding_box());
    };
    const Vec2 rate = on_screen(s->corner.rate_item);
    touch_path({rate + Vec2(0, 20)});
    lift();
    ASSERT_TRUE(shown(s->shower).contains(rate));
    ASSERT_TRUE(shown(s->corner.rate_item).contains(rate));
    h_->clear_trace();

    // A tap on it, then a drag from it.
    h_->tap(rate.x, rate.y);
    h_->frames(1);
    h_->down(rate.x, rate.y);
    h_->frames(1);
    moves({rate + Vec2(-40, 60)});
    lift();
    EXPECT_EQ(h_->count("host", "method", "rateUs"), 0u);
    EXPECT_EQ(sounds("click.mp3"), 0);
    EXPECT_EQ(s->shower->position(), rate + Vec2(-40, 60));

    const float offset = s->tool_list->offset();
    const float shelf_top = std::max(shown(s->panel_background).max_y(), shown(s->buttons[1]).max_y());
    for (float y : {shelf_top + 5, 330.0f}) {
        SCOPED_TRACE(y);
        ASSERT_TRUE(s->tool_list->contains(Vec2(600, y)));  // in the list's area, off the shelf
        h_->down(600, y);
        h_->frames(1);
        moves({{450, y}, {300, y}, {200, y}});
        lift();
        EXPECT_EQ(s->tool_list->offset(), offset);
        EXPECT_EQ(s->shower->position(), Vec2(200, y));
    }
    h_->drag(640, 192, 100, 192, 0.4);
    h_->advance(1.5);
    EXPECT_LT(s->tool_list->offset(), offset);
    EXPECT_EQ(s->selected_tool, 2);
}

TEST_F(HairSpaTest, ShelfLayoutAndOnlyTheNextButtonTakesPresses) {
    start();
    HairSpa* s = spa();
    EXPECT_EQ(s->panel_background->position(), Vec2(384, 125));
    EXPECT_FLOAT_EQ(s->tool_list->position().y, 42);
    EXPECT_EQ(s->tool_list->content_size().height, 300);
    EXPECT_EQ(Setting_HairSpa->layout_number, 3);
    for (int tag = 2; tag <= 6; ++tag) EXPECT_EQ(s->buttons[tag]->opacity(), 150) << tag;

    // A locked button ignores the tap (2 and 3 are in view at first).
    for (int tag : {2, 3}) {
        const Vec2 at = on_screen(s->buttons[tag]);
        h_->tap(at.x, at.y);
        h_->frames(1);
    }
    EXPECT_EQ(s->selected_tool, 0);
    EXPECT_EQ(sounds("click.mp3"), 0);

    // With no tool in hand a drag over the hair moves only the probe.
    touch_path(spots(1, {0, 9, 17}));
    lift();
    EXPECT_EQ(s->probe->position(), s->bubbles[17]->position());
    EXPECT_EQ(s->touched_count, 0);
    EXPECT_EQ(loops_started(), 0);
    EXPECT_EQ(s->hand->position(), Vec2(1200, 854.436462f));
}

TEST_F(HairSpaTest, PressingTheButtonAgainMidStepKeepsItsProgress) {
    start();
    HairSpa* s = spa();
    press(1);
    touch_path(spots(1, {0, 1, 2}));
    const int lathered = s->touched_count;
    ASSERT_GT(lathered, 0);
    moves({{500, 600}});  // the hand wanders off
    lift();

    press(1);
    EXPECT_EQ(sounds("click.mp3"), 2);
    EXPECT_TRUE(near(s->hand->position(), Vec2(700, 854)));
    EXPECT_EQ(s->touched_count, lathered);
    EXPECT_EQ(s->buttons[1]->scale_x(), s->average_scale());

    // And the step still finishes.
    touch_path(spots(1, all_spots()));
    lift();
    EXPECT_EQ(s->touched_count, 28);
    EXPECT_EQ(s->selected_tool, HairSpa::kStepDone);
}

TEST_F(HairSpaTest, BackKeyWaitsForTheHostAndLeavesOnce) {
    start();
    HairSpa* s = spa();
    for (int i = 0; i < 3; ++i) {
        h_->key_back();
        h_->frames(1);
    }
    int dialogs = 0;
    for (const auto& e : h_->events("host")) dialogs += e["method"].as_string() == "keybackNativeAdDialog";
    EXPECT_EQ(dialogs, 3);
    EXPECT_TRUE(s->is_scheduled("keyBackClicked1"));
    h_->advance(2.0);  // the player has not chosen: the scene stays
    EXPECT_EQ(spa(), s);

    ASSERT_TRUE(h_->script("at 0 call KeybackCalled"));
    h_->frames(1);
    EXPECT_FALSE(Is_keyBackClicked);
    EXPECT_FALSE(s->is_scheduled("keyBackClicked1"));
    EXPECT_TRUE(engine::Director::get().in_transition());
    h_->advance(0.4);
    EXPECT_EQ(h_->last("scene")["class"].as_string(), "level_screen");
    int scene_changes = 0;
    for (const auto& e : h_->events("scene")) scene_changes += e["class"].as_string() == "level_screen";
    EXPECT_EQ(scene_changes, 1);
}

TEST_F(HairSpaTest, LeavingMidDragStopsTheToolLoop) {
    start();
    press(1);
    touch_path(spots(1, {9}));
    ASSERT_TRUE(Is_Effect_Sound_Playing);
    const int64_t loop = h_->last("sound")["id"].as_int();
    h_->key_back();
    ASSERT_TRUE(h_->script("at 0 call KeybackCalled"));
    h_->advance(0.5);
    ASSERT_EQ(h_->last("scene")["class"].as_string(), "level_screen");
    bool stopped = false;
    for (const auto& e : h_->events("sound_stop")) stopped = stopped || e["id"].as_int() == loop;
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(Is_Effect_Sound_Playing);
}

}  // namespace
}  // namespace hairspatest
