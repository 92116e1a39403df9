// The harness itself: finding nodes, reading pixels, screenshots, advancing time.
#include <SDL.h>

#include <filesystem>
#include <set>

#include "engine/director.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "fixture.h"

using inputtest::InputTest;

TEST_F(InputTest, TheHarnessFindsNodesAndReadsPixels) {
    engine::Layer* layer = start_scene();
    layer->set_class_name("Playground");
    engine::Sprite* blue = engine::Sprite::create("button.png");  // 150 x 100, blue
    // The position is the sprite's centre, so 150 x 100 at (200, 300) covers x from 125 to 275 and
    // y from 250 to 350. That puts (126, 251) just inside the lower left corner.
    blue->set_position(200, 300);
    layer->add_child(blue, 1, 42);
    engine::Sprite* red = engine::Sprite::create("item.png");
    // This position counts from the lower left corner of `blue`, (125, 250), so the centre of
    // `red` lands on (725, 350).
    red->set_position(600, 100);
    blue->add_child(red);

    EXPECT_EQ(h_->find_picture("button.png"), blue);
    EXPECT_EQ(h_->find_picture("item.png"), red);
    EXPECT_EQ(h_->find_picture("nothing.png"), nullptr);
    EXPECT_EQ(h_->find_tag(42), blue);
    EXPECT_EQ(h_->find_class("Playground"), layer);
    EXPECT_EQ(h_->find_all_pictures("button.png").size(), 1u);

    const gp::Image img = h_->capture();
    // An empty image has no pixels to look up, so the case stops here rather than call at() on it.
    ASSERT_FALSE(img.empty());
    EXPECT_EQ(img.at(200, 300), engine::Color4B(0, 0, 200, 255));
    EXPECT_EQ(img.at(126, 251), engine::Color4B(0, 0, 200, 255));  // inside the corner
    EXPECT_EQ(img.at(700, 900).b, 0);                              // the black background
    // The child is placed in its parent's space: the blue sprite's corner plus (600, 100).
    EXPECT_EQ(h_->pixel(125 + 600, 250 + 100), engine::Color4B(200, 0, 0, 255));

    EXPECT_TRUE(h_->screenshot("shot.png"));
    EXPECT_TRUE(std::filesystem::exists(h_->temp_dir() + "/shot.png"));
    EXPECT_EQ(h_->last("screenshot")["file"].as_string(), h_->temp_dir() + "/shot.png");
}

TEST_F(InputTest, AdvanceCountsWholeFramesOfOneSixtieth) {
    start_scene();
    // start_scene has already run a frame, so the count is compared with this value and not with
    // zero.
    const uint64_t f = h_->frame_count();
    h_->advance(1.0);
    EXPECT_EQ(h_->frame_count(), f + 60);
    // 0.1 has no exact binary form, yet it has to give 6 frames and not 7.
    h_->advance(0.1);
    EXPECT_EQ(h_->frame_count(), f + 66);
    EXPECT_NEAR(h_->time(), static_cast<double>(f + 66) / 60.0, 1e-9);
}

// A quit left queued by one run (the host's exit dialog pushes one) is not the next run's.
TEST(Harness, AQuitLeftQueuedByAnEarlierRunDoesNotEndTheNext) {
    {
        gp::Harness first;
        first.frames(1);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        // The event is pushed after the last frame of `first`, so nothing takes it off the queue
        // before that harness is destroyed.
        ASSERT_EQ(SDL_PushEvent(&quit), 1);
    }
    gp::Harness next;
    next.frames(3);
    EXPECT_EQ(next.frame_count(), 3u);
    EXPECT_FALSE(next.runner().quit_requested());
}

TEST(Random, OneSeedRepeatsEveryDraw) {
    // Floats and integers are drawn in one sequence, so a repeat shows that the seed governs both.
    auto draws = [] {
        std::vector<double> v;
        for (int i = 0; i < 50; ++i) v.push_back(engine::random_float());
        for (int i = 0; i < 50; ++i) v.push_back(engine::random_int(-2, 2));
        return v;
    };
    engine::seed_random(99);
    const auto a = draws();
    engine::seed_random(99);
    EXPECT_EQ(draws(), a);
    engine::seed_random(100);
    EXPECT_NE(draws(), a);

    std::set<int> seen;
    // The float range leaves out 1, while random_int includes both of its bounds. In 2000 draws
    // each of the four values is practically certain to turn up.
    for (int i = 0; i < 2000; ++i) {
        const float f = engine::random_float();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        seen.insert(engine::random_int(1, 4));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(engine::random_int(5, 5), 5);
    // With the bounds the wrong way round the first argument comes back.
    EXPECT_EQ(engine::random_int(7, 3), 7);

    // A run seeds the source from its options.
    gp::Harness::Options o;
    o.view = false;
    o.seed = 99;
    gp::Harness h(o);
    EXPECT_EQ(engine::random_seed(), 99u);
    // This holds only if nothing has been drawn between the seeding in the constructor and this
    // call.
    EXPECT_EQ(draws(), a);
}
