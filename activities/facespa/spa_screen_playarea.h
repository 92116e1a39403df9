#pragma once
// The face spa: a girl with a towel on her head, and eleven tools used in a fixed order, each
// dragged from a sliding tool strip at the bottom onto her face: face mask, rinse, dark circles,
// eyebrow hairs, pimples, red spots, cream mask, rinse, two cucumbers and the steamer. After the
// steam the completion overlay shows.
//
// While a tool is dragged an invisible marker follows it at a fixed offset; the marker's box, not
// the tool's, is what touches the targets. Progress is counted per move.
#include <array>

#include "activities/common/StepScene.h"
#include "activities/common/completion_overlay.h"
#include "activities/common/corner_buttons.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/sprite.h"

class spa_screen_playarea : public app::SceneClass<spa_screen_playarea, activities::StepScene> {
  public:
    static constexpr const char* kClassName = "spa_screen_playarea";
    // The strip slides one screen of this many design units after steps 2, 4, 6 and 10.
    static constexpr float kStripScreen = 768.0f;
    // What `picked_tool` holds when no tool is held.
    static constexpr int kNoTool = 500;

    // Builds the tool strip and its panel pictures (called once by set-up).
    void TOOL_PANEL(float dt);

    // Touch handlers (the began one is the override below).
    void touch_moved(engine::Vec2 p);
    void touch_ended(engine::Vec2 p);

    // The star burst and its sound at the end of most steps.
    void complition_particle();
    // Timers.
    void settouchenable_true(float dt);
    void water_drop_finish(float dt);
    void cucumber_method(float dt);
    void cucumber_method2(float dt);
    void tool_7_complitions(float dt);
    void ComleteView(float dt);

    // ---- play state ----
    int current_tool = 1;   // step whose tool can be picked up, 1 to 11; 12 when all are done
    int picked_tool = 0;    // step of the tool held; 0 or kNoTool for none
    int sound_started = 1;  // 1: the step's looped sound has not started in this drag; 2: it has
    bool steam_started = false;
    float touch_delay = 1.0f;  // touch-blocking window after a finished step

    // ---- character and targets ----
    engine::Sprite* background = nullptr;
    engine::Sprite* eye_white = nullptr;
    engine::Sprite* eye_ball = nullptr;
    engine::Sprite* character = nullptr;
    engine::Sprite* towel = nullptr;
    engine::Sprite* lips = nullptr;
    engine::Sprite* bottom_panel_low = nullptr;
    engine::Sprite* bottom_panel_up = nullptr;
    engine::Sprite* dirty_mask = nullptr;
    std::array<engine::Sprite*, 6> hairs{};      // L1, L2, L3, R1, R2, R3
    std::array<engine::Sprite*, 6> red_spots{};  // S1..S6
    std::array<engine::Sprite*, 6> pimples{};    // Q1..Q6
    engine::Sprite* left_dark = nullptr;
    engine::Sprite* right_dark = nullptr;
    engine::Sprite* face_mask = nullptr;
    std::array<engine::Sprite*, 5> drops{};  // W1..W5
    engine::Sprite* cream_mask = nullptr;

    // ---- dragged tools, their markers and particles ----
    engine::Sprite* applier = nullptr;
    engine::Sprite* applier_marker = nullptr;
    engine::Sprite* shower = nullptr;
    engine::Sprite* shower_marker = nullptr;
    engine::ParticleSystem* shower_particle = nullptr;
    engine::Sprite* dark_remover = nullptr;
    engine::Sprite* dark_marker = nullptr;
    engine::Sprite* pimple_remover = nullptr;
    engine::Sprite* pimple_marker = nullptr;
    engine::Sprite* tweezers = nullptr;
    engine::Sprite* tweezers_marker = nullptr;
    engine::Sprite* dot_remover = nullptr;
    engine::Sprite* dot_marker = nullptr;
    engine::Sprite* cream_applier = nullptr;
    engine::Sprite* cream_marker = nullptr;
    engine::Sprite* shower2 = nullptr;
    engine::Sprite* shower2_marker = nullptr;
    engine::ParticleSystem* shower2_particle = nullptr;
    engine::Sprite* steamer = nullptr;
    engine::ParticleSystem* steam_particle = nullptr;
    engine::Sprite* left_eye_cucumber = nullptr;  // lands on the eye, hidden until then
    engine::Sprite* right_eye_cucumber = nullptr;
    engine::Sprite* left_cucumber = nullptr;  // dragged
    engine::Sprite* right_cucumber = nullptr;

