#include "activities/hairspa/HairSpa.h"

#include <algorithm>

#include "activities/common/tool_pictures.h"
#include "app/game_state.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/scene_registry.h"
#include "engine/texture_cache.h"

namespace {

using activities::kTreated;
using activities::kWaiting;
using engine::Vec2;

struct Point {
    float x, y;
};

// The lather spots over the hair; 14 and 15 share one point. Each drop sits on its spot.
constexpr std::array<Point, HairSpa::bubble_total> kBubblePoints{{
    {351.05423f, 960.262268f},  {270.187317f, 918.331299f}, {224.262909f, 834.469299f},
    {182.33194f, 738.627075f},  {137.405884f, 656.76178f},  {192.315475f, 642.784729f},
    {134.410797f, 557.924438f}, {229.254684f, 557.924438f}, {448.893219f, 945.286987f},
    {379.008209f, 869.411804f}, {410.955627f, 783.553162f}, {465.865265f, 858.429932f},
    {541.740417f, 897.365845f}, {586.666504f, 813.503845f}, {603.63855f, 807.513672f},
    {603.63855f, 807.513672f},  {534.751892f, 772.571167f}, {481.838989f, 746.613892f},
    {561.70752f, 685.714111f},  {626.600708f, 731.63855f},  {632.59082f, 594.863647f},
    {631.592529f, 612.834045f}, {574.686218f, 591.86853f},  {545.733826f, 534.962219f},
    {625.602356f, 524.978638f}, {315.113373f, 815.500549f}, {308.124847f, 838.462708f},
    {649.562988f, 669.740417f},
}};

constexpr const char* kDriedHair = "Hair_Spa_spa_hair_2.png";
constexpr const char* kTowelHair = "Hair_Spa_spa_towel_use.png";

// Off to the right of the character, in the same design units as its pictures.
constexpr Point kToolParked{1200, 854.436462f};
constexpr Point kShowerParked{1200, 480.722351f};
// Also given to complete_step at the end of dry, so the dryer's resting x stays the one it was
// created with.
constexpr float kDryerParkedX = 12000;

// The dryer leaves the screen further away; the towel has no loop.
constexpr activities::StepEnd kDryerEnd{.park_x = kDryerParkedX};
constexpr activities::StepEnd kTowelEnd{.stops_loop = false};

// Opacity steps in int, clamped, so no step can wrap around.
uint8_t opacity_plus(const engine::Node* n, int delta) {
    // The sum is made in int and then clamped: 250 plus 10 gives 255, where a plain uint8_t would
    // wrap to 4.
    return static_cast<uint8_t>(std::clamp(n->opacity() + delta, 0, 255));
}

void play_once(const char* file) { engine::Audio::get().play_effect(file, false); }

}  // namespace

const activities::ToolPanelLayout& HairSpa::panel_layout() const {
    // Static because the method returns a reference, which has to outlive the call.
    static const activities::ToolPanelLayout kLayout{"HairSpa_button_%d.png", 6, 470, 150};
    return kLayout;
}

// Tags are the step numbers used by onTouchMoved and complete_step. Steps 1 and 3, and likewise 2
// and 4, look alike but have separate sprites. Any other tag gives null, so a caller must allow
// for that.
engine::Sprite* HairSpa::tool_picture(int tag) const {
    switch (tag) {
        case 1:
            return hand;
        case 2:
            return shower;
        case 3:
            return mask_hand;
        case 4:
            return mask_shower;
        case 5:
            return dryer;
        case 6:
            return towel;
        default:
            return nullptr;
    }
}

bool HairSpa::build() {
    add_settings_panel(Setting_HairSpa);
    add_backdrop("Hair_Spa_spa_bg.jpg");
    Create_Character();
    Create_MainToolPanel();
    start_with_first_button();
    add_corner_buttons(Vec2(60, 400), Vec2(700, 400));
    activities::prepare_completion(this);
    return true;
}

