// The makeup table played the way a child plays it: tool pages, categories, item pages, a choice
// in every category, and the two counters it shares with the girl dress-up.
#include <algorithm>
#include <vector>

#include "item_scene_fixture.h"

namespace itemtest {
namespace {

using engine::Vec2;
using M = Makeup_screen_playarea;

bool in_view(const engine::Node* n) {
    const Vec2 p = n->position();
    return p.x >= 0 && p.x <= 768 && p.y >= 0 && p.y <= 1024;
}

class MakeupTest : public ItemSceneTest {};

TEST_F(MakeupTest, ToolPagesPlaceTheirPicturesAndNeverLeaveOneToThree) {
    start("Makeup_screen_playarea");
    M* m = makeup();
    EXPECT_EQ(makeup_set, 2);
    // Page 1: only lens and eye lash on screen; the item panel and its buttons parked.
    std::vector<int> shown;
    for (int c = 0; c < M::kCategoryCount; ++c)
        if (in_view(m->tools[static_cast<size_t>(c)])) shown.push_back(c);
    EXPECT_EQ(shown, (std::vector<int>{M::Lens, M::EyeLash}));
    EXPECT_FALSE(in_view(m->items.panel));
    EXPECT_FALSE(in_view(m->tool_back));

    struct Place {
        engine::Sprite* node;
        float x, y;
    };
    auto check = [](const char* step, const std::vector<Place>& places) {
        SCOPED_TRACE(step);
        for (const Place& p : places) {
            EXPECT_NEAR(p.node->position().x, p.x, 0.01f);
            EXPECT_NEAR(p.node->position().y, p.y, 0.01f);
        }
    };
    auto& t = m->tools;
    tap(m->tool_next, 0.1);
    check("page 2", {{t[M::Lens], -1500, 200},
                     {t[M::EyeLash], -370, 230},
                     {t[M::EyeShadow], 150, 230},
                     {t[M::Hair], 380, 200},
                     {t[M::Lips], 650, 220},
                     {t[M::Blusher], 1500, 150},
                     {m->tool_back, 30, 270.33f}});
    tap(m->tool_next, 0.1);
    EXPECT_EQ(m->tool_page, 3);
    check("page 3", {{t[M::EyeShadow], -1500, 200},
                     {t[M::Hair], -1500, 200},
                     {t[M::Lips], -3800, 230},
                     {t[M::Blusher], 150, 200},
                     {t[M::Earring], 380, 200},
                     {t[M::Necklace], 650, 210},
                     {m->tool_next, 7350.42f, 270.33f}});
    // The next button left at once: a tap where it stood changes nothing.
    tap(Vec2(735.42f, 270.33f), 0.1);
    EXPECT_EQ(m->tool_page, 3);
    tap(m->tool_back, 0.1);
    check("page 2 from page 3", {{t[M::Hair], 370, 200},
                                 {t[M::Blusher], 1500, 200},
                                 {t[M::Earring], 1500, 200},
                                 {t[M::Necklace], 6500, 200},
                                 {m->tool_next, 735.42f, 270.33f}});
    tap(m->tool_back, 0.1);
    EXPECT_EQ(m->tool_page, 1);
    check("page 1 again", {{t[M::Lens], 150, 180},
                           {t[M::EyeLash], 620, 230},
                           {t[M::EyeShadow], 6500, 200},
                           {t[M::Hair], 1500, 200},
                           {t[M::Lips], 3700, 200},
                           {m->tool_back, -30, 270.33f}});
    tap(Vec2(30, 270.33f), 0.1);
    EXPECT_EQ(m->tool_page, 1);
    EXPECT_EQ(sounds("click.mp3"), 4);
}

TEST_F(MakeupTest, CategoriesOpenTheirColumnAndItemPagesTurn) {
    start("Makeup_screen_playarea");
    M* m = makeup();
    activities::ItemPanel& p = m->items;
    open_makeup(M::Lens);
    EXPECT_AT(p.panel, 700, 680);
    EXPECT_AT(p.next_button, 725.44f, 370);
    const float column[] = {925, 810, 695, 580, 465};
    for (int i = 1; i <= 5; ++i) EXPECT_AT(p.items(M::Lens)[static_cast<size_t>(i)], 715, column[i - 1]);
    EXPECT_EQ(sounds("tap_sound.mp3"), 1);

    tap(p.next_button, 0.9);
    EXPECT_EQ(p.item_page, 1);
    EXPECT_AT(p.back_button, 716, 1000);
    EXPECT_AT(p.next_button, 1500, 170);
    for (int i = 6; i <= 10; ++i) EXPECT_AT(p.items(M::Lens)[static_cast<size_t>(i)], 715, column[i - 6]);
    EXPECT_NEAR(p.items(M::Lens)[1]->position().x, 1500, 0.01f);
    // Going back, the lens sends its second page further away than the others do.
    tap(p.back_button, 0.9);
    EXPECT_EQ(p.item_page, 0);
    EXPECT_NEAR(p.items(M::Lens)[6]->position().x, 7150, 0.01f);
    EXPECT_AT(p.next_button, 726.44f, 370);
    EXPECT_AT(p.items(M::Lens)[1], 715, 925);

    // The necklace: its own page-1 column, and its top item a little lower after going back.
    open_makeup(M::Necklace);
    EXPECT_AT(p.next_button, 725.44f, 375);
    EXPECT_NEAR(p.items(M::Lens)[1]->position().x, 1500, 0.01f);
    tap(p.next_button, 0.9);
    EXPECT_AT(p.items(M::Necklace)[6], 715, 915);
    EXPECT_AT(p.items(M::Necklace)[10], 715, 450);
    tap(p.back_button, 0.9);
    EXPECT_AT(p.items(M::Necklace)[1], 715, 920);
    EXPECT_NEAR(p.items(M::Necklace)[6]->position().x, 1500, 0.01f);

    // Opening another category from page 1 starts it on page 0 and sends the necklace away.
    tap(p.next_button, 0.9);
    open_makeup(M::Lens);
    EXPECT_EQ(p.item_page, 0);
    EXPECT_TRUE(p.is_open(M::Lens));
    EXPECT_FALSE(p.is_open(M::Necklace));
    for (int i = 1; i <= 10; ++i)
        EXPECT_NEAR(p.items(M::Necklace)[static_cast<size_t>(i)]->position().x, 1500, 0.01f);

    // The open category's tool again: no sound, no touch block.
    h_->clear_trace();
    tap(m->tools[M::Lens], 0.1);
    EXPECT_EQ(h_->count("sound"), 0u);
    EXPECT_EQ(h_->count("touch_dispatch"), 0u);
}

TEST_F(MakeupTest, ASecondNextTapWhileTheButtonLeavesKeepsTheFirstItemsReachable) {
    start("Makeup_screen_playarea");
    activities::ItemPanel& p = makeup()->items;
    open_makeup(M::Lips);
    // Two quick taps: the button has only begun to slide away when the second one lands.
    h_->clear_trace();
    tap(p.next_button, 0);
    tap(Vec2(725.44f, 375), 0.9);
    EXPECT_EQ(sounds("click.mp3"), 2);
    EXPECT_EQ(p.item_page, 1);
    tap(p.back_button, 0.9);
    EXPECT_EQ(p.item_page, 0);
    EXPECT_AT(p.items(M::Lips)[1], 715, 925);
    EXPECT_NEAR(p.items(M::Lips)[6]->position().x, 1500, 0.01f);
}

TEST_F(MakeupTest, QuickPagingAndReopeningLeaveEveryThumbnailInItsSlot) {
    start("Makeup_screen_playarea");
    M* m = makeup();
    activities::ItemPanel& p = m->items;
    open_makeup(M::Lips);
    // Back as soon as the back button has come in, while the first five are still leaving.
    tap(p.next_button, 0.5);
    tap(p.back_button, 1.0);
    const float column[] = {925, 810, 695, 580, 465};
    for (int i = 1; i <= 5; ++i) EXPECT_AT(p.items(M::Lips)[static_cast<size_t>(i)], 715, column[i - 1]);
    for (int i = 6; i <= 10; ++i)
        EXPECT_NEAR(p.items(M::Lips)[static_cast<size_t>(i)]->position().x, 1500, 0.01f);
    EXPECT_AT(p.next_button, 726.44f, 370);
    EXPECT_AT(p.back_button, 1500, 970);

    // Lips, blusher and lips again, each as soon as touches come back.
    tap(m->tools[M::Lips], 0);         // already open: nothing
    tap(Vec2(735.42f, 270.33f), 0.1);  // tool page 3
    tap(m->tools[M::Blusher], 0.75);
    tap(m->tool_back, 0.1);
    tap(m->tools[M::Lips], 1.0);
    for (int i = 1; i <= 5; ++i) EXPECT_AT(p.items(M::Lips)[static_cast<size_t>(i)], 715, column[i - 1]);
    for (int i = 1; i <= 10; ++i)
        EXPECT_NEAR(p.items(M::Blusher)[static_cast<size_t>(i)]->position().x, 1500, 0.01f);
}

TEST_F(MakeupTest, AChoiceInEveryCategoryWearsItAndRecordsTheMakeupOnes) {
    struct Case {
        int category;
        int item;
        const char* worn;
        int* count;  // null: no later scene shows it
        int* changed;
    };
    const Case cases[] = {
        {M::Lens, 3, "Lence 3_Use.png", &lence_count, &change_lence},
        {M::Hair, 7, "makeupHair 7_Use.png", nullptr, nullptr},
        {M::EyeLash, 2, "Eye Lash 2_Use.png", &lash_count, &change_lash},
        {M::EyeShadow, 10, "Eye Shadow 10_Use.png", &shadow_count, &change_shadow},
        {M::Lips, 4, "Lips 4_Use.png", &lips_count, &change_lips},
        {M::Blusher, 6, "Blusher 6_Use.png", &blush_count, &change_blush},
        {M::Earring, 5, "Earing 5_Use.png", nullptr, nullptr},
        {M::Necklace, 9, "Neckless 9_Use.png", nullptr, nullptr},
    };
    start("Makeup_screen_playarea");
    M* m = makeup();
    const engine::Vec2 worn_at = m->worn[M::Lips]->position();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worn);
        open_makeup(c.category);
        h_->clear_trace();
        choose_item(c.category, c.item, 0);
        EXPECT_EQ(static_cast<engine::Sprite*>(m->worn[static_cast<size_t>(c.category)])->picture(), c.worn);
        if (c.count) {
            EXPECT_EQ(*c.count, c.item);
            EXPECT_EQ(*c.changed, 1);
        }
        EXPECT_EQ(sounds("texture_change.mp3"), 1);
        // The celebration at its fixed point, above the worn layers; touches off for 0.7 s.
        ASSERT_NE(m->particle, nullptr);
        EXPECT_AT(m->particle, 358, 560);
        EXPECT_EQ(m->particle->local_z_order(), 5);
        EXPECT_FALSE(engine::Director::get().touch_dispatch());
        h_->advance(0.65);
        EXPECT_FALSE(engine::Director::get().touch_dispatch());
        h_->advance(0.1);
        EXPECT_TRUE(engine::Director::get().touch_dispatch());
    }
    // Hair, earrings and necklace changed the picture only; the layer kept its place.
    EXPECT_EQ(m->worn[M::Lips]->position(), worn_at);
    EXPECT_EQ(change_dress + change_hair + change_earing + change_neckless, 0);
    EXPECT_EQ(FullScreen_ad, 8);
    EXPECT_EQ(DressUp_MakeUp_Counter, 8);
}

