#pragma once
// The skeleton every scene class of the game shares.
//
// A scene class derives from SceneClass<Self>, names itself and builds its content in build():
//
//     class HelloWorld : public app::SceneClass<HelloWorld> {
//     public:
//         static constexpr const char* kClassName = "HelloWorld";
//     protected:
//         bool build() override;                       // the scene's own content
//         bool onTouchBegan(engine::Vec2 p) override;  // hit tests; the touch is always claimed
//         void onKeyReleased(engine::KeyCode key) override;
//     };
//
//     engine::Scene* s = HelloWorld::createScene();  // an empty scene holding one HelloWorld
//
// init() runs the shared set-up: anchor at the middle of the top edge (so the host's vertical
// squeeze keeps the top edge in place), touch dispatch on, window size and scale pair, build(),
// the one-touch listener, the back key (at once, or 1.0 s later for scenes that ask for it), and
// the view-scale polling on the next frame.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/director.h"
#include "engine/input.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"

namespace app {

class GameLayer : public engine::Layer {
  public:
    bool init() override;

    // ---- what every scene keeps from set-up ----
    engine::Size visibleSize;      // window size read at set-up
    float scaleX = 1, scaleY = 1;  // scale pair: window size / design size, per axis

    // Average of the scale pair, given to buttons times a factor.
    float average_scale() const { return (scaleX + scaleY) / 2; }
    // Position of design point (x, y) in this window.
    engine::Vec2 design_point(float x, float y) const {
        return engine::Vec2(visibleSize.width / 768.0f * x, visibleSize.height / 1024.0f * y);
    }
    // A sprite at design point (x, y) with scale factor f times the scale pair, added at z.
    engine::Sprite* add_sprite(std::string_view file, float x, float y, float f = 1.0f, int z = 0,
                               engine::Node* parent = nullptr);
    // Loads these pictures now and keeps them loaded, under `slot`, until the scene goes or the
    // slot is given others: the pictures the scene shows later at a moment that must not wait for
    // a decode (a completion overlay, a step's last picture, a popup, the next backdrop). What
    // the scene before has decoded ahead (engine::prefetch_scene) is taken here too.
    void keep_loaded(std::string_view slot, const std::vector<std::string>& pictures);

    // ---- shared timers ----
    // One-shot: starts polling the host for its view scale.
    void delay_5_second(float dt);
    // Every frame: asks the host while it has not reported a scale; hands over to view_scale once
    // it has.
    void getscale_method(float dt);
    // Every frame: squeezes the layer once, as soon as nothing else is scaling it.
    void view_scale(float dt);
    // One-shot: switches touch dispatch back on.
    void set_touch_enable(float dt);
    // One-shot: the back key starts reaching the scene.
    void set_keypad_enable(float dt);

    // Switches touch dispatch off now and back on after `seconds` (through set_touch_enable, or
    // the named timer a scene gives).
    void block_touches(float seconds);

    // ---- the back key where the host decides (hair spa, underarm care, boy dress-up) ----
    // Shows the host's back-key dialog and starts waiting, every frame, for its confirmation
    // (KeybackCalled): through keyBackClicked1 with a 0.3 s fade, or keyBackClicked without.
    // If the player never confirms, the scene stays. Only a confirmation that comes once the
    // dialog is shown counts: one that came while no dialog was open is dropped here.
    void ask_host_to_leave(bool fade);
    // Every frame while waiting: once the host has confirmed, clears the flag and returns to the
    // activity selection (0.3 s fade / at once).
    void keyBackClicked1(float dt);
    void keyBackClicked(float dt);

    bool keypad_enabled() const { return keypad_enabled_; }

    // Input is on when the scene starts running, not only when it was built: the scene before
    // may switch it off after building this one (a step that ends in the frame of the back key)
    // and takes the timer that would have switched it on again when it goes.
    void on_enter() override;

  protected:
    GameLayer() = default;

    // Step 5 of set-up: the scene's content. False fails the set-up.
    virtual bool build() = 0;
    // Touch handlers; p is in scene coordinates (design units, origin bottom-left), not in this
    // layer's own space, so a tap counts where a node stands in the unscaled layout.
    virtual bool onTouchBegan(engine::Vec2 p) {
        (void)p;
        return true;
    }
    virtual void onTouchMoved(engine::Vec2 p) { (void)p; }
    virtual void onTouchEnded(engine::Vec2 p) { (void)p; }
    virtual void onTouchCancelled(engine::Vec2 p) { onTouchEnded(p); }
    // Only reaches the scene while the back key is enabled; most scenes act on KeyCode::Back only.
    virtual void onKeyReleased(engine::KeyCode key) { (void)key; }
    // Scenes whose back key starts working 1.0 s after creation (main menu, boy dress-up).
    virtual bool late_keypad() const { return false; }

    // Replaces the running scene at once, or through a fade of `fade` seconds.
    static void go_to(engine::Scene* scene, float fade = 0);

  private:
    void attach_listeners();
    void leave_when_host_confirmed(const char* timer, float fade);

    bool keypad_enabled_ = false;
    std::map<std::string, std::vector<engine::TexturePtr>, std::less<>> kept_;  // keep_loaded
};

// Adds the two factories to a scene class T (T::kClassName names it in the trace and the dump).
// Scenes that share more than the skeleton name their own base, derived from GameLayer.
template <class T, class Base = GameLayer>
class SceneClass : public Base {
  public:
    // The scene instance, or nullptr when its set-up fails.
    static T* create() {
        T* layer = new T();
        layer->set_class_name(T::kClassName);
        if (!layer->init()) {
            layer->release();
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    // An empty scene holding one instance (scene changes use this one).
    static engine::Scene* createScene() { return engine::Scene::create_with(create()); }
};

}  // namespace app
