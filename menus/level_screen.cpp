#include "menus/level_screen.h"

#include <algorithm>

#include "app/game_state.h"
#include "bridge/AdmobHelper.h"
#include "engine/actions.h"
#include "engine/particles.h"
#include "engine/scene_registry.h"
#include "engine/texture_cache.h"
#include "menus/HelloWorld.h"
#include "menus/menu_common.h"

namespace {

struct Activity {
    const char* picture;
    const char* scene_class;  // registered class name of the activity's scene
    const char* replace_timer;
    void (level_screen::*replace)(float);
    int particle_kind;
};

// In page order; page i stands at x = 384 + 768 * i on the strip.
constexpr Activity kActivities[level_screen::kPageCount] = {
    {"Level-1.png", "spa_screen_playarea", "spa_replace", &level_screen::spa_replace, 1},
    {"Level-2.png", "UnderArms", "UnderArm_replace", &level_screen::UnderArm_replace, 2},
    {"Level-3.png", "HairSpa", "HairSpa_replace", &level_screen::HairSpa_replace, 2},
    {"Level-4.png", "Makeup_screen_playarea", "makeup_replace", &level_screen::makeup_replace, 2},
    {"Level-5.png", "boy_dressup_screen_playarea", "BoyDress_replace", &level_screen::BoyDress_replace, 2},
    {"Level-6.png", "Dressup_playarea", "dress_replace", &level_screen::dress_replace, 3},
    {"Level-7.png", "photo_view_playarea", "photoview_replace", &level_screen::photoview_replace, 4},
};
constexpr int kGirlDressPage = 5;
constexpr int kPhotoPage = 6;

// The pictures are tested in this order and only the first hit counts.
constexpr int kHitOrder[level_screen::kPageCount] = {0, 2, 1, 3, 4, 5, 6};

const char* particle_file(int kind) {
    switch (kind) {
        case 1:
            return "ExplodingRing.plist";
        case 2:
            return "dress.plist";
        default:
            return "Complete_Star_Blue_Particle.plist";
    }
}

constexpr float kPageWidth = 768.0f;

// The girl dress-up draws the makeup chosen so far, once the makeup has been opened this run.
void carry_makeup() {
    if (makeup_set != 2) return;
    if (change_blush == 1) pass_blush_count = blush_count;
    if (change_lash == 1) pass_lash_count = lash_count;
    if (change_shadow == 1) pass_shadow_count = shadow_count;
    if (change_lence == 1) pass_lence_count = lence_count;
    if (change_lips == 1) pass_lips_count = lips_count;
}

// The photo studio draws the dress-up choices, each category on its own flag.
void carry_dress() {
    if (change_dress == 1) pass_dress_count = dress_count;
    if (change_hair == 1) pass_hair_count = hair_count;
    if (change_earing == 1) pass_earing_count = earing_count;
    if (change_neckless == 1) pass_neckles_count = neckless_count;
    if (change_shoes == 1) pass_shoes_count = shoes_count;
    if (change_braclate == 1) pass_braclate_count = braclate_count;
}

}  // namespace

std::vector<std::string> level_screen::activity_classes() {
    std::vector<std::string> classes;
    for (const Activity& a : kActivities) classes.emplace_back(a.scene_class);
    return classes;
}

void level_screen::prefetch_for_return() { engine::TextureCache::get().prefetch({kBackdrop}); }

bool level_screen::build() {
    using namespace engine;
    // Every arrival here asks the host for a full-screen advertisement.
    AdmobHelper::showAdFullScreen();

    background = add_sprite(kBackdrop, 384, 512);

    strip = ColorLayer::create(Color4B(0, 0, 0, 0), 8448, 1024);
    strip->set_position(Vec2(0, 0));
    add_child(strip, 50);
    for (int i = 0; i < kPageCount; ++i)
        level[i] = add_sprite(kActivities[i].picture, 384 + kPageWidth * i, 512, 1.9f, 0, strip);

    video_button = add_sprite("video_ads_button.png", 720000.430603f, 968.25061f, 0.8f);

    home_button = add_sprite("Home-Button.png", 60, 940);
    home_button->run_action(menus::pulse_forever(0.9f, 1.0f, 0.8f, scaleX, scaleY));

    const float avg = average_scale();
    next_item = MenuItemImage::create("Next-Button.png", "Next-Button.png",
                                      [this](Node* sender) { next_clicked(sender); });
    next_item->set_tag(1);
    next_item->set_scale(avg);
    next_menu = Menu::create({next_item});
    next_menu->set_position(design_point(700, 220));
    add_child(next_menu, 100);

    previous_item = MenuItemImage::create("Previous-Button.png", "Previous-Button.png",
                                          [this](Node* sender) { previous_clicked(sender); });
    previous_item->set_tag(2);
    previous_item->set_scale(avg);
    previous_menu = Menu::create({previous_item});
    previous_menu->set_position(design_point(-70, 220));
    add_child(previous_menu, 100);

    // Back from an activity, its card is in view, so playing it again or going on to the next
    // is one tap away; the page buttons stand as paging there would have left them.
    page = std::clamp(activity_page_played, 0, kPageCount - 1);
    if (page > 0) {
        strip->set_position(Vec2(-kPageWidth * scaleX * static_cast<float>(page), 0));
        previous_menu->set_position(design_point(70, 220));
        if (page == kPageCount - 1) next_menu->set_position(Vec2(1200, 220));
    }
    return true;
}