TEST_F(MakeupTest, AChosenThumbnailPulsesBackToItsOwnSize) {
    start("Makeup_screen_playarea");
    open_makeup(M::Necklace);
    engine::Sprite* thumb = makeup()->items.items(M::Necklace)[2];
    EXPECT_NEAR(thumb->scale_x(), 0.6f, 1e-4);
    choose_item(M::Necklace, 2, 0.19);  // with the tap's own frame: the end of the dip
    EXPECT_NEAR(thumb->scale_x(), 0.3f, 0.05f);
    h_->advance(0.25);
    EXPECT_NEAR(thumb->scale_x(), 0.6f, 1e-4);
    EXPECT_NEAR(thumb->scale_y(), 0.6f, 1e-4);
}

TEST_F(MakeupTest, CelebrationsDrawTheirThreeOutcomesFromTheSeededSource) {
    start("Makeup_screen_playarea");
    open_makeup(M::Lips);
    std::vector<std::string> lines;
    for (int n = 0; n < 12; ++n) {
        h_->clear_trace();
        choose_item(M::Lips, 1 + n % 5, 0.75);
        for (const auto& e : h_->events("particle")) lines.push_back(e["file"].as_string());
    }
    const auto has = [&](const char* f) { return std::find(lines.begin(), lines.end(), f) != lines.end(); };
    EXPECT_TRUE(has("like.plist"));
    EXPECT_TRUE(has("ToolCompleteParticle.plist"));
    EXPECT_TRUE(has("dress.plist"));
    EXPECT_EQ(sounds("pretty.mp3") + sounds("ohwow.mp3") + sounds("Perfect.mp3"), 1);
}