void HairSpa::Create_Character() {
    using namespace engine;
    add_character_layer();

    // Bottom to top.
    body = add_on_character("hairspacharacter.png", 384, 512, 1);
    dust_mask = add_on_character("Hair_Spa_spa_character_dust_mask.png", 391.986877f, 626.811096f, 1);
    hair = add_on_character("Hair_Spa_spa_hair_1.png", 380.006561f, 586.87677f, 1);
    // The dried hair's and the towel's pictures, loaded with the scene so that their decoding and
    // upload are done before the steps that show them (a character-sized picture decoded in its
    // step's frame makes that frame long).
    keep_loaded("later", {kDriedHair, kTowelHair});
    wet_hair = add_on_character("Hair_Spa_spa_water_hair_1.png", 380.006561f, 606.843872f, 1);
    wet_hair->set_opacity(0);
    wet_hair->run_action(RepeatForever::create(
        Animate::create({"Hair_Spa_spa_water_hair_1.png", "Hair_Spa_spa_water_hair_2.png",
                         "Hair_Spa_spa_water_hair_3.png", "Hair_Spa_spa_water_hair_4.png"},
                        0.5f)));
    hair_mask = add_on_character("Hair_Spa_spa_panel_bottle_2_use.png", 382.003296f, 688.709229f, 1);
    hair_mask->set_opacity(0);

    for (int i = 0; i < bubble_total; ++i) {
        bubbles[i] = add_bubble(kBubblePoints[i].x, kBubblePoints[i].y, 3);
        drops[i] = add_waiting("WaterDrops.png", 0, 0, 2, 2.0f);
    }
    for (int i = 0; i < bubble_total; ++i) drops[i]->set_position(bubbles[i]->position());
}

void HairSpa::Create_MainToolPanel() {
    using namespace engine;
    add_tool_panel();

    auto attach = [this](Sprite* tool, const char* file, float x, float y, float sx, int z) {
        ParticleSystem* p = ParticleSystem::create(file);
        p->set_scale(sx, scaleY);
        p->set_position(x, y);
        tool->add_child(p, z);
        return p;
    };

    hand = add_tool("Hair_Spa_hand.png", kToolParked.x, kToolParked.y, Vec2(0.5f, 0.5f), 100);
    // The showers' water falls on the point they rinse, kReach above the finger.
    const Vec2 grip(activities::kShowerGripX, activities::kShowerGripY);
    auto water = [&](Sprite* tool) {
        ParticleSystem* p = attach(tool, "shower_particle.plist", activities::kShowerWaterX,
                                   activities::kShowerWaterY, scaleX, 1);
        p->set_rotation(activities::kShowerWaterTurn);
        return p;
    };
    shower = add_tool("face_spa_Shower_Use.png", kShowerParked.x, kShowerParked.y, grip, 10);
    shower_particle = water(shower);
    mask_hand = add_tool("Hair_Spa_hand.png", kToolParked.x, kToolParked.y, Vec2(0.5f, 0.5f), 100);
    mask_shower = add_tool("face_spa_Shower_Use.png", kShowerParked.x, kShowerParked.y, grip, 10);
    mask_shower_particle = water(mask_shower);
    dryer = add_tool("Hair_Spa_spa_dryer_use.png", kDryerParkedX, kToolParked.y, Vec2(0.245f, 0.8f), 100);
    dryer_particle = attach(dryer, "Drayer.plist", 50, 560, scaleX * 0.5f, 9);
    towel = add_tool("Hair_Spa_towel_Use.png", kToolParked.x, kToolParked.y, Vec2(0.5f, 0.5f), 100);

    probe = add_probe(kToolParked.x, kToolParked.y);
}

// ---- the steps, in the order of play ----

const activities::Step* HairSpa::step(int k) const {
    using activities::step;
    static const activities::Step kSteps[] = {
        // Each row: the move, the goal, the end, and where the helping hand takes the tool.
        {},  // no step 0
        step(&HairSpa::lather, &HairSpa::lathered).toward(411, 784),
        step(&HairSpa::rinse, &HairSpa::rinsed, {}, &HairSpa::hair_wet).toward(411, 634),
        step(&HairSpa::work_in_mask, &HairSpa::mask_worked_in, {}, &HairSpa::mask_on).toward(382, 689),
        step(&HairSpa::rinse_mask, &HairSpa::mask_rinsed, {}, &HairSpa::mask_off).toward(411, 634),
        step(&HairSpa::dry, &HairSpa::dried, kDryerEnd, &HairSpa::hair_dried).toward(712, 686),
        step(&HairSpa::wrap, &HairSpa::wrapped, kTowelEnd, &HairSpa::towel_on).toward(392, 627),
    };
    return k >= 1 && k <= 6 ? &kSteps[k] : nullptr;
}

