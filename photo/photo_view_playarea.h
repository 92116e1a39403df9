#pragma once
// The photo studio: the girl as she was made up and dressed (read once from the carried choices),
// a camera button and a backdrop button. The backdrop button runs through five backdrops; the
// camera captures the scene without its buttons and settings panel, saves the picture as
// "Image_Save.png" in the writable folder and shows it in a phone frame on a popup with share
// buttons, a menu button and a close button. The picture is written off the frame loop; a share
// tapped meanwhile goes to the host once the new picture is in the file, and if it could not be
// written the popup says so in a short line and shares nothing.
#include <array>
#include <string>
#include <vector>

#include "app/scene_base.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"

class photo_view_playarea : public app::SceneClass<photo_view_playarea> {
  public:
    static constexpr const char* kClassName = "photo_view_playarea";
    // The saved capture, in the writable folder; every capture overwrites it.
    static constexpr const char* kCaptureFile = "Image_Save.png";
    static constexpr int kCaptureWidth = 768, kCaptureHeight = 1024;
    // The pictures of the carried choices the studio shows as it is built.
    static std::vector<std::string> carried_pictures();
    // Backdrops "Main-BG-1.png" .. "Main-BG-5.png".
    static constexpr int kBackdrops = 5;

    // Character layers, bottom to top.
    enum Worn {
        kBackground,
        kEyeWhites,
        kLens,
        kCharacter,
        kShadow,
        kLash,
        kBlush,
        kLips,
        kShoes,
        kDress,
        kNecklace,
        kBracelet,
        kHair,
        kEarring,
        kWornCount
    };

    // The capture (timer; the sender of the menu form is ignored).
    void complete_popup(float dt);
    // Popup callbacks; each takes the tapped item.
    void complete_bg(engine::Node* sender);
    void level(engine::Node* sender);
    void facebook(engine::Node* sender);
    void Twitter(engine::Node* sender);
    void Cancle_popup(engine::Node* sender);

    int bg_number = 0;  // last backdrop shown, 1 to 4; 0 before the first tap and after the fifth

    std::array<engine::Sprite*, kWornCount> layers{};
    engine::Sprite* camera_button = nullptr;
    engine::Sprite* bg_button = nullptr;
    engine::Layer* popup = nullptr;  // the capture popup; scale 0 while closed
    // The open popup's preview and phone frame (null once it has been closed).
    engine::Sprite* preview = nullptr;
    engine::Sprite* phone_frame = nullptr;
    engine::MenuItemImage* dimming = nullptr;  // the last capture's dimming item
    // The texture captures are drawn into and the preview shows, a hidden child made a moment
    // after the studio opens: making one takes a part of a frame that the capture's frame has no
    // room for. Each capture draws into it again (a save still reading the last one back reads the
    // rest first).
    engine::RenderTexture* capture_texture = nullptr;

    // The file the last capture is written to: not asked yet, being written, in the file, or not
    // written (a full disk); and the shares tapped while it is being written, in tap order.
    enum class Photo { None, Writing, Written, Failed };
    Photo photo = Photo::None;
    int captures = 0;  // captures asked; each save's result names its own
    std::vector<void (*)()> shares_waiting;
    engine::Label* not_saved_line = nullptr;  // on the popup while its photo could not be written
    static constexpr const char* kNotSavedText = "The photo could not be saved.";

  protected:
    bool build() override;
    bool onTouchBegan(engine::Vec2 p) override;
    void onKeyReleased(engine::KeyCode key) override;

  private:
    void make_capture_texture();
    void remove_preview();
    // A share button: the host hears it once the photo is in the file (at once when it is).
    void share(void (*send)());
    void photo_saved(int capture, bool ok);
    engine::Menu* popup_menu(const char* picture, engine::MenuItemImage::Callback callback, float x, float y,
                             float factor, int z);
};
