#pragma once
// The main menu: the title, the blinking character and the pulsing Play button that opens the
// activity selection, with the main-menu settings panel. A video-ad button and a language button
// are built too, but stand far outside the screen where nobody can reach them.
#include "app/scene_base.h"

class Baby_setting_panel;

class HelloWorld : public app::SceneClass<HelloWorld> {
  public:
    static constexpr const char* kClassName = "HelloWorld";

    engine::Sprite* background = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* character = nullptr;
    engine::Sprite* play_button = nullptr;
    engine::Sprite* video_button = nullptr;
    engine::Sprite* language_button = nullptr;
    Baby_setting_panel* setting_panel = nullptr;

  protected:
    bool build() override;
    bool onTouchBegan(engine::Vec2 p) override;
    void onKeyReleased(engine::KeyCode key) override;
    // The back key starts working a second after the menu appears.
    bool late_keypad() const override { return true; }
};
