// Each tool shows its effect where it acts: in frames drawn as the child sees them, the working
// part of the tool in hand (the palm, the water, the warm air, the towel) lies on the probe that
// treats the hair. With GP_TOOL_SHOTS set to a folder, the frames are saved there with the probe
// shown (the pink dot).
#include <cstdlib>
#include <string>

#include "effect_point.h"
#include "hairspa_fixture.h"

namespace hairspatest {
namespace {

using engine::Vec2;

Vec2 shown_at(const engine::Node* n) { return n->parent()->convert_to_world_space(n->position()); }

TEST_F(HairSpaTest, EachToolShowsItsEffectOnItsProbe) {
    start_drawn();
    HairSpa* s = spa();
    enum class Mark { Picture, WaterEnd, Air };
    struct Row {
        int step;
        const char* tool;
        Vec2 finger;
        Mark mark;
    };
    const Row rows[] = {
        {1, "lather hand", {560, 520}, Mark::Picture}, {2, "shower", {420, 480}, Mark::WaterEnd},
        {3, "mask hand", {560, 520}, Mark::Picture},   {4, "mask shower", {420, 480}, Mark::WaterEnd},
        {5, "dryer", {560, 700}, Mark::Air},           {6, "towel", {60, 760}, Mark::Picture},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tool);
        press(r.step);
        h_->down(r.finger.x + 4, r.finger.y);
        h_->frames(1);
        h_->move(r.finger.x, r.finger.y);
        h_->frames(1);
        if (r.mark != Mark::Picture) h_->advance(1.0);  // the stream runs its full length, alone
        engine::Sprite* tool = s->tool_picture(r.step);
        const Vec2 probe = shown_at(s->probe);
        const float half = s->probe->bounding_box().size.width / 2;
        Vec2 effect;
        switch (r.mark) {
            case Mark::Picture:
                effect = gp::added_pixels(*h_, *tool).centre();
                break;
            case Mark::WaterEnd: {
                engine::Node* water = r.step == 2 ? s->shower_particle : s->mask_shower_particle;
                effect = gp::added_pixels(*h_, *water).far_end(shown_at(water));
                break;
            }
            case Mark::Air:
                effect = gp::added_pixels(*h_, *s->dryer_particle).centre();
                break;
        }
        EXPECT_LE(effect.distance(probe), std::max(20.0f, half / 2))
            << "effect at " << effect.x << ", " << effect.y << "; probe at " << probe.x << ", " << probe.y;
        if (const char* dir = std::getenv("GP_TOOL_SHOTS")) {
            s->probe->set_visible(true);
            h_->screenshot(std::string(dir) + "/hairspa_" + std::to_string(r.step) + ".png");
            s->probe->set_visible(false);
        }
        lift();
        // Finish the step as a child would, for the next tool.
        if (s->selected_tool == r.step) {
            switch (r.step) {
                case 3:
                    touch_path(wiggle(s->hair_mask->position(), 49));
                    break;
                case 6:
                    touch_path({s->dust_mask->position()});
                    break;
                default:
                    touch_path(spots(r.step, all_spots()));
                    break;
            }
            lift();
        }
        ASSERT_EQ(s->selected_tool, HairSpa::kStepDone);
        h_->advance(1.1);
    }
}

}  // namespace
}  // namespace hairspatest
