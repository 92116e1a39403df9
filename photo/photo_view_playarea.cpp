#include "photo/photo_view_playarea.h"

#include <cstdio>
#include <string>

#include "app/game_state.h"
#include "bridge/AdmobHelper.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/render_texture.h"
#include "engine/scene_registry.h"
#include "menus/Setting_Playarea.h"
#include "menus/level_screen.h"

namespace {

using engine::Vec2;

// One character layer: a fixed picture, or a carried choice with the picture shown while
// nothing has been carried and the pattern of a carried item number.
struct WornLayer {
    const char* picture;  // shown while nothing is carried (or always, for a fixed layer)
    int* carried;         // nullptr for a fixed layer
    const char* pattern;  // "%d" is the carried item number
    float x, y;
    float factor;  // times the scale pair
    int z;
};

const std::array<WornLayer, photo_view_playarea::kWornCount>& worn_layers() {
    static const std::array<WornLayer, photo_view_playarea::kWornCount> table{{
        {"Dress_I Pad Size.png", nullptr, nullptr, 384, 512, 1, 0},
        {"dress_Eye-White-Part.png", nullptr, nullptr, 395.979919f, 919.330933f, 1, 0},
        // The lens lies under the character and shows through her eyes.
        {"Lence-1_Use.png", &pass_lence_count, "Lence-%d_Use.png", 395.979919f, 917.334229f, 1, 0},
        {"dress_Character.png", nullptr, nullptr, 384, 520, 1, 0},
        {"Eye-Shadow-1_Use.png", &pass_shadow_count, "Eye-Shadow-%d_Use.png", 395.979919f, 919.330933f, 1, 0},
        {"Eye Lash 1_Use.png", &pass_lash_count, "Eye Lash %d_Use.png", 397.976654f, 916.335876f, 0.25f, 0},
        {"Blusher-1_Use.png", &pass_blush_count, "Blusher-%d_Use.png", 397.976654f, 889.380188f, 1, 0},
        {"Lips 1_Use.png", &pass_lips_count, "Lips %d_Use.png", 395.979919f, 878.398193f, 0.25f, 0},
        {"Shoe 1_use.png", &pass_shoes_count, "Shoe %d_use.png", 462.870026f, 138.613297f, 1, 0},
        {"Dress 1_Use.png", &pass_dress_count, "Dress %d_Use.png", 397.976654f, 451.100067f, 1, 5},
        {"Neckless-1_Use.png", &pass_neckles_count, "Neckless-%d_Use.png", 401.970062f, 790.54248f, 1, 5},
        {"Braclate 1_Use.png", &pass_braclate_count, "Braclate %d_Use.png", 393.983185f, 961.262085f, 1, 7},
        {"Hair-2_Use.png", &pass_hair_count, "Hair-%d_Use.png", 399.973328f, 873.406433f, 1, 6},
        {"Earing-1_Use.png", &pass_earing_count, "Earing-%d_Use.png", 396.978241f, 875.403137f, 1, 10},
    }};
    return table;
}

std::string numbered(const char* pattern, int n) {
    char buf[96];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

std::string worn_picture(const WornLayer& l) {
    if (!l.carried || !is_carried(*l.carried)) return l.picture;
    return numbered(l.pattern, *l.carried);
}

void play(const char* file) { engine::Audio::get().play_effect(file, false); }

// Three steps of 0.2 s each, after `delay`: over, under, then to `rest`.
engine::ActionPtr bounce_to(float delay, float rest) {
    return engine::Sequence::create({engine::DelayTime::create(delay), engine::ScaleTo::create(0.2f, 1.1f),
                                     engine::ScaleTo::create(0.2f, 0.9f),
                                     engine::ScaleTo::create(0.2f, rest)});
}

}  // namespace

std::vector<std::string> photo_view_playarea::carried_pictures() {
    std::vector<std::string> pictures;
    for (const WornLayer& l : worn_layers())
        if (l.carried) pictures.push_back(worn_picture(l));
    return pictures;
}

bool photo_view_playarea::build() {
    bg_number = 0;
    const auto& table = worn_layers();
    for (size_t i = 0; i < table.size(); ++i) {
        const WornLayer& l = table[i];
        layers[i] = add_sprite(worn_picture(l), l.x, l.y, l.factor, l.z);
    }

    camera_button = add_sprite("Camera-Button.png", 85, 750);
    bg_button = add_sprite("Bg-Change-Button.png", 85, 550);

    Setting_Playarea1 = Setting_Playarea::create();
    if (Setting_Playarea1) add_child(Setting_Playarea1, 10);

    // Added after the panel at the same z, so the open popup draws and takes touches above it.
    popup = engine::Layer::create();
    popup->set_position(0, 0);
    popup->set_scale(0);
    add_child(popup, 10);

    // Pictures shown the moment they are asked for (the popup's, the next backdrop), loaded ahead
    // so their decoding happens on the workers while the child poses, not in that frame.
    keep_loaded("popup", {"IPhone_6S_Rose_Gold.png", "black_bg.png", "Menu-Button.png",
                          "FaceBook_sharing.png", "Twitter_sharing.png", "Setting_close.png"});
    keep_loaded("next_backdrop", {numbered("Main-BG-%d.png", bg_number + 1)});
    // No completion overlay here to have the way back ready: a second in, once this scene's own
    // pictures are in.
    schedule_once([](float) { level_screen::prefetch_for_return(); }, 1.0f, "prefetch_way_back");
    schedule_once([this](float) { make_capture_texture(); }, 1.5f, "capture_texture");
    return true;
}

void photo_view_playarea::make_capture_texture() {
    if (capture_texture) return;
    capture_texture = engine::RenderTexture::create(kCaptureWidth, kCaptureHeight);
    capture_texture->set_visible(false);  // shown through the preview only
    add_child(capture_texture);
}

bool photo_view_playarea::onTouchBegan(Vec2 p) {
    if (bg_button->bounding_box().contains(p)) {
        block_touches(0.8f);
        play("texture_change.mp3");
        bg_button->set_scale(scaleX * 0.9f, scaleY * 0.9f);
        ++bg_number;
        layers[kBackground]->set_texture(
            engine::TextureCache::get().load(numbered("Main-BG-%d.png", bg_number)));
        engine::ParticleSystem* stars = engine::ParticleSystem::create("Complete_Star_Blue_Particle.plist");
        stars->set_scale(scaleX, scaleY);
        stars->set_position(design_point(384, 512));
        add_child(stars, 5);
        // The first backdrop of the scene does not come back: the cycle is 1 to 5.
        if (bg_number >= kBackdrops) bg_number = 0;
        keep_loaded("next_backdrop", {numbered("Main-BG-%d.png", bg_number + 1)});
    }
    if (camera_button->bounding_box().contains(p)) {
        AdmobHelper::showAdFullScreen();
        if (Setting_Playarea1 && Setting_Playarea1->is_open())
            Setting_Playarea1->panel_clicked(Setting_Playarea1->settings_button());
        play("camera_Click.wav");
        // On the next frame, once the panel has started folding in.
        schedule_once([this](float dt) { complete_popup(dt); }, 0.0f, "complete_popup");
    }
    return true;
}

void photo_view_playarea::complete_popup(float) {
    make_capture_texture();
    engine::RenderTexture* capture = capture_texture;

    // What the child sees, without the studio's own controls.
    class Setting_Playarea* panel = Setting_Playarea1;
    camera_button->set_visible(false);
    bg_button->set_visible(false);
    if (panel) panel->set_visible(false);
    capture->capture_scene();
    camera_button->set_visible(true);
    bg_button->set_visible(true);
    if (panel) panel->set_visible(true);

    // Read back over the next frames, encoded and written off the frame loop; the popup opens
    // whether or not the file is written, and shares wait for it.
    const int asked = ++captures;
    photo = Photo::Writing;
    const bool queued = capture->save_png_async(
        kCaptureFile, [this, asked](bool ok) { photo_saved(asked, ok); }, life());

    // A capture made while the last popup was still opening replaces its preview and frame, so
    // one popup never stacks two phone frames.
    remove_preview();
    preview = capture->create_sprite();
    preview->set_position(design_point(384, 540));
    preview->set_scale(scaleX * 0.5f, scaleY * 0.68f);
    popup->add_child(preview, 500);
    phone_frame = add_sprite("IPhone_6S_Rose_Gold.png", 384, 550, 0.55f, 500, popup);
    popup->run_action(bounce_to(0.5f, 1.0f));

    // A capture made while the last popup was still opening leaves that popup's dimming under
    // this one: it goes fully transparent, as a closed popup's does, so the studio is dimmed once.
    if (dimming) dimming->set_opacity(0);
    engine::Menu* dim = popup_menu(
        "black_bg.png", [this](engine::Node* s) { complete_bg(s); }, 384, 512, 10, 0);
    dimming = static_cast<engine::MenuItemImage*>(dim->children().front());
    dimming->set_opacity(150);
    popup_menu(
        "Menu-Button.png", [this](engine::Node* s) { level(s); }, 100, 900, 0.8f, 0);
    popup_menu(
        "FaceBook_sharing.png", [this](engine::Node* s) { facebook(s); }, 260, 280, 0.8f, 500);
    popup_menu(
        "Twitter_sharing.png", [this](engine::Node* s) { Twitter(s); }, 510, 280, 0.8f, 500);
    popup_menu(
        "Setting_close.png", [this](engine::Node* s) { Cancle_popup(s); }, 610, 950, 0.5f, 0);
    if (!queued) photo_saved(asked, false);
}

void photo_view_playarea::photo_saved(int capture, bool ok) {
    if (capture != captures) return;  // a later capture is on its way: its result decides
    photo = ok ? Photo::Written : Photo::Failed;
    std::vector<void (*)()> sends;
    sends.swap(shares_waiting);
    if (ok) {
        for (auto* send : sends) send();
        return;
    }
    // Nothing goes to the host: the file holds no picture, or the one before.
    if (!preview) return;  // the popup was closed meanwhile
    if (!not_saved_line) {
        not_saved_line = engine::Label::create(kNotSavedText, 30, engine::Color3B(110, 20, 70));
        not_saved_line->set_position(design_point(384, 200));
        not_saved_line->set_scale(average_scale());
        popup->add_child(not_saved_line, 500);
    }
}

void photo_view_playarea::share(void (*send)()) {
    if (photo == Photo::Written)
        send();
    else if (photo == Photo::Writing)
        shares_waiting.push_back(send);
}

engine::Menu* photo_view_playarea::popup_menu(const char* picture, engine::MenuItemImage::Callback callback,
                                              float x, float y, float factor, int z) {
    engine::MenuItemImage* item = engine::MenuItemImage::create(picture, picture, std::move(callback));
    item->set_scale(average_scale() * factor);
    engine::Menu* menu = engine::Menu::create({item});
    menu->set_position(design_point(x, y));
    popup->add_child(menu, z);
    return menu;
}

// The dimming item only keeps taps from reaching the studio under the popup.
void photo_view_playarea::complete_bg(engine::Node*) {}

void photo_view_playarea::level(engine::Node*) {
    play("click.mp3");
    go_to(level_screen::createScene());
}

void photo_view_playarea::facebook(engine::Node*) {
    play("click.mp3");
    share(&AdmobHelper::ShareFb);
}

void photo_view_playarea::Twitter(engine::Node*) {
    play("click.mp3");
    share(&AdmobHelper::shareTwitter);
}

void photo_view_playarea::Cancle_popup(engine::Node*) {
    popup->run_action(bounce_to(0.0f, 0.0f));
    remove_preview();
    // The closed popup's menus stay (at scale 0 nothing in them can be touched); its dimming
    // item goes fully transparent so that later popups dim the studio only once.
    if (dimming) dimming->set_opacity(0);
}

void photo_view_playarea::remove_preview() {
    if (phone_frame) phone_frame->remove_from_parent();
    if (preview) preview->remove_from_parent();
    if (not_saved_line) not_saved_line->remove_from_parent();
    phone_frame = nullptr;
    preview = nullptr;
    not_saved_line = nullptr;
}

void photo_view_playarea::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) go_to(level_screen::createScene());
}

ENGINE_REGISTER_SCENE(photo_view_playarea);
