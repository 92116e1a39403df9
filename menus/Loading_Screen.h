#pragma once
// The first scene: drifting clouds and a growing loading picture for ten seconds, then the main
// menu. It loads nothing itself; the pause is a fixed splash time.
#include "app/scene_base.h"

class Loading_Screen : public app::SceneClass<Loading_Screen> {
  public:
    static constexpr const char* kClassName = "Loading_Screen";

    // One-shot, 10 s after set-up: the main menu takes over.
    void Replace_scene(float dt);

    engine::Sprite* background = nullptr;
    engine::Sprite* cloud[3] = {};
    engine::Sprite* loading = nullptr;

  protected:
    bool build() override;
    void onKeyReleased(engine::KeyCode key) override;
};
