#pragma once
// The girl dress-up: the girl full length, wearing the makeup carried over from the makeup table
// on her smaller face, six categories (hair, dress, earrings, necklace, shoes, bracelet) behind a
// column of buttons that slide in from the left, and the item panel of the makeup table on the
// right. The celebration plays where the changed item is worn; every 20th choice (counted with the
// makeup table) opens the completion overlay.
#include <array>
#include <string>
#include <vector>

#include "activities/common/completion_overlay.h"
#include "activities/common/item_choice.h"
#include "app/scene_base.h"
#include "engine/particles.h"
#include "engine/sprite.h"

class Dressup_playarea : public app::SceneClass<Dressup_playarea> {
  public:
    static constexpr const char* kClassName = "Dressup_playarea";
    // The makeup pictures the scene shows as it is built, from the choices carried now.
    static std::vector<std::string> carried_pictures();

    // Categories in the order the scene tests them.
    enum Category { Hair, Dress, Earring, Necklace, Shoes, Bracelet, kCategoryCount };
    // The carried makeup on her face.
    enum Makeup { Lens, EyeShadow, EyeLash, Blusher, Lips, kMakeupCount };

    void finel_particle(float dt);
    void ComleteView(float dt);

    engine::Sprite* background = nullptr;
    engine::Sprite* eye_white = nullptr;
    engine::Sprite* character = nullptr;
    std::array<engine::Sprite*, kMakeupCount> makeup{};     // by Makeup
    std::array<engine::Sprite*, kCategoryCount> worn{};     // by Category
    std::array<engine::Sprite*, kCategoryCount> buttons{};  // by Category

    // Side panel, item-page buttons, the 60 thumbnails, open markers and item page.
    activities::ItemPanel items;

    // Where the next celebration goes: the changed layer's position, in whole window units.
    int particle_x = 0, particle_y = 0;
    engine::ParticleSystem* particle = nullptr;  // newest celebration
    activities::CompletionOverlay overlay;

  protected:
    bool build() override;
    bool onTouchBegan(engine::Vec2 p) override;
    void onKeyReleased(engine::KeyCode key) override;

  private:
    void open_category(int c);
    void choose(int c, int i);
};
