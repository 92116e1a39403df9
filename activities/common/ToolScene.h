#pragma once
// What the two tool scenes, the hair spa and the underarm care, share: a girl on a faint character
// layer, a shelf at the bottom with a scrolling row of tool buttons that unlock one after another,
// a tool that slides in when its button is pressed and then follows the finger over an invisible
// probe, one looped tool sound per drag, a celebration after every step, the completion overlay
// after the last, the two corner buttons and the back key that the host's dialog decides.
//
// A scene derives through the skeleton's factories and fills in what differs:
//
//     class HairSpa : public app::SceneClass<HairSpa, activities::ToolScene> {
//         const activities::ToolPanelLayout& panel_layout() const override;  // its buttons
//         activities::CompletionScene completion_scene() const override;     // its overlay row
//         engine::Sprite* tool_picture(int tag) const override;              // what button `tag` brings
//         const activities::Step* step(int k) const override;               // its step table
//     };
//
// build() calls the pieces in the scene's creation order: add_settings_panel, add_backdrop,
// add_character_layer (then the scene's pictures on it), add_tool_panel (then its tool pictures),
// start_with_first_button, add_corner_buttons. Step k is the tool of button k; each move puts the
// probe under the finger and plays the step's row (StepScene.h); once its goal is reached,
// complete_step ends it as the row's StepEnd says.
//
// Tags of the treated pictures are treatment flags: kWaiting until the current pass has treated
// them, then kTreated.
#include <array>

#include "activities/common/StepScene.h"
#include "activities/common/completion_overlay.h"
#include "activities/common/corner_buttons.h"
#include "engine/button.h"
#include "engine/layer.h"
#include "engine/list_view.h"
#include "engine/sprite.h"

class Setting_Playarea;

namespace activities {

inline constexpr int kWaiting = 1;
inline constexpr int kTreated = 2;

// The row of tool buttons of one scene.
struct ToolPanelLayout {
    const char* button_picture;  // printf format taking the button number, e.g. "HairSpa_button_%d.png"
    int buttons;                 // at most ToolScene::kMaxButtons
    float list_below_middle;     // the list's lower edge lies this far below the window's middle
    float item_margin;           // between neighbouring buttons
};

class ToolScene : public StepScene {
  public:
    // What `selected_tool` holds between the end of a step and the next button press.
    static constexpr int kStepDone = 100;
    static constexpr int kMaxButtons = 8;
    // Where a pressed button's tool comes to rest before the finger takes it (design point).
    static constexpr float kToolInX = 700, kToolInY = 854;

    // ---- play state ----
    int selected_tool = 0;  // tag of the last pressed button; kStepDone after a step; 0 at first
    int next_step = 1;      // the step whose button is enabled; 0 after the last
    struct IntPoint {
        int x = 0, y = 0;
    } particle_point;  // where the next celebration shows, in window units

    // ---- what the shared pieces build ----
    engine::ColorLayer* character_layer = nullptr;
    engine::Sprite* panel_background = nullptr;
    engine::ListView* tool_list = nullptr;
    std::array<engine::Button*, kMaxButtons + 1> buttons{};  // by tag; index 0 holds nothing
    engine::Sprite* probe = nullptr;                         // invisible; its box is every tool's hit area
    CornerButtons corner;
    engine::Node* tool_grip = nullptr;  // the listener of grips()
    CompletionOverlay overlay;

    // ---- callbacks ----
    // Touch callback of every tool button; acts when the finger lifts inside the button.
    void Main_Button_clicked(engine::Node* sender, engine::TouchEventType type);
    // Every button off, at opacity 150.
    void MainTool_Button_Desable();
    // Button `tag` takes presses again, at full opacity.
    void enable_button(int tag);
    void MoreGame_clicked(engine::Node* sender);
    void RateUs_clicked(engine::Node* sender);
    // One-shot: a random particle at particle_point and a random voice line.
    void Particle(float dt);
    // One-shot: the completion overlay.
    void ComleteView(float dt);

    int button_count() const { return panel_layout().buttons; }