void level_screen::next_clicked(engine::Node*) {
    using namespace engine;
    menus::play_sound("click.mp3");
    ++page;
    // Slides add up, so a tap during a running slide still ends on the right page.
    strip->run_action(EaseBackInOut::create(MoveBy::create(0.5f, Vec2(-kPageWidth * scaleX, 0))));
    if (page == kPageCount - 1) next_menu->set_position(Vec2(1200, 220));
    previous_menu->set_position(design_point(70, 220));
}

void level_screen::previous_clicked(engine::Node*) {
    using namespace engine;
    menus::play_sound("click.mp3");
    --page;
    strip->run_action(EaseBackInOut::create(MoveBy::create(0.5f, Vec2(kPageWidth * scaleX, 0))));
    if (page == 0) previous_menu->set_position(Vec2(-200, 220));
    next_menu->set_position(design_point(700, 220));
}

bool level_screen::onTouchBegan(engine::Vec2 p) {
    if (video_button->bounding_box().contains(p)) {
        menus::play_sound("click.mp3");
        AdmobHelper::showVideo();
        block_touches(0.8f);
    }
    if (home_button->bounding_box().contains(p)) {
        menus::play_sound("click.mp3");
        activity_page_played = 0;
        go_to(HelloWorld::createScene());
    }
    const engine::Vec2 on_strip = strip->convert_to_node_space(p);
    for (int i : kHitOrder) {
        if (level[i]->bounding_box().contains(on_strip)) {
            pick(i);
            break;
        }
    }
    return true;
}

void level_screen::pick(int i) {
    const Activity& a = kActivities[i];
    activity_page_played = i;
    particle_kind = a.particle_kind;
    if (i == kGirlDressPage) carry_makeup();
    if (i == kPhotoPage) carry_dress();
    menus::play_sound("level_viewtap.mp3");
    // Touches stay on: the child may tap again while the burst plays.
    schedule_once([this](float dt) { particle(dt); }, 0.1f, "particle");
    // A child often taps the card again while waiting: the activity still opens 1.0 s after the
    // first tap instead of being put off by every later one.
    if (is_scheduled(a.replace_timer)) return;
    // The second before the activity opens decodes and uploads what it shows as it is built.
    engine::prefetch_scene(a.scene_class);
    auto replace = a.replace;
    schedule_once([this, replace](float dt) { (this->*replace)(dt); }, 1.0f, a.replace_timer);
}

void level_screen::particle(float) {
    engine::ParticleSystem* burst = engine::ParticleSystem::create(particle_file(particle_kind));
    if (!burst) return;
    burst->set_position(design_point(384, 512));
    burst->set_scale(scaleX, scaleY);
    add_child(burst, 5);  // under the strip
}

void level_screen::spa_replace(float) { menus::open_scene(kActivities[0].scene_class); }
void level_screen::UnderArm_replace(float) { menus::open_scene(kActivities[1].scene_class); }
void level_screen::HairSpa_replace(float) { menus::open_scene(kActivities[2].scene_class); }
void level_screen::makeup_replace(float) { menus::open_scene(kActivities[3].scene_class); }
void level_screen::BoyDress_replace(float) { menus::open_scene(kActivities[4].scene_class); }
void level_screen::dress_replace(float) { menus::open_scene(kActivities[5].scene_class); }
void level_screen::photoview_replace(float) { menus::open_scene(kActivities[6].scene_class); }

void level_screen::onKeyReleased(engine::KeyCode key) {
    if (!menus::is_back_key(key)) return;
    activity_page_played = 0;
    go_to(HelloWorld::createScene());
}

ENGINE_REGISTER_SCENE(level_screen);
