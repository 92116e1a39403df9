#include "activities/boydress/boy_dressup_screen_playarea.h"

#include <string>

#include "app/game_state.h"
#include "app/scene_registry.h"
#include "bridge/AdmobHelper.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/random.h"
#include "engine/store.h"
#include "menus/Setting_Playarea.h"

namespace {

using engine::Vec2;

constexpr float kPrevX = 683.51f, kPrevY = 986.22f;
constexpr float kNextX = 683.0f, kNextY = 315.0f;
constexpr float kButtonParkX = 1500.0f;
// Tag of the page slides, so a page turn can stop the slide still running on a thumbnail.
constexpr int kPageSlide = 55;

void play(const char* file) { engine::Audio::get().play_effect(file, false); }

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n) + ".png"; }

struct Celebration {
    const char* sound;
    const char* particle;
};
constexpr Celebration kCelebrations[] = {
    {"pretty.mp3", "like.plist"},
    {"ohwow.mp3", "ToolCompleteParticle.plist"},
    {"Perfect.mp3", "dress.plist"},
};

}  // namespace

bool boy_dressup_screen_playarea::is_unlocked(int outfit) {
    return is_free(outfit) || engine::Store::get().get_bool(boydress_key(outfit));
}

bool boy_dressup_screen_playarea::build() {
    item_index = 0;
    background = add_sprite("boy_dressup_bg.png", 384, 512);
    dress = add_sprite("Boy_Dressup_Dress_7.png", 384, 512);
    side_panel = add_sprite("Makeup_Side_Panel.png", 678.52f, 650.78f);
    prev_button = add_sprite("Sidepanel_Prev.png", kButtonParkX, kPrevY);
    next_button = add_sprite("Sidepanel_Next.png", kNextX, kNextY);

    for (int n = 1; n <= kOutfits; ++n) {
        thumbs[n] = add_sprite(numbered("Boy_Dressup_Panel_Dress_", n), 2000, 895, 0.7f);
        if (!is_free(n)) {
            // A child of the thumbnail, so it travels with it between the pages.
            badges[n] = engine::Sprite::create("Getfree.png");
            badges[n]->set_position(40, 30);
            badges[n]->set_scale(1.1f * scaleX, 1.1f * scaleY);
            thumbs[n]->add_child(badges[n], 0);
        }
    }
    // The first page slides in as the scene starts.
    for (int i = 0; i < 5; ++i)
        thumbs[1 + i]->run_action(
            engine::MoveTo::create(0.8f, design_point(kSlotX, kSlotY[i]))->tagged(kPageSlide));

    Setting_PlayareaboyDressup = Setting_Playarea::create();
    if (Setting_PlayareaboyDressup) add_child(Setting_PlayareaboyDressup, 5);

    schedule([this](float dt) { lock_open(dt); }, 0.0f, "lock_open");
    return true;
}

void boy_dressup_screen_playarea::lock_open(float) {
    for (int n = 2; n <= kOutfits; n += 2) {
        engine::Sprite* badge = badges[n];
        if (!badge->is_visible() || !is_unlocked(n)) continue;
        badge->set_visible(false);
        badge->set_position(2000, 2000);
    }
}

void boy_dressup_screen_playarea::show_page(int first, int parked_first) {
    for (int i = 0; i < 5; ++i) {
        engine::Sprite* in = thumbs[first + i];
        engine::Sprite* out = thumbs[parked_first + i];
        // A slide still running from a quick earlier turn would carry on from wherever the thumbnail
        // is put now and leave it beside its slot, or off the screen.
        in->stop_action_by_tag(kPageSlide);
        out->stop_action_by_tag(kPageSlide);
        in->run_action(engine::MoveTo::create(0.8f, design_point(kSlotX, kSlotY[i]))->tagged(kPageSlide));
        place(out, kParkedX, kSlotY[i]);
    }
}

bool boy_dressup_screen_playarea::onTouchBegan(Vec2 p) {
    // The host's squeeze keeps the top edge and lowers the rest; in the lower half a touch lands
    // about this much above the picture it is meant for.
    if (p.y <= 512 * scaleY && scale_view != 1.0f) p.y -= 40 * scaleY;

    if (next_button->bounding_box().contains(p)) {
        play("click.mp3");
        place(next_button, kButtonParkX, kNextY);
        place(prev_button, kPrevX, kPrevY);
        show_page(6, 1);
    }
    if (prev_button->bounding_box().contains(p)) {
        play("click.mp3");
        place(next_button, kNextX, kNextY);
        place(prev_button, kButtonParkX, kPrevY);
        show_page(1, 6);
    }
    for (item_index = 1; item_index <= kOutfits; ++item_index)
        if (thumbs[item_index]->bounding_box().contains(p)) choose(item_index);
    return true;
}

void boy_dressup_screen_playarea::choose(int outfit) {
    play("click.mp3");
    play("texture_change.mp3");
    boy_dress_count = outfit;
    if (!is_unlocked(outfit)) {
        // The reward goes to this outfit, whatever the child taps while the video plays.
        getfree_Boy_dress_var = 1;
        boy_dress_video_outfit = outfit;
        AdmobHelper::hint_rewarded();
        return;
    }
    play("texture_change.mp3");
    const float a = average_scale();
    thumbs[outfit]->run_action(engine::Sequence::create(
        {engine::ScaleTo::create(0.2f, a * 0.6f), engine::ScaleTo::create(0.2f, a * 0.7f)}));
    dress->set_texture(numbered("Boy_Dressup_Dress_", boy_dress_count));
    finel_particle(0);
}

void boy_dressup_screen_playarea::finel_particle(float) {
    block_touches(0.7f);
    const Celebration& c = kCelebrations[engine::random_u32() % 3];
    play(c.sound);
    particle = engine::ParticleSystem::create(c.particle);
    place(particle, 358, 560);
    particle->set_scale(scaleX, scaleY);
    add_child(particle, 5);
}

void boy_dressup_screen_playarea::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) ask_host_to_leave(false);
}

GP_REGISTER_SCENE(boy_dressup_screen_playarea)
