#include "menus/HelloWorld.h"

#include "bridge/AdmobHelper.h"
#include "engine/actions.h"
#include "engine/scene_registry.h"
#include "engine/texture_cache.h"
#include "menus/Baby_setting_panel.h"
#include "menus/LanguageSelection.h"
#include "menus/level_screen.h"
#include "menus/menu_common.h"

namespace {

// Off-screen x of the two buttons nobody can reach.
constexpr float kOffScreenX = 1000000.0f;

std::vector<std::string> blink_frames() {
    // Ten open-eyed frames, then one with the eyes closed: a blink every 2.2 s.
    std::vector<std::string> frames(10, "Character_Normal1.png");
    frames.push_back("Character-1-Eye-Close.png");
    return frames;
}

}  // namespace

bool HelloWorld::build() {
    using namespace engine;
    // Zoom in from double size towards the middle of the top edge; the view-scale squeeze waits
    // for this to end because it only acts on an unscaled layer.
    set_scale(2.0f);
    run_action(ScaleTo::create(0.5f, 1.0f));

    background = add_sprite("main_IPadSize.png", 384, 512);

    title = add_sprite("Language_title_3.png", 375.810974f, 912.319458f);
    title->run_action(RepeatForever::create(
        Sequence::create({RotateTo::create(0.5f, -3.0f), RotateTo::create(0.5f, 3.0f)})));

    character = add_sprite("Character_Normal1.png", 400.252121f, 400.0f, 0.8f);
    character->run_action(RepeatForever::create(Animate::create(blink_frames(), 0.2f)));

    play_button = add_sprite("Play-Button.png", 100.743774f, 495.036072f);
    play_button->run_action(menus::pulse_forever(0.9f, 1.0f, 0.7f, scaleX, scaleY));

    video_button = add_sprite("video_ads_button.png", kOffScreenX, 330, 0.9f);
    video_button->run_action(menus::pulse_forever(0.9f, 1.0f, 0.7f, scaleX, scaleY));

    language_button = add_sprite("Multi_Button.png", kOffScreenX, 200);
    language_button->run_action(menus::pulse_forever(1.0f, 1.1f, 0.7f, scaleX, scaleY));

    setting_panel = Baby_setting_panel::create();
    if (setting_panel) add_child(setting_panel, 5);

    // Once the menu is in, the activity selection's pictures decode, so that Play opens it without
    // waiting for them.
    schedule_once([](float) { engine::prefetch_scene(level_screen::kClassName); }, 0.6f,
                  "prefetch_selection");
    return true;
}

bool HelloWorld::onTouchBegan(engine::Vec2 p) {
    // The point stays in scene coordinates: during the zoom-in or a squeeze a tap counts where a
    // button stands in the unscaled layout. Each test is independent of the others.
    if (language_button->bounding_box().contains(p)) {
        menus::play_sound("click.mp3");
        if (LanguageSelection* popup = LanguageSelection::create()) add_child(popup, 5000);
    }
    if (play_button->bounding_box().contains(p)) {
        menus::play_sound("play_btn.mp3");
        go_to(level_screen::createScene());
    }
    if (video_button->bounding_box().contains(p)) {
        menus::play_sound("click.mp3");
        AdmobHelper::showVideo();
        block_touches(0.8f);
    }
    return true;
}

void HelloWorld::onKeyReleased(engine::KeyCode key) {
    if (menus::is_back_key(key)) AdmobHelper::exitDialog();
}

ENGINE_REGISTER_SCENE(HelloWorld);
