#pragma once
// The makeup table: the girl's face close up with eight worn layers (lens, hair, eye lash, eye
// shadow, lips, blusher, earrings, necklace). A tool bar at the bottom shows one picture per
// category over three tool pages; a tap on a tool slides in the item panel with that category's ten
// thumbnails, five at a time; a tap on a thumbnail puts the item on. No order, no end: every 20th
// choice (counted with the girl dress-up) opens the completion overlay.
#include <array>

#include "activities/common/completion_overlay.h"
#include "activities/common/corner_buttons.h"
#include "activities/common/item_choice.h"
#include "app/scene_base.h"
#include "engine/particles.h"
#include "engine/sprite.h"

class Makeup_screen_playarea : public app::SceneClass<Makeup_screen_playarea> {
  public:
    static constexpr const char* kClassName = "Makeup_screen_playarea";

    // Categories in the order the scene tests them.
    enum Category { Lens, Hair, EyeLash, EyeShadow, Lips, Blusher, Earring, Necklace, kCategoryCount };

    void finel_particle(float dt);
    void ComleteView(float dt);

    // ---- character ----
    engine::Sprite* background = nullptr;
    engine::Sprite* eye_white = nullptr;
    engine::Sprite* character = nullptr;
    std::array<engine::Sprite*, kCategoryCount> worn{};  // by Category

    // ---- tool bar ----
    engine::Sprite* bottom_panel_low = nullptr;
    engine::Sprite* bottom_panel_up = nullptr;
    engine::Sprite* tool_next = nullptr;
    engine::Sprite* tool_back = nullptr;
    std::array<engine::Sprite*, kCategoryCount> tools{};  // by Category
    int tool_page = 1;                                    // 1..3

    // ---- item panel (side panel, item-page buttons, the 80 thumbnails, open markers, item page) ----
    activities::ItemPanel items;

    engine::ParticleSystem* particle = nullptr;  // newest celebration
    activities::CornerButtons corner;
    activities::CompletionOverlay overlay;

  protected:
    bool build() override;
    bool onTouchBegan(engine::Vec2 p) override;
    void onKeyReleased(engine::KeyCode key) override;

  private:
    void tool_page_taps(engine::Vec2 p);
    void open_category(int c);
    void choose(int c, int i);
};
