// Each tool shows its effect where it acts: in frames drawn as the child sees them, the working
// part of the tool in hand (the spray's mist, the trimmer's blades, the water, the picker's loop,
// the paste on the brush, the soap and the towel themselves) lies on the probe that treats her.
// With GP_TOOL_SHOTS set to a folder, the frames are saved there with the probe shown (pink).
#include <cstdlib>
#include <functional>
#include <string>

#include "effect_point.h"
#include "underarm_fixture.h"

namespace underarmtest {
namespace {

using Keep = std::function<bool(engine::Color4B)>;

// The working parts by their colours in the pictures (assets/src/scenes/underarm.py).
bool mist(engine::Color4B c) { return c.r > 225 && c.g > 225 && c.b > 225; }
bool blades(engine::Color4B c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 45 && c.b >= c.r && c.r > 140 && c.r < 250;
}
bool loop(engine::Color4B c) { return c.g + 5 >= c.r && c.b >= c.r + 15 && c.b < 252; }
bool paste(engine::Color4B c) { return c.r > 200 && c.g > 120 && c.g < 225 && c.b < 130; }

TEST_F(UnderArmsTest, EachToolShowsItsEffectOnItsProbe) {
    start(gp::Harness::Options{});
    UnderArms* s = ua();
    struct Row {
        int step;
        const char* tool;
        Vec2 finger;
        Keep part;   // the working part's pixels; empty: the whole picture
        bool water;  // the shower: where its water lands
    };
    const Row rows[] = {
        {1, "spray", {400, 640}, mist, false},  {2, "trimmer", {400, 640}, blades, false},
        {3, "soap", {400, 640}, {}, false},     {4, "shower", {420, 480}, {}, true},
        {5, "towel", {400, 640}, {}, false},    {6, "picker", {470, 560}, loop, false},
        {7, "paste", {330, 400}, paste, false}, {8, "towel again", {400, 300}, {}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tool);
        press(r.step);
        h_->down(r.finger.x + 4, r.finger.y);
        h_->frames(1);
        h_->move(r.finger.x, r.finger.y);
        h_->frames(1);
        if (r.water) h_->advance(1.0);  // the stream runs its full length, alone
        const Vec2 probe = on_screen(s->probe);
        const float half = s->probe->bounding_box().size.width / 2;
        Vec2 effect;
        if (r.water) {
            effect = gp::added_pixels(*h_, *s->shower_particle).far_end(on_screen(s->shower_particle));
        } else {
            const gp::Added tool = gp::added_pixels(*h_, *s->tools[r.step]);
            if (r.part) EXPECT_GT(tool.count(r.part), 100);
            effect = tool.centre(r.part);
        }
        EXPECT_LE(effect.distance(probe), std::max(20.0f, half / 2))
            << "effect at " << effect.x << ", " << effect.y << "; probe at " << probe.x << ", " << probe.y;
        if (const char* dir = std::getenv("GP_TOOL_SHOTS")) {
            s->probe->set_visible(true);
            h_->screenshot(std::string(dir) + "/underarm_" + std::to_string(r.step) + ".png");
            s->probe->set_visible(false);
        }
        h_->up(r.finger.x, r.finger.y);
        h_->frames(1);
        if (s->selected_tool == r.step) finish_step(r.step);
        ASSERT_EQ(s->selected_tool, UnderArms::kStepDone);
        h_->advance(2.1);
    }
}

}  // namespace
}  // namespace underarmtest
