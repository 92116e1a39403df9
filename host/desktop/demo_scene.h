#pragma once
// A small scene that exercises the engine before the game exists: a background, two moving
// pictures, a menu button and the back key. Registered as "Demo".
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/sprite.h"

class DemoLayer : public engine::Layer {
  public:
    ENGINE_CREATE_FUNC(DemoLayer)
    static engine::Scene* createScene() { return engine::create_scene<DemoLayer>(); }
    bool init() override;

  private:
    void button_clicked(engine::Node* sender);
    engine::Sprite* spinner_ = nullptr;
    engine::Sprite* slider_ = nullptr;
    engine::MenuItemImage* button_ = nullptr;
    int taps_ = 0;
};

// The launch used until the game's own launch takes its place.
bool demo_launch();
