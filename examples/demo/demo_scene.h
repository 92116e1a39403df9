#pragma once
// The engine's first example: a background, two moving pictures, a menu button and the back key,
// with no game around them. Registered as "Demo".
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

// The example's launch: frame interval, design resolution, the first scene.
bool demo_launch();
