// The girl dress-up played the way a child plays it: the carried makeup on her face, the sliding
// category buttons, item pages, a choice in every category with its celebration at the changed
// item, and the counters it shares with the makeup table.
#include <vector>

#include "item_scene_fixture.h"
#include "menus/level_screen.h"

namespace itemtest {
namespace {

using engine::Vec2;
using D = Dressup_playarea;

class DressupTest : public ItemSceneTest {};

TEST_F(DressupTest, TheFaceShowsTheCarriedMakeupAndItsDefaultsWhenNothingWasCarried) {
    struct Case {
        const char* name;
        int lens, shadow, lash, blush, lips;
        std::array<const char*, D::kMakeupCount> pictures;  // lens, eye shadow, eye lash, blusher, lips
    };
    const Case cases[] = {
        {"nothing carried",
         kNothingCarried,
         kNothingCarried,
         kNothingCarried,
         kNothingCarried,
         kNothingCarried,
         {"Lence-1_Use.png", "Eye-Shadow-1_Use.png", "Eye Lash 1_Use.png", "Blusher-1_Use.png",
          "Lips 1_Use.png"}},
        {"lips 4 only",
         kNothingCarried,
         kNothingCarried,
         kNothingCarried,
         kNothingCarried,
         4,
         {"Lence-1_Use.png", "Eye-Shadow-1_Use.png", "Eye Lash 1_Use.png", "Blusher-1_Use.png",
          "Lips 4_Use.png"}},
        {"item 10 everywhere",
         10,
         10,
         10,
         10,
         10,
         {"Lence-10_Use.png", "Eye-Shadow-10_Use.png", "Eye Lash 10_Use.png", "Blusher-10_Use.png",
          "Lips 10_Use.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pass_lence_count = c.lens;
        pass_shadow_count = c.shadow;
        pass_lash_count = c.lash;
        pass_blush_count = c.blush;
        pass_lips_count = c.lips;
        start("Dressup_playarea");
        D* d = dressup();
        for (int m = 0; m < D::kMakeupCount; ++m)
            EXPECT_EQ(d->makeup[static_cast<size_t>(m)]->picture(), c.pictures[static_cast<size_t>(m)]);
    }
    // Eye lash and lips are the makeup table's pictures at a quarter size on the small face, the
    // lens lies under the character.
    D* d = dressup();
    EXPECT_NEAR(d->makeup[D::Lips]->scale_x(), 0.25f, 1e-5);
    EXPECT_NEAR(d->makeup[D::EyeLash]->scale_y(), 0.25f, 1e-5);
    EXPECT_NEAR(d->makeup[D::Blusher]->scale_x(), 1.0f, 1e-5);
    EXPECT_AT(d->makeup[D::Lips], 395.98f, 878.40f);
    const auto& kids = d->children();
    const auto at = [&](const engine::Node* n) {
        return std::find(kids.begin(), kids.end(), n) - kids.begin();
    };
    EXPECT_LT(at(d->makeup[D::Lens]), at(d->character));
    EXPECT_GT(at(d->makeup[D::Lips]), at(d->character));
}

TEST_F(DressupTest, LipsTenChosenAtTheMakeupTableShowAsLipsTenAfterTheActivitySelection) {
    ASSERT_TRUE(h_->run_scene("level_screen"));
    h_->advance(0.5);
    // Page 3 of the activity selection is the makeup table.
    for (int n = 0; n < 3; ++n) {
        h_->tap(700, 220);
        h_->advance(0.6);
    }
    h_->tap(384, 512);
    h_->advance(1.5);
    ASSERT_NE(makeup(), nullptr);
    open_makeup(Makeup_screen_playarea::Lips);
    choose_item(Makeup_screen_playarea::Lips, 10, 0.8);
    h_->key_back();
    h_->advance(0.5);
    // Back on the makeup table's card; page 5, two on, is the girl dress-up.
    for (int n = 0; n < 2; ++n) {
        h_->tap(700, 220);
        h_->advance(0.6);
    }
    h_->tap(384, 512);
    h_->advance(1.5);
    ASSERT_NE(dressup(), nullptr);
    EXPECT_EQ(pass_lips_count, 10);
    EXPECT_EQ(dressup()->makeup[D::Lips]->picture(), "Lips 10_Use.png");
    // Categories not chosen stay uncarried and show their defaults.
    EXPECT_EQ(pass_blush_count, kNothingCarried);
    EXPECT_EQ(dressup()->makeup[D::Blusher]->picture(), "Blusher-1_Use.png");
}

TEST_F(DressupTest, AChoiceInEveryCategoryWearsItRecordsItAndCelebratesAtTheItem) {
    struct Case {
        int category;
        int item;
        const char* worn;
        int* count;
        int* changed;
        int x, y;  // where the celebration goes: the layer's point, truncated
        int z;
    };
    const Case cases[] = {
        {D::Hair, 3, "Hair-3_Use.png", &hair_count, &change_hair, 399, 873, 6},
        {D::Dress, 8, "Dress 8_Use.png", &dress_count, &change_dress, 397, 451, 5},
        {D::Earring, 2, "Earing-2_Use.png", &earing_count, &change_earing, 396, 875, 10},
        {D::Necklace, 5, "Neckless-5_Use.png", &neckless_count, &change_neckless, 401, 790, 5},
        {D::Shoes, 10, "Shoe 10_use.png", &shoes_count, &change_shoes, 462, 138, 0},
        {D::Bracelet, 6, "Braclate 6_Use.png", &braclate_count, &change_braclate, 393, 961, 7},
    };
    start("Dressup_playarea");
    D* d = dressup();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worn);
        open_dressup(c.category);
        h_->clear_trace();
        choose_item(c.category, c.item, 0);
        engine::Sprite* worn = d->worn[static_cast<size_t>(c.category)];
        EXPECT_EQ(worn->picture(), c.worn);
        EXPECT_EQ(worn->local_z_order(), c.z);
        EXPECT_EQ(*c.count, c.item);
        EXPECT_EQ(*c.changed, 1);
        EXPECT_EQ(sounds("texture_change.mp3"), 1);
        ASSERT_NE(d->particle, nullptr);
        EXPECT_EQ(d->particle_x, c.x);
        EXPECT_EQ(d->particle_y, c.y);
        EXPECT_AT(d->particle, static_cast<float>(c.x), static_cast<float>(c.y));
        EXPECT_EQ(d->particle->local_z_order(), 25);
        // Touches stay off for a whole second.
        h_->advance(0.95);
        EXPECT_FALSE(engine::Director::get().touch_dispatch());
        h_->advance(0.1);
        EXPECT_TRUE(engine::Director::get().touch_dispatch());
    }
    // The makeup choices are the makeup table's alone.
    EXPECT_EQ(change_lips + change_lence + change_blush, 0);
}

TEST_F(DressupTest, ItemPagesTurnWithTheirOwnSlotsAndSounds) {
    start("Dressup_playarea");
    D* d = dressup();
    activities::ItemPanel& p = d->items;
    open_dressup(D::Dress);
    EXPECT_AT(p.panel, 700, 500);
    EXPECT_AT(p.next_button, 726.44f, 170.56f);
    open_dressup(D::Hair);
    EXPECT_AT(p.next_button, 726.44f, 171.56f);
    EXPECT_AT(p.items(D::Hair)[1], 715, 755);
    EXPECT_NEAR(p.items(D::Dress)[1]->position().x, 1500, 0.01f);

    h_->clear_trace();
    tap(p.next_button, 0.9);
    EXPECT_EQ(sounds("click.mp3"), 1);
    EXPECT_AT(p.back_button, 716, 839.46f);
    const float page1[] = {740, 630, 540, 400, 280};
    for (int i = 6; i <= 10; ++i) EXPECT_AT(p.items(D::Hair)[static_cast<size_t>(i)], 715, page1[i - 6]);
    tap(p.back_button, 0.9);
    EXPECT_EQ(sounds("tap_sound.mp3"), 1);
    EXPECT_AT(p.back_button, 1500, 820);
    EXPECT_AT(p.items(D::Hair)[1], 715, 750);
    EXPECT_NEAR(p.items(D::Hair)[6]->position().x, 1500, 0.01f);
}

TEST_F(DressupTest, AButtonOpensWhereItStandsDuringItsSlideAndDipsWhenPressed) {
    ASSERT_TRUE(h_->run_scene("Dressup_playarea"));
    h_->frames(1);
    D* d = dressup();
    engine::Sprite* hair = d->buttons[D::Hair];
    // Early on its resting place is still empty.
    h_->tap(70, 560);
    h_->frames(1);
    EXPECT_EQ(d->items.open_category(), -1);
    // A few frames before the end of the slide it is just coming onto the screen.
    while (hair->position().x < 0) h_->frames(1);
    ASSERT_LT(hair->position().x, 70.0f);
    h_->tap(hair->position().x, 560);
    EXPECT_TRUE(d->items.is_open(D::Hair));
    // The hair button's press: 0.5 s down to 0.9, 0.5 s back.
    h_->advance(0.49);
    EXPECT_NEAR(hair->scale_x(), 0.9f, 0.02f);
    h_->advance(0.5);
    EXPECT_NEAR(hair->scale_x(), 1.0f, 1e-4);
}

TEST_F(DressupTest, The20thChoiceCountedWithTheMakeupTableOpensTheOverlayAndThe31stAsksForTheAdvertisement) {
    start("Makeup_screen_playarea");
    open_makeup(Makeup_screen_playarea::Blusher);
    for (int n = 0; n < 10; ++n) choose_item(Makeup_screen_playarea::Blusher, 1 + n % 5, 0.75);
    start("Dressup_playarea");
    open_dressup(D::Dress);
    for (int n = 0; n < 9; ++n) choose_item(D::Dress, 1 + n % 5, 1.05);
    EXPECT_FALSE(overlay_up());
    choose_item(D::Dress, 2, 0.1);
    EXPECT_TRUE(overlay_up());
    EXPECT_EQ(DressUp_MakeUp_Counter, 0);
    EXPECT_EQ(FullScreen_ad, 20);
    EXPECT_EQ(host_calls("AppLovin_FullAd"), 0);

    // A fresh visit: the 31st choice asks the host and leaves the count at one.
    h_->key_back();
    h_->frames(2);
    FullScreen_ad = 30;
    start("Dressup_playarea");
    open_dressup(D::Shoes);
    h_->clear_trace();
    choose_item(D::Shoes, 3, 0.1);
    EXPECT_EQ(host_calls("AppLovin_FullAd"), 1);
    EXPECT_EQ(FullScreen_ad, 1);
    EXPECT_EQ(DressUp_MakeUp_Counter, 1);
}

}  // namespace
}  // namespace itemtest