  protected:
    ToolScene() = default;

    // ---- what each scene says ----
    virtual const ToolPanelLayout& panel_layout() const = 0;
    virtual CompletionScene completion_scene() const = 0;
    // The use picture button `tag` brings in (and step `tag` puts away).
    virtual engine::Sprite* tool_picture(int tag) const = 0;
    // What a press of button `tag` does after the click and the pulse: by default its tool slides in.
    virtual void on_tool_button(int tag) { bring_tool(tool_picture(tag)); }

    // ---- creation pieces ----
    // The activity's settings panel into its global, layout number 3, at (0, 0), z 1000.
    void add_settings_panel(class ::Setting_Playarea*& global);
    // The full-screen background at z 0 and the drifting saffron over it.
    void add_backdrop(const char* picture);
    // The faint layer that holds the girl, her treated pictures, the tools and the probe, at z 1.
    engine::ColorLayer* add_character_layer();
    // A picture on the character layer with the scale pair.
    engine::Sprite* add_on_character(const char* picture, float x, float y, int z, float factor = 1.0f);
    // A target waiting for its pass: opacity 0, tag kWaiting.
    engine::Sprite* add_waiting(const char* picture, float x, float y, int z, float factor = 1.0f);
    // A lather bubble: a waiting target that pulses for ever.
    engine::Sprite* add_bubble(float x, float y, int z);
    // The shelf and the list of buttons; only the first is enabled once start_with_first_button ran.
    // With it comes the tool grip (grips()).
    void add_tool_panel();
    // A tool's use picture parked off screen at (x, y) with its anchor, on the character layer.
    engine::Sprite* add_tool(const char* picture, float x, float y, engine::Vec2 anchor, int z);
    // The invisible probe whose box is every tool's hit area (into `probe`).
    engine::Sprite* add_probe(float x, float y);
    void start_with_first_button();
    void add_corner_buttons(engine::Vec2 more_at, engine::Vec2 rate_at);

    // ---- play pieces ----
    // The tool slides to its resting point; the finger takes it from there.
    void bring_tool(engine::Sprite* tool);
    // The common end of step k: loop stopped, tool away, celebration, next button (or, after the
    // last step, the overlay).
    void complete_step(int k, const StepEnd& end = {});
    // The step of the button pressed last, until it completes.
    int step_in_hand() const override;
    // The tool in hand, or else the button to press next.
    engine::Node* hint_tool() const override;
    int step_to_hint() const override;
    // Scrolls the shelf, if need be, until button `tag` shows whole.
    void bring_button_into_view(int tag);
    // complete_step, then the row's own part.
    void end_step(int k, const Step& row) override;
    // Bounding boxes meet (both are children of the character layer). Visibility and opacity do
    // not count: invisible targets are hit like visible ones.
    static bool hits(const engine::Node* a, const engine::Node* b);
    // Fades to `opacity`, replacing a fade still running on the node: a drop dried while it still
    // fades in would otherwise come back when the longer fade-in ends, and stay, already counted.
    static void fade_to(engine::Node* node, float seconds, uint8_t opacity);

    // ---- input ----
    // Whether a touch beginning at `p` (scene point) goes to the scene before any button or the
    // shelf's list: one on the tool in hand as it shows (whatever corner button is drawn over
    // it), and one within the list's area but above the drawn shelf and its buttons (the list
    // scrolls only from the shelf itself). A listener over every button but the settings panel's
    // hands those touches to the scene's handlers.
    bool grips(engine::Vec2 p) const;
    // Every touch is taken, so that its moves and its end reach the scene.
    bool onTouchBegan(engine::Vec2) override { return true; }
    // The probe follows the finger, then the step in hand plays its move.
    void onTouchMoved(engine::Vec2 p) override;
    // The loop stops; a step whose goal the last move reached ends here at the latest.
    void onTouchEnded(engine::Vec2) override {
        stop_tool_loop();
        end_if_goal_reached();
    }
    void onKeyReleased(engine::KeyCode key) override;
};

}  // namespace activities
