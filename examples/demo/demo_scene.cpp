/*
 * Builds a small scene with a turning picture, a sliding one, a menu button and a key listener,
 * and sets up the director to show it. Taps and key releases are written to the trace, which is
 * how a scripted run observes them. The raw pointers to the sprites and the button stay usable
 * because the nodes are in the scene's tree.
 */
#include "demo_scene.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/scene_registry.h"
#include "engine/trace.h"

using namespace engine;

ENGINE_REGISTER_SCENE(Demo, [] { return DemoLayer::createScene(); });

bool DemoLayer::init() {
    if (!Layer::init()) return false;
    set_class_name("Demo");
    Director::get().set_touch_dispatch(true);

    add_child(ColorLayer::create(Color4B(30, 30, 60, 255)), -1);

    spinner_ = Sprite::create("demo/demo_red.png");
    spinner_->set_position(200, 700);
    spinner_->run_action(RepeatForever::create(RotateBy::create(2.0f, 360)));
    add_child(spinner_, 1, 10);

    slider_ = Sprite::create("demo/demo_blue.png");
    slider_->set_position(200, 450);
    // Goes from x 200 to 568 in one second and back in the next, so each round ends where it
    // began.
    slider_->run_action(RepeatForever::create(
        Sequence::create({MoveBy::create(1.0f, Vec2(368, 0)), MoveBy::create(1.0f, Vec2(-368, 0))})));
    add_child(slider_, 1, 11);

    button_ = MenuItemImage::create("demo/demo_button.png", "demo/demo_button_pressed.png",
                                    [this](Node* sender) { button_clicked(sender); });
    // The tap's trace entry carries this tag, and the demo test expects 1.
    button_->set_tag(1);
    Menu* menu = Menu::create({button_});
    menu->set_position(384, 200);
    add_child(menu, 2);

    KeyListener keys;
    keys.released = [](KeyCode code) { trace("demo_key", {{"back", code == KeyCode::Back}}); };
    Input::get().set_key_listener(this, std::move(keys));
    return true;
}

void DemoLayer::button_clicked(Node* sender) {
    ++taps_;
    trace("demo_tap", {{"tag", sender->tag()}, {"count", taps_}});
    // Runs beside the endless rotation and ends at scale 1, so repeated taps do not make the
    // picture grow.
    spinner_->run_action(Sequence::create({ScaleTo::create(0.1f, 1.3f), ScaleTo::create(0.1f, 1.0f)}));
}

bool demo_launch() {
    Director& d = Director::get();
    d.set_display_stats(false);
    d.set_animation_interval(1.0 / 60);
    // Set before the scene is made, whose positions are in these units; the menu's x of 384 is the
    // middle.
    d.set_design_resolution(768, 1024);
    run_first_scene([] { return DemoLayer::createScene(); });
    return true;
}
