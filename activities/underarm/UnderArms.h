#pragma once
// The underarm care: a girl with both arms raised, cared for in eight steps, each with its own
// tool from a scrolling tool panel that unlocks one button after another: spray away the two
// smell clouds, trim the two tufts, soap, rinse, dry with the towel (which wipes the dirt away),
// pick the five pimples, paint turmeric paste over both underarms and wipe it off again. The
// completion overlay follows the last step.
//
// An invisible probe follows the finger at a per-tool offset and scale; its box, not the tool
// picture, is what touches the targets. The paste is painted through a render texture: button 7
// snapshots the clean girl into it over the paste, and each move erases the snapshot along the
// finger's path (underarm_paint.h).
#include <array>

#include "activities/common/ComleteView.h"
#include "activities/underarm/underarm_paint.h"
#include "app/scene_base.h"
#include "engine/button.h"
#include "engine/layer.h"
#include "engine/list_view.h"
#include "engine/particles.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"

class UnderArms : public app::SceneClass<UnderArms> {
  public:
    static constexpr const char* kClassName = "UnderArms";
    static constexpr int kTools = 8;
    static constexpr int kBubbles = 14;
    static constexpr int kPimples = 5;
    // `selected_tool` once a step has completed and before the next button is pressed.
    static constexpr int kStepDone = 100;

    // Builds the character layer and everything on it but the tools and the probe.
    void Create_Character();
    // Builds the tool panel, the eight tool pictures and the probe.
    void Create_MainToolPanel();
    // Button touch callback: acts when the finger lifts inside the button.
    void Main_Button_clicked(engine::Node* sender, engine::TouchEventType type);
    // Disables all eight buttons (opacity 150).
    void MainTool_Button_Desable();
    // Snapshots the clean girl into the render texture and shows the paste beneath it.
    void setMask();

    // Touch handlers (the began one is the override below).
    void touch_moved(engine::Vec2 p);
    void touch_ended(engine::Vec2 p);

    // Timers.
    void Particle(float dt);
    void ComleteView(float dt);

    // ---- play state ----
    int selected_tool = 0;
    int sprayed_count = 0;
    int trimmed_count = 0;
    int touched_count = 0;  // lathered, then rinsed back down, then drops dried
    int picked_count = 0;
    int painted_count = 0;
    engine::Vec2 particle_point;
    engine::Vec2 previous_point;  // where the touch in play last was (start of its next stroke)

    // ---- character ----
    engine::ColorLayer* character_layer = nullptr;
    engine::Sprite* body = nullptr;
    engine::Sprite* dirt = nullptr;
    engine::Sprite* paste = nullptr;  // the turmeric paste on her, hidden until step 7
    engine::Sprite* left_tuft = nullptr;
    engine::Sprite* right_tuft = nullptr;
    engine::Sprite* left_smell = nullptr;
    engine::Sprite* right_smell = nullptr;
    std::array<engine::Sprite*, kPimples> pimples{};
    std::array<engine::Sprite*, kBubbles> bubbles{};
    std::array<engine::Sprite*, kBubbles> drops{};
    std::array<engine::Sprite*, underarm::kPaintPointCount> paint_points{};
    engine::Sprite* probe = nullptr;

    // ---- tools, indexed by button tag (index 0 unused; 5 and 8 share the towel) ----
    std::array<engine::Sprite*, kTools + 1> tools{};
    engine::ParticleSystem* shower_particle = nullptr;

    // ---- paste painting ----
    engine::RenderTexture* render_texture = nullptr;
    engine::Sprite* brush = nullptr;
    int last_stamps = 0;  // stamps of the latest move in step 7

    // ---- tool panel ----
    engine::Sprite* panel_background = nullptr;
    engine::ListView* tool_list = nullptr;
    std::array<engine::Button*, kTools + 1> buttons{};

    engine::ParticleSystem* particle = nullptr;  // newest celebration
    activities::CornerButtons corner;
    activities::CompletionOverlay overlay;

    void on_exit() override;

  protected:
    bool build() override;
    bool onTouchBegan(engine::Vec2 p) override;
    void onTouchMoved(engine::Vec2 p) override { touch_moved(p); }
    void onTouchEnded(engine::Vec2 p) override { touch_ended(p); }
    void onKeyReleased(engine::KeyCode key) override;

  private:
    void press(int tag);
    void spray(engine::Vec2 p);
    void trim(engine::Vec2 p);
    void soap(engine::Vec2 p);
    void rinse(engine::Vec2 p);
    void dry(engine::Vec2 p);
    void pick(engine::Vec2 p);
    void paint(engine::Vec2 p);
    void wipe(engine::Vec2 p);
    // The end of step `step`: the step's row of the completion table decides the rest.
    void complete_step(int step);

    // Looped tool sound: one loop from the first hit of a drag until the lift or the step's end.
    void start_loop(const char* file);
    void stop_loop();

    bool hits(const engine::Node* target) const;
    void probe_to(float x, float y) { probe->set_position(x, y); }
};
