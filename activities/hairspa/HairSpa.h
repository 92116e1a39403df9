#pragma once
// The hair spa: a girl with long hair, treated in six steps, each with the tool of one button of
// the scrolling shelf: lather with the hand, rinse with the shower, work a hair mask in with the
// hand, rinse it with the shower, blow-dry, and wrap the hair in a towel. Then the completion
// overlay shows.
//
// While a tool is dragged an invisible probe follows the finger (above it for the shower, left of
// it and enlarged for the dryer); the probe's box touches the 28 lather spots, their drops, the
// mask or the head. Progress is counted per move.
#include <array>

#include "activities/common/ToolScene.h"
#include "engine/particles.h"
#include "engine/sprite.h"

class HairSpa : public app::SceneClass<HairSpa, activities::ToolScene> {
  public:
    static constexpr const char* kClassName = "HairSpa";
    static constexpr int bubble_total = 28;
    // The dryer stops here (design x): further left it would leave the girl's head.
    static constexpr float kDryerLeftLimit = 250;
    // The shower rains and the dryer blows this far (window units) from the finger.
    static constexpr float kReach = 150;

    // The girl, her 28 lather spots with their drops, and the tool pictures.
    void Create_Character();
    void Create_MainToolPanel();

    // ---- progress ----
    int touched_count = 0;  // lathered bubbles (step 1), down again (step 2), rinsed spots (step 4)
    int dried_count = 0;    // dried drops (step 5)

    // ---- the girl ----
    engine::Sprite* body = nullptr;
    engine::Sprite* dust_mask = nullptr;  // the head and hair: the towel's target
    engine::Sprite* hair = nullptr;       // becomes the dried hair, then the towel
    engine::Sprite* wet_hair = nullptr;
    engine::Sprite* hair_mask = nullptr;
    std::array<engine::Sprite*, bubble_total> bubbles{};
    std::array<engine::Sprite*, bubble_total> drops{};

    // ---- tools ----
    engine::Sprite* hand = nullptr;  // lather
    engine::Sprite* shower = nullptr;
    engine::ParticleSystem* shower_particle = nullptr;
    engine::Sprite* mask_hand = nullptr;
    engine::Sprite* mask_shower = nullptr;
    engine::ParticleSystem* mask_shower_particle = nullptr;
    engine::Sprite* dryer = nullptr;
    engine::ParticleSystem* dryer_particle = nullptr;
    engine::Sprite* towel = nullptr;

    // The use picture of tool `tag` (1 to 6).
    engine::Sprite* tool_picture(int tag) const override;

  protected:
    bool build() override;
    const activities::Step* step(int k) const override;

    const activities::ToolPanelLayout& panel_layout() const override;
    activities::CompletionScene completion_scene() const override {
        return activities::CompletionScene::HairSpa;
    }

  private:
    // The steps: each one's move, goal and own part of its end.
    void lather(engine::Vec2 p);
    bool lathered() const;
    void rinse(engine::Vec2 p);
    bool rinsed() const;
    void hair_wet();
    void work_in_mask(engine::Vec2 p);
    bool mask_worked_in() const;
    void mask_on();
    void rinse_mask(engine::Vec2 p);
    bool mask_rinsed() const;
    void mask_off();
    void dry(engine::Vec2 p);
    bool dried() const;
    void hair_dried();
    void wrap(engine::Vec2 p);
    bool wrapped() const;
    void towel_on();
    // A shower of the given step moved to the finger, with the probe under its rose.
    void hold_shower(engine::Sprite* tool, engine::Vec2 p);
};
