#pragma once
// The boy dress-up: a cartoon boy and ten outfits on a side panel, five at a time, turned with the
// panel's next and previous buttons. A tap on a thumbnail dresses him. The odd outfits are free; the
// even ones wear a badge until a rewarded video from the host unlocks them for good (the unlock is
// kept in the key-value store, so it survives a restart).
//
// The scene polls the store every frame (lock_open), so a badge goes within a frame of the host's
// reward, and the outfit the video was watched for is put on then, unless the child has chosen
// another one meanwhile.
#include <array>

#include "activities/common/item_choice.h"
#include "app/scene_base.h"
#include "engine/particles.h"
#include "engine/sprite.h"

class boy_dressup_screen_playarea : public app::SceneClass<boy_dressup_screen_playarea> {
  public:
    static constexpr const char* kClassName = "boy_dressup_screen_playarea";
    static constexpr int kOutfits = 10;
    // Slots of the five thumbnails on show, top to bottom (design points).
    static constexpr float kSlotX = 688.50f;
    static constexpr activities::SlotColumn kSlotY{895.37f, 778.56f, 660.0f, 543.0f, 426.0f};
    // Where the page not on show waits, at its slot heights.
    static constexpr float kParkedX = 6880.50f;

    // Free outfits need no video; the even ones are locked until "boydress[n]" is stored true.
    static bool is_free(int outfit) { return outfit % 2 == 1; }
    static bool is_unlocked(int outfit);

    // ---- timers ----
    // Every frame: hides the badge of every outfit the store says is unlocked.
    void lock_open(float dt);
    // The celebration after an outfit change.
    void finel_particle(float dt);

    // ---- pictures ----
    engine::Sprite* background = nullptr;
    engine::Sprite* dress = nullptr;  // the whole boy in the outfit he wears
    engine::Sprite* side_panel = nullptr;
    engine::Sprite* next_button = nullptr;
    engine::Sprite* prev_button = nullptr;
    activities::Thumbnails thumbs{};                     // 1..10
    std::array<engine::Sprite*, kOutfits + 1> badges{};  // the even numbers only
    engine::ParticleSystem* particle = nullptr;          // newest celebration

    int item_index = 0;      // loop counter of the outfit hit test: the outfit tapped
    int awaited_outfit = 0;  // the locked outfit a video was asked for, until it is worn; 0: none

  protected:
    bool build() override;
    bool onTouchBegan(engine::Vec2 p) override;
    void onKeyReleased(engine::KeyCode key) override;
    bool late_keypad() const override { return true; }

  private:
    void show_page(int first, int parked_first);
    void choose(int outfit);
    // Dresses him in an outfit he may wear, with the thumbnail's pulse and the celebration.
    void put_on(int outfit);
    void place(engine::Node* n, float x, float y) const { n->set_position(design_point(x, y)); }
};
