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
#include <cstdint>

#include "activities/common/ToolScene.h"
#include "activities/underarm/underarm_paint.h"
#include "engine/particles.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"

class UnderArms : public app::SceneClass<UnderArms, activities::ToolScene> {
  public:
    static constexpr const char* kClassName = "UnderArms";
    static constexpr int kTools = 8;
    static constexpr int kBubbles = 14;
    static constexpr int kPimples = 5;

    // Builds the character layer and everything on it but the tools and the probe.
    void Create_Character();
    // Builds the tool panel, the eight tool pictures and the probe.
    void Create_MainToolPanel();
    // Snapshots the clean girl into the render texture and shows the paste beneath it.
    void setMask();

    // ---- play state ----
    int sprayed_count = 0;
    int trimmed_count = 0;
    int touched_count = 0;  // lathered, then rinsed back down, then drops dried
    int picked_count = 0;
    int painted_count = 0;
    bool drying_started = false;  // the towel's pass over the drops has begun
    bool paste_wiped = false;     // the towel has found the paste all but gone
    engine::Vec2 previous_point;  // where the touch in play last was (start of its next stroke)

    // ---- character ----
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

    // ---- tools, indexed by button tag (index 0 unused; 5 and 8 share the towel) ----
    std::array<engine::Sprite*, kTools + 1> tools{};
    engine::ParticleSystem* shower_particle = nullptr;

    // ---- paste painting ----
    engine::RenderTexture* render_texture = nullptr;
    engine::Sprite* brush = nullptr;
    int last_stamps = 0;       // stamps of the latest move in step 7
    uint64_t stamp_frame = 0;  // the frame the stamps below were drawn in
    int frame_stamps = 0;      // stamps drawn so far in that frame (underarm::kMaxStampsPerFrame)

  protected:
    bool build() override;
    bool onTouchBegan(engine::Vec2 p) override;
    void onTouchMoved(engine::Vec2 p) override;

    const activities::ToolPanelLayout& panel_layout() const override;
    activities::CompletionScene completion_scene() const override {
        return activities::CompletionScene::UnderArms;
    }
    engine::Sprite* tool_picture(int tag) const override;
    void on_tool_button(int tag) override;
    const activities::Step* step(int k) const override;

  private:
    // The steps: each one's move and goal (and the paste's own part of its end).
    void spray(engine::Vec2 p);
    bool sprayed() const;
    void trim(engine::Vec2 p);
    bool trimmed() const;
    void soap(engine::Vec2 p);
    bool soaped() const;
    void rinse(engine::Vec2 p);
    bool rinsed() const;
    void dry(engine::Vec2 p);
    bool dried() const;
    void pick(engine::Vec2 p);
    bool picked() const;
    void paint(engine::Vec2 p);
    bool painted() const;
    void paste_shows_whole();
    void wipe(engine::Vec2 p);
    bool wiped() const;
    bool probe_hits(const engine::Node* target) const { return hits(probe, target); }
};
