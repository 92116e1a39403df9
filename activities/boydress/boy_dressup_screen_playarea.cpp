#include "activities/boydress/boy_dressup_screen_playarea.h"

#include "activities/common/item_choice.h"
#include "app/game_state.h"
#include "bridge/AdmobHelper.h"
#include "engine/audio.h"
#include "engine/scene_registry.h"
#include "engine/store.h"
#include "menus/Setting_Playarea.h"
#include "menus/level_screen.h"

namespace {

using engine::Vec2;

constexpr float kPrevX = 683.51f, kPrevY = 986.22f;
constexpr float kNextX = 683.0f, kNextY = 315.0f;
constexpr float kButtonParkX = 1500.0f;

void play(const char* file) { engine::Audio::get().play_effect(file, false); }

constexpr const char* kWorn = "Boy_Dressup_Dress_%d.png";

}  // namespace

bool boy_dressup_screen_playarea::is_unlocked(int outfit) {
    return is_free(outfit) || engine::Store::get().get_bool(boydress_key(outfit));
}

bool boy_dressup_screen_playarea::build() {
    item_index = 0;
    background = add_sprite("boy_dressup_bg.png", 384, 512);
    dress = add_sprite(activities::item_picture(kWorn, 7), 384, 512);
    side_panel = add_sprite("Makeup_Side_Panel.png", 678.52f, 650.78f);
    prev_button = add_sprite("Sidepanel_Prev.png", kButtonParkX, kPrevY);
    next_button = add_sprite("Sidepanel_Next.png", kNextX, kNextY);

    thumbs = activities::add_thumbnails(*this, "Boy_Dressup_Panel_Dress_%d.png", 0.7f, 895, 2000);
    for (int n = 2; n <= kOutfits; n += 2) {
        // A child of the thumbnail, so it travels with it between the pages.
        badges[n] = engine::Sprite::create("Getfree.png");
        badges[n]->set_position(40, 30);
        badges[n]->set_scale(1.1f * scaleX, 1.1f * scaleY);
        thumbs[n]->add_child(badges[n], 0);
    }
    // The first page slides in as the scene starts.
    activities::slide_items(*this, thumbs, 1, kSlotX, kSlotY);

    Setting_PlayareaboyDressup = Setting_Playarea::create();
    if (Setting_PlayareaboyDressup) add_child(Setting_PlayareaboyDressup, 5);

    schedule([this](float dt) { lock_open(dt); }, 0.0f, "lock_open");
    // No completion overlay here to have the way back ready: a second in, once this scene's own
    // pictures are in.
    schedule_once([](float) { level_screen::prefetch_for_return(); }, 1.0f, "prefetch_way_back");
    return true;
}

void boy_dressup_screen_playarea::lock_open(float) {
    for (int n = 2; n <= kOutfits; n += 2) {
        engine::Sprite* badge = badges[n];
        if (!badge->is_visible() || !is_unlocked(n)) continue;
        badge->set_visible(false);
        badge->set_position(2000, 2000);
        // The child watched the video for this outfit: he gets it on at once, as the reward.
        if (n == awaited_outfit) {
            awaited_outfit = 0;
            put_on(n);
        }
    }
}

void boy_dressup_screen_playarea::show_page(int first, int parked_first) {
    activities::slide_items(*this, thumbs, first, kSlotX, kSlotY);
    // The page that leaves is put away at once; a slide still running on it from a quick earlier
    // turn would carry it on from there, back towards the screen.
    for (int i = 0; i < 5; ++i) {
        thumbs[parked_first + i]->stop_action_by_tag(activities::kItemSlideTag);
        place(thumbs[parked_first + i], kParkedX, kSlotY[i]);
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
        awaited_outfit = outfit;
        AdmobHelper::hint_rewarded();
        return;
    }
    // Another outfit chosen meanwhile: a late reward unlocks but does not undress him.
    awaited_outfit = 0;
    put_on(outfit);
}

void boy_dressup_screen_playarea::put_on(int outfit) {
    boy_dress_count = outfit;
    play("texture_change.mp3");
    activities::pulse_thumbnail(*this, thumbs[outfit], 0.6f, 0.7f);
    activities::wear_item(dress, kWorn, boy_dress_count);
    finel_particle(0);
}

void boy_dressup_screen_playarea::finel_particle(float) {
    particle = activities::finel_particle(*this, design_point(358, 560), 5, 0.7f);
}

void boy_dressup_screen_playarea::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) ask_host_to_leave(false);
}

ENGINE_REGISTER_SCENE(boy_dressup_screen_playarea);
