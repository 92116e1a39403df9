#include "app/scene_base.h"

#include "app/game_state.h"
#include "app/scene_registry.h"
#include "bridge/AdmobHelper.h"
#include "engine/actions.h"

namespace app {

bool GameLayer::init() {
    // 1. The base layer.
    if (!engine::Layer::init()) return false;
    // 2. Anchor at the middle of the top edge: the host's vertical squeeze keeps the top in place.
    set_anchor_point(engine::Vec2(0.5f, 1.0f));
    // 3. A scene never starts with input off, whatever the scene before it was doing.
    engine::Director::get().set_touch_dispatch(true);
    // 4. Window size and scale pair.
    visibleSize = engine::Director::get().window_size();
    scaleX = visibleSize.width / 768.0f;
    scaleY = visibleSize.height / 1024.0f;
    // 5. The scene's own content.
    if (!build()) return false;
    // 6 and 7. One touch at a time (always claimed so moved and ended follow, never swallowed),
    // and the back key, which reaches the scene at once or a second later.
    attach_listeners();
    if (late_keypad())
        schedule_once([this](float dt) { set_keypad_enable(dt); }, 1.0f, "set_keypad_enable");
    else
        set_keypad_enable(0);
    // 8. View-scale polling starts on the next frame.
    schedule_once([this](float dt) { delay_5_second(dt); }, 0.0f, "delay_5_second");
    return true;
}

void GameLayer::on_enter() {
    engine::Layer::on_enter();
    // A fade keeps input off until it is over and then switches it on itself.
    engine::Director& d = engine::Director::get();
    if (parent() && parent() == d.running_scene() && !d.in_transition()) d.set_touch_dispatch(true);
}

engine::Sprite* GameLayer::add_sprite(std::string_view file, float x, float y, float f, int z,
                                      engine::Node* parent) {
    engine::Sprite* s = engine::Sprite::create(file);
    s->set_position(design_point(x, y));
    s->set_scale(scaleX * f, scaleY * f);
    (parent ? parent : this)->add_child(s, z);
    return s;
}

void GameLayer::keep_loaded(std::string_view slot, const std::vector<std::string>& pictures) {
    std::vector<engine::TexturePtr> kept;
    for (const std::string& name : pictures)
        if (engine::TexturePtr t = engine::TextureCache::get().load(name)) kept.push_back(std::move(t));
    // The new ones are loaded before the old ones go, so a picture in both stays loaded.
    auto it = kept_.find(slot);
    if (it == kept_.end())
        kept_.emplace(std::string(slot), std::move(kept));
    else
        it->second = std::move(kept);
}

void GameLayer::attach_listeners() {
    engine::TouchListener touch;
    touch.began = [this](const engine::Touch& t) {
        onTouchBegan(t.location);
        return true;
    };
    touch.moved = [this](const engine::Touch& t) { onTouchMoved(t.location); };
    touch.ended = [this](const engine::Touch& t) { onTouchEnded(t.location); };
    touch.cancelled = [this](const engine::Touch& t) { onTouchCancelled(t.location); };
    touch.swallow = false;
    engine::Input::get().set_touch_listener(this, std::move(touch));

    engine::KeyListener keys;
    keys.released = [this](engine::KeyCode key) {
        if (keypad_enabled_) onKeyReleased(key);
    };
    engine::Input::get().set_key_listener(this, std::move(keys));
}

void GameLayer::delay_5_second(float) {
    schedule([this](float dt) { getscale_method(dt); }, 0.0f, "getscale_method");
}

void GameLayer::getscale_method(float) {
    // 1.0 is "not reported yet"; a value out of range (set other than by the bridge) counts as none.
    if (scale_view == 1.0f || !AdmobHelper::usable_view_scale(scale_view)) {
        AdmobHelper::getScale_View();
        return;
    }
    unschedule("getscale_method");
    schedule([this](float dt) { view_scale(dt); }, 0.0f, "view_scale");
}

void GameLayer::view_scale(float) {
    // Another scale (the main menu's zoom-in) is still running: try again next frame.
    if (scale_y() != 1.0f) return;
    run_action(
        engine::ScaleTo::create(0.0f, visibleSize.width / 768.0f, visibleSize.height / 1024.0f * scale_view));
    unschedule("view_scale");
}

void GameLayer::set_touch_enable(float) { engine::Director::get().set_touch_dispatch(true); }

void GameLayer::set_keypad_enable(float) { keypad_enabled_ = true; }

void GameLayer::block_touches(float seconds) {
    engine::Director::get().set_touch_dispatch(false);
    schedule_once([this](float dt) { set_touch_enable(dt); }, seconds, "set_touch_enable");
}

void GameLayer::ask_host_to_leave(bool fade) {
    // A confirmation counts only for a dialog that is open: one the host sent while none was
    // (a stray call, or the answer to a dialog of a scene that has gone) must not answer this one.
    // A dialog asked again while this scene already waits keeps what has come for it.
    if (!is_scheduled("keyBackClicked1") && !is_scheduled("keyBackClicked")) Is_keyBackClicked = false;
    AdmobHelper::keybackNativeAdDialog();
    if (fade)
        schedule([this](float dt) { keyBackClicked1(dt); }, 0.0f, "keyBackClicked1");
    else
        schedule([this](float dt) { keyBackClicked(dt); }, 0.0f, "keyBackClicked");
}

void GameLayer::keyBackClicked1(float) { leave_when_host_confirmed("keyBackClicked1", 0.3f); }

void GameLayer::keyBackClicked(float) { leave_when_host_confirmed("keyBackClicked", 0.0f); }

void GameLayer::leave_when_host_confirmed(const char* timer, float fade) {
    if (!Is_keyBackClicked) return;
    Is_keyBackClicked = false;
    unschedule(timer);
    go_to(find_scene("level_screen"), fade);
}

void GameLayer::go_to(engine::Scene* scene, float fade) {
    if (!scene) return;
    if (fade > 0)
        engine::Director::get().replace_scene_fade(scene, fade);
    else
        engine::Director::get().replace_scene(scene);
}

}  // namespace app