void HairSpa::hold_shower(engine::Sprite* tool, Vec2 p) {
    tool->set_position(p);
    // Contact is made kReach above the finger, so hold_shower has to run before the hit tests of
    // the move.
    probe->set_position(p.x, p.y + kReach);
}

// Step 1: the hand lathers the hair, spot by spot.
void HairSpa::lather(Vec2 p) {
    hand->set_position(p);
    for (engine::Sprite* b : bubbles) {
        if (!hits(probe, b) || b->tag() != kWaiting) continue;
        start_tool_loop("Bubble_playing.mp3");
        ++touched_count;
        b->set_tag(kTreated);
        fade_to(b, 1.0f, 255);
    }
}
bool HairSpa::lathered() const { return touched_count >= bubble_total; }

// Step 2: the shower rinses the lather off and wets the hair.
void HairSpa::rinse(Vec2 p) {
    hold_shower(shower, p);
    for (engine::Sprite* b : bubbles) {
        if (!hits(probe, b) || b->tag() != kTreated) continue;
        start_tool_loop("shower_playing.mp3");
        --touched_count;
        b->set_tag(kWaiting);
        fade_to(b, 1.0f, 0);
        if (wet_hair->opacity() < 240) wet_hair->set_opacity(opacity_plus(wet_hair, 10));
    }
}
bool HairSpa::rinsed() const { return touched_count <= 0; }
void HairSpa::hair_wet() {
    using namespace engine;
    wet_hair->run_action(
        Sequence::create({FadeIn::create(0), DelayTime::create(2.0f), FadeOut::create(2.0f)}));
}

// Step 3: the hand works the hair mask in; the move after it is nearly opaque completes it.
void HairSpa::work_in_mask(Vec2 p) {
    mask_hand->set_position(p);
    if (!hits(probe, hair_mask)) return;
    if (hair_mask->opacity() < 240) {
        start_tool_loop("Cream_playing.mp3");
        hair_mask->set_opacity(opacity_plus(hair_mask, 5));
        return;
    }
    hair_mask->set_opacity(255);
}
bool HairSpa::mask_worked_in() const { return hair_mask->opacity() == 255; }
void HairSpa::mask_on() { hair_mask->run_action(engine::FadeIn::create(0)); }

// Step 4: the shower rinses the mask off. The spots are tested again (the rinse left every one
// waiting); the bubbles stay invisible, their spots decide where the water drops land.
void HairSpa::rinse_mask(Vec2 p) {
    hold_shower(mask_shower, p);
    for (int i = 0; i < bubble_total; ++i) {
        engine::Sprite* b = bubbles[i];
        if (!hits(probe, b) || b->tag() != kWaiting) continue;
        ++touched_count;
        b->set_tag(kTreated);
        fade_to(drops[i], 1.0f, 255);
        if (hair_mask->opacity() >= 10) {
            start_tool_loop("shower_playing.mp3");
            hair_mask->set_opacity(opacity_plus(hair_mask, -5));
        }
    }
}
bool HairSpa::mask_rinsed() const { return touched_count >= bubble_total; }
void HairSpa::mask_off() { hair_mask->set_opacity(0); }

// Step 5: the dryer dries the drops.
void HairSpa::dry(Vec2 p) {
    const float x = std::max(p.x, scaleX * kDryerLeftLimit);
    dryer->set_position(x, p.y);
    probe->set_position(x - kReach, p.y);
    // The warm air dries a patch, and keeps that size for the rest of the visit.
    probe->set_scale(5 * scaleX, 5 * scaleY);
    for (engine::Sprite* d : drops) {
        if (!hits(probe, d) || d->tag() != kWaiting) continue;
        start_tool_loop("hairDryer.mp3");
        ++dried_count;
        d->set_tag(kTreated);
        fade_to(d, 0.5f, 0);
    }
}
bool HairSpa::dried() const { return dried_count >= bubble_total; }
void HairSpa::hair_dried() {
    hair->set_texture(kDriedHair);
    hair->set_position(design_point(387.993408f, 560.927734f));
}

// Step 6: the towel wraps the hair as soon as it touches the head.
void HairSpa::wrap(Vec2 p) { towel->set_position(p); }
bool HairSpa::wrapped() const { return hits(probe, dust_mask); }
void HairSpa::towel_on() {
    play_once("Particle_sound.mp3");
    hair->set_texture(kTowelHair);
    hair->set_position(design_point(387.993408f, 841.457825f));
}

ENGINE_REGISTER_SCENE(HairSpa);