    // ---- tool strip ----
    engine::ColorLayer* tool_strip = nullptr;
    engine::Sprite* panel_applier = nullptr;
    engine::Sprite* panel_shower = nullptr;
    engine::Sprite* panel_dark_remover = nullptr;
    engine::Sprite* panel_tweezers = nullptr;
    engine::Sprite* panel_pimple_remover = nullptr;
    engine::Sprite* panel_dot_plate = nullptr;
    engine::Sprite* panel_dot_remover = nullptr;
    engine::Sprite* panel_cream = nullptr;
    engine::Sprite* panel_shower2 = nullptr;
    engine::Sprite* panel_cucumber_plate = nullptr;
    engine::Sprite* panel_left_cucumber = nullptr;
    engine::Sprite* panel_right_cucumber = nullptr;
    engine::Sprite* panel_steamer = nullptr;

    engine::ParticleSystem* star_particle = nullptr;     // newest complition_particle
    engine::ParticleSystem* eyebrow_particle = nullptr;  // newest hair pluck

    activities::CornerButtons corner;
    activities::CompletionOverlay overlay;

  protected:
    bool build() override;
    bool onTouchBegan(engine::Vec2 p) override;
    void onTouchMoved(engine::Vec2 p) override { touch_moved(p); }
    void onTouchEnded(engine::Vec2 p) override { touch_ended(p); }
    // A lift that falls inside a touch-blocking window comes back as a cancel once touches are on
    // again. By then its step is over and the tool put away, and the next step's release would
    // only cut the praise line short; a cancel of a tool still in hand puts it back as a lift does.
    void onTouchCancelled(engine::Vec2 p) override {
        if (picked_tool == current_tool) touch_ended(p);
    }
    void onKeyReleased(engine::KeyCode key) override;

    // ---- the steps (their table is in the .cpp: move, goal, end) ----
    const activities::Step* step(int k) const override;
    int step_in_hand() const override;
    int step_in_play() const override;
    // The panel picture of the step in play, while it rests on the strip.
    engine::Node* hint_tool() const override;
    int step_to_hint() const override;
    void end_step(int k, const activities::Step& row) override;

  private:
    void rub_on_face_mask(engine::Vec2 q);
    bool face_mask_on() const;
    void end_face_mask();
    void rinse_face_mask(engine::Vec2 q);
    bool face_mask_off() const;
    void end_rinse();
    void lighten_dark_circles(engine::Vec2 q);
    bool dark_circles_gone() const;
    void end_dark_circles();
    void pluck_hairs(engine::Vec2 q);
    bool hairs_gone() const;
    void end_hairs();
    void pop_pimples(engine::Vec2 q);
    bool pimples_gone() const;
    void end_pimples();
    void dab_red_spots(engine::Vec2 q);
    bool red_spots_gone() const;
    void end_red_spots();
    void rub_on_cream(engine::Vec2 q);
    bool cream_on() const;
    void end_cream();
    void rinse_cream(engine::Vec2 q);
    bool cream_off() const;
    void end_rinse_cream();
    void carry_left_cucumber(engine::Vec2 q);
    bool left_cucumber_lands() const;
    void land_left_cucumber();
    void carry_right_cucumber(engine::Vec2 q);
    bool right_cucumber_lands() const;
    void land_right_cucumber();
    void steam(engine::Vec2 q);

    // The touch area on the strip of the step in play.
    engine::Sprite* touch_area(int step) const;
    void pick(int step);
    void block();
    void slide_strip();

    // Shared pieces of the steps; each step keeps its own numbers and calls them in its own order.
    enum class Slide { No, Yes };
    enum class Stars { No, Yes };
    // The tool in hand is let go and `step` becomes the one to pick.
    void go_to_tool(int step);
    // Stops every effect, plays the praise line, then the star burst if asked.
    void praise(const char* line, Stars stars);
    // The usual end of a step: go to `next`, slide the strip or not, "ohwow" with or without the
    // star burst, then the touch-blocking window.
    void finish_step(int next, Slide slide, Stars stars);
    // The step's looped sound, started at the first contact of a drag only.
    void start_loop_once(const char* file);
    // One rub of a cream mask: a little more opaque, full (and the loop stopped) near the top.
    static void rub_in(engine::Sprite* mask);
    // Starts shrinking the first target under the marker; only that one in a move.
    void shrink_first_met(const engine::Sprite* marker, const std::array<engine::Sprite*, 6>& targets);
    static bool all_shrunk(const std::array<engine::Sprite*, 6>& targets);
    // Resting places of the tools, their markers and panel pictures, shared by lift and step end.
    void put_away_applier();
    void put_away_tweezers();
    void put_away_pimple_remover();
    void put_away_dot_remover();
    void put_away_steamer();
    void park_shower(engine::Sprite* tool, engine::Node* particle, engine::Sprite* marker);
    void place(engine::Node* n, float x, float y) const { n->set_position(design_point(x, y)); }
    static void follow(engine::Node* n, engine::Vec2 at, float dx, float dy) {
        n->set_position(at.x + dx, at.y + dy);
    }
};
