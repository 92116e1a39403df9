#pragma once
// The language popup: eleven language buttons and a close button over a dark background that
// takes every other tap. The main menu adds it on top of itself at z-order 5000.
#include "engine/layer.h"
#include "engine/menu.h"

class LanguageSelection : public engine::Layer {
  public:
    static constexpr const char* kClassName = "LanguageSelection";
    static LanguageSelection* create();
    LanguageSelection() { set_class_name(kClassName); }

    bool init() override;

    // Callback of every item; acts on the tapped item's tag.
    void Button_TouchMethod(engine::Node* sender);

    static constexpr int kCloseTag = 420;
    static constexpr int kBackgroundTag = 1000;
    static constexpr int kLanguageCount = 11;

    engine::Size visibleSize;
    float scaleX = 1, scaleY = 1;

    engine::MenuItemImage* background_item = nullptr;
    engine::Menu* background_menu = nullptr;
    engine::Sprite* popup = nullptr;
    engine::MenuItemImage* close_item = nullptr;
    engine::Menu* close_menu = nullptr;
    engine::MenuItemImage* language_item[kLanguageCount] = {};
    engine::Menu* language_menu[kLanguageCount] = {};

  private:
    engine::Vec2 design_point(float x, float y) const {
        return engine::Vec2(visibleSize.width / 768.0f * x, visibleSize.height / 1024.0f * y);
    }
};