TEST_F(MakeupTest, TheAdvertisementComesWithThe31stChoiceAndTheCounterStartsAgainAtOne) {
    start("Makeup_screen_playarea");
    open_makeup(M::Blusher);
    struct Case {
        int before;
        int ads;
        int after;
    };
    for (const Case c : {Case{0, 0, 1}, Case{29, 0, 30}, Case{30, 1, 1}}) {
        SCOPED_TRACE(c.before);
        FullScreen_ad = c.before;
        h_->clear_trace();
        choose_item(M::Blusher, 2, 0.75);
        EXPECT_EQ(host_calls("AppLovin_FullAd"), c.ads);
        EXPECT_EQ(FullScreen_ad, c.after);
    }
}

TEST_F(MakeupTest, The20thChoiceAfter19InTheDressUpOpensTheOverlayAndStopsFurtherChoices) {
    start("Dressup_playarea");
    open_dressup(Dressup_playarea::Shoes);
    for (int n = 0; n < 19; ++n) choose_item(Dressup_playarea::Shoes, 1 + n % 5, 1.05);
    EXPECT_EQ(DressUp_MakeUp_Counter, 19);
    EXPECT_FALSE(overlay_up());

    start("Makeup_screen_playarea");
    open_makeup(M::Lens);
    h_->clear_trace();
    choose_item(M::Lens, 4, 0.1);
    EXPECT_TRUE(overlay_up());
    EXPECT_EQ(DressUp_MakeUp_Counter, 0);
    // The overlay opens right after the celebration has started: the choice's sound, the voice
    // line, then the overlay's own sounds ending with the cheer.
    std::vector<std::string> order;
    for (const auto& e : h_->events("sound")) order.push_back(e["file"].as_string());
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], "texture_change.mp3");
    EXPECT_TRUE(order[1] == "pretty.mp3" || order[1] == "ohwow.mp3" || order[1] == "Perfect.mp3") << order[1];
    EXPECT_EQ(order.back(), "cheering.mp3");

    // The dimming takes every tap: no more choices, no more counting.
    h_->advance(1.0);
    h_->clear_trace();
    choose_item(M::Lens, 2, 1.0);
    EXPECT_EQ(sounds("texture_change.mp3"), 0);
    EXPECT_EQ(lence_count, 4);
    EXPECT_EQ(DressUp_MakeUp_Counter, 0);
}

TEST_F(MakeupTest, ANewVisitStartsFromTheFirstPicturesWhileTheChoicesStay) {
    start("Makeup_screen_playarea");
    open_makeup(M::Lens);
    choose_item(M::Lens, 8, 0.8);
    h_->key_back();
    h_->frames(2);
    start("Makeup_screen_playarea");
    EXPECT_EQ(makeup()->worn[M::Lens]->picture(), "Lence 1_Use.png");
    EXPECT_EQ(makeup()->worn[M::Hair]->picture(), "makeupHair 5_Use.png");
    EXPECT_EQ(makeup()->worn[M::EyeShadow]->picture(), "Eye Shadow 5_Use.png");
    EXPECT_EQ(lence_count, 8);
}

}  // namespace
}  // namespace itemtest
