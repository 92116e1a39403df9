#include "menus/LanguageSelection.h"

#include "app/game_state.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/scene_registry.h"
#include "engine/sprite.h"
#include "menus/HelloWorld.h"
#include "menus/menu_common.h"

namespace {

// Menu positions of the language buttons, by tag: three to a row, the last row of two.
constexpr engine::Vec2 kLanguageGrid[LanguageSelection::kLanguageCount] = {
    {180, 740}, {380, 740}, {580, 740},  //
    {180, 570}, {380, 570}, {580, 570},  //
    {180, 400}, {380, 400}, {580, 400},  //
    {180, 235}, {380, 235},
};

// Where the closed popup goes: still attached to the main menu, but nothing of it can be seen or
// touched any more.
constexpr engine::Vec2 kClosedPosition{564654592.0f, 56456456.0f};

}  // namespace

LanguageSelection* LanguageSelection::create() { return engine::create_node<LanguageSelection>(); }

bool LanguageSelection::init() {
    using namespace engine;
    if (!Layer::init()) return false;
    set_anchor_point(Vec2(0.5f, 1.0f));
    Director::get().set_touch_dispatch(true);
    visibleSize = Director::get().window_size();
    // Portrait window (always so under the 768 x 1024 design resolution).
    scaleX = visibleSize.width / 768.0f;
    scaleY = visibleSize.height / 1024.0f;
    const float avg = (scaleX + scaleY) / 2;
    auto callback = [this](Node* sender) { Button_TouchMethod(sender); };

    // The dark background covers the whole screen: every tap that is not on a button lands on it
    // and does nothing, so nothing beneath the popup is reached.
    background_item = MenuItemImage::create("black_bg.png", "black_bg.png", callback);
    background_item->set_tag(kBackgroundTag);
    background_item->set_scale(scaleX, scaleY);
    background_menu = Menu::create({background_item});
    background_menu->set_position(design_point(384, 512));
    add_child(background_menu, 0);

    // The popup picture slides in from the left onto the centre of the background.
    const Size bg = background_item->content_size();
    const Vec2 centre(bg.width / 2, bg.height / 2);
    popup = Sprite::create("popup.png");
    popup->set_position(centre - Vec2(500, 0));
    background_item->add_child(popup);
    popup->run_action(MoveTo::create(1.0f, centre));

    close_item = MenuItemImage::create("PopUp_Close.png", "PopUp_Close.png", callback);
    close_item->set_tag(kCloseTag);
    close_item->set_scale(avg);
    close_item->set_anchor_point(Vec2(0.5f, 1.0f));
    close_item->run_action(RepeatForever::create(
        Sequence::create({ScaleTo::create(1.0f, 0.9f * avg), ScaleTo::create(1.0f, 0.8f * avg)})));
    close_menu = Menu::create({close_item});
    close_menu->set_position(design_point(-670, 860));
    close_menu->set_visible(false);
    add_child(close_menu, 100);
    close_menu->run_action(Sequence::create(
        {MoveTo::create(1.0f, design_point(670, 860)), DelayTime::create(1.0f), Show::create()}));

    for (int k = 0; k < kLanguageCount; ++k) {
        const std::string picture = "Language_" + std::to_string(k + 1) + ".png";
        MenuItemImage* item = MenuItemImage::create(picture, picture, callback);
        item->set_tag(k);
        item->set_scale(0.7f * avg);
        item->run_action(RepeatForever::create(
            Sequence::create({ScaleTo::create(1.0f, 0.7f * avg), ScaleTo::create(1.0f, 0.6f * avg)})));
        Menu* menu = Menu::create({item});
        menu->set_position(design_point(kLanguageGrid[k].x, kLanguageGrid[k].y));
        menu->set_visible(false);
        add_child(menu, 0);
        menu->run_action(Sequence::create({DelayTime::create(1.0f), Show::create()}));
        language_item[k] = item;
        language_menu[k] = menu;
    }
    return true;
}

void LanguageSelection::Button_TouchMethod(engine::Node* sender) {
    if (!sender) return;
    const int tag = sender->tag();
    if (tag == kCloseTag) {
        menus::play_sound("click.mp3");
        set_position(kClosedPosition);
    } else if (tag >= 0 && tag < kLanguageCount) {
        set_language->set_int(kStoreKeyLanguage, tag + 1);
        set_language->flush();
        // A fresh main menu, with its zoom-in.
        engine::Director::get().replace_scene(HelloWorld::createScene());
    }
    // The background (tag 1000) and anything else: nothing.
}

// Started by name, the popup appears as the game would show it: over a main menu.
ENGINE_REGISTER_SCENE(LanguageSelection, [] {
    engine::Scene* scene = HelloWorld::createScene();
    if (scene && !scene->children().empty())
        if (LanguageSelection* popup = LanguageSelection::create())
            scene->children().front()->add_child(popup, 5000);
    return scene;
});
