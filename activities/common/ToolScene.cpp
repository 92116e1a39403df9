/*
 * Carries a scene through its row of tools, from the press of a button to the celebration. A press
 * stores the button's tag in selected_tool and slides the tool in; each move then puts the probe
 * under the finger and goes to StepScene::play_move, which calls back into end_step once the goal
 * is reached. complete_step puts the tool away and unlocks the next button, or schedules the
 * overlay after the last. selected_tool and next_step hold the whole progress, and the hints read
 * the same two. While a scene is built, the character layer has to come before the pictures placed
 * on it, and the buttons before start_with_first_button.
 */
#include "activities/common/ToolScene.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/game_state.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "menus/Setting_Playarea.h"

namespace activities {

namespace {

using engine::Vec2;

// Particle takes its random index modulo this array's size, so the size must match the number of
// names: a larger one would leave null entries that can be drawn.
constexpr std::array<const char*, 6> kCelebrationParticles{
    "attrection_star.plist",      "dress.plist", "ExplodingRing.plist", "like.plist", "Tool_Completion.plist",
    "ToolCompleteParticle.plist",
};
// "nice1.mp3" twice: it is the line the girl says most.
constexpr std::array<const char*, 10> kVoiceLines{
    "cool.mp3",  "Fantastic!.mp3", "good.mp3",    "nice.mp3",   "nice1.mp3",
    "ohwow.mp3", "owsome.mp3",     "Perfect.mp3", "pretty.mp3", "nice1.mp3",
};

// Action tag of the fades that fade_to replaces.
constexpr int kFadeTag = 0x7ade;

void play_once(const char* file) { engine::Audio::get().play_effect(file, false); }

}  // namespace

// ---- creation ----

void ToolScene::add_settings_panel(class ::Setting_Playarea*& global) {
    global = ::Setting_Playarea::create();
    // The global has been overwritten by now, so after a failed create it is null and the scene
    // goes on without a panel.
    if (!global) return;
    global->layout_number = 3;
    global->set_position(0, 0);
    add_child(global, 1000);
}

void ToolScene::add_backdrop(const char* picture) {
    engine::Sprite* bg = engine::Sprite::create(picture);
    bg->set_scale(scaleX, scaleY);
    bg->set_position(visibleSize.width / 2, visibleSize.height / 2);
    add_child(bg, 0);

    engine::ParticleSystem* saffron = engine::ParticleSystem::create("Saffron_bg.plist");
    saffron->set_scale(scaleX, scaleY);
    saffron->set_position(design_point(384, 512));
    add_child(saffron, 0);
}

engine::ColorLayer* ToolScene::add_character_layer() {
    character_layer = engine::ColorLayer::create(engine::Color4B{123, 23, 22, 2}, visibleSize.width * scaleX,
                                                 visibleSize.height * scaleY);
    // With the layer at the origin, a touch point serves unconverted as a position on it, which is
    // how onTouchMoved places the probe.
    character_layer->set_position(0, 0);
    add_child(character_layer, 1);
    return character_layer;
}

engine::Sprite* ToolScene::add_on_character(const char* picture, float x, float y, int z, float factor) {
    return add_sprite(picture, x, y, factor, z, character_layer);
}

engine::Sprite* ToolScene::add_waiting(const char* picture, float x, float y, int z, float factor) {
    engine::Sprite* s = add_on_character(picture, x, y, z, factor);
    s->set_opacity(0);
    s->set_tag(kWaiting);
    return s;
}

engine::Sprite* ToolScene::add_bubble(float x, float y, int z) {
    using namespace engine;
    Sprite* b = add_waiting("face_spa_babble.png", x, y, z);
    const float s = average_scale();
    // ScaleTo takes absolute scales, so the bubble swings between 0.95 and 1 times the average
    // scale, one second a cycle. It runs from creation, while the bubble is still at opacity 0,
    // and fade_to does not stop it because it lacks that tag.
    b->run_action(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.5f, 0.95f * s), ScaleTo::create(0.5f, s)})));
    return b;
}

void ToolScene::add_tool_panel() {
    const ToolPanelLayout& layout = panel_layout();

    panel_background = engine::Sprite::create("MakeUp_MainPanel.png");
    panel_background->set_scale(scaleX, scaleY);
    panel_background->set_position(visibleSize.width / 2, 125);
    add_child(panel_background, 10);

    tool_list = engine::ListView::create();
    tool_list->set_direction(engine::ListView::Direction::Horizontal);
    tool_list->set_bounce_enabled(true);
    tool_list->set_scroll_bar_enabled(false);
    tool_list->set_touch_enabled(true);
    tool_list->set_content_size(engine::Size(visibleSize.width, 300));
    tool_list->set_position(0, visibleSize.height / 2 - layout.list_below_middle);
    tool_list->set_items_margin(layout.item_margin);
    add_child(tool_list, 10);

    const int n = layout.buttons < kMaxButtons ? layout.buttons : kMaxButtons;
    for (int tag = 1; tag <= n; ++tag) {
        char picture[96];
        std::snprintf(picture, sizeof picture, layout.button_picture, tag);
        engine::Button* b = engine::Button::create(picture, picture);
        b->set_scale(1);
        b->set_tag(tag);
        b->add_touch_event_listener(
            [this](engine::Node* sender, engine::TouchEventType type) { Main_Button_clicked(sender, type); });
        // A locked button shakes: not yet.
        b->add_disabled_touch_listener([this](engine::Node* sender) { shake_locked(sender); });
        tool_list->push_back_item(b);
        buttons[tag] = b;
    }

    // Over the corner buttons (z 100) and the shelf, under the settings panel (z 1000).
    tool_grip = engine::Node::create();
    add_child(tool_grip, 999);
    engine::TouchListener grip;
    grip.began = [this](const engine::Touch& t) {
        // False leaves the touch to the buttons and the list; true claims it, and swallow keeps it
        // from them, so the whole drag reaches the scene's handlers.
        if (!grips(t.location)) return false;
        onTouchBegan(t.location);
        return true;
    };
    grip.moved = [this](const engine::Touch& t) { onTouchMoved(t.location); };
    grip.ended = [this](const engine::Touch& t) { onTouchEnded(t.location); };
    grip.cancelled = [this](const engine::Touch& t) { onTouchCancelled(t.location); };
    grip.swallow = true;
    engine::Input::get().set_touch_listener(tool_grip, std::move(grip));
}

bool ToolScene::grips(Vec2 p) const {
    // Before the first press (0) and between steps (kStepDone, 100) no tool is in hand, so the
    // buttons and the list get their touches.
    if (selected_tool < 1 || selected_tool > button_count()) return false;
    // A bounding box is in its parent's space. The tool, the panel and the buttons have different
    // parents, and the list scrolls, so each box is brought into world space before it is compared
    // with the touch.
    auto shown = [](const engine::Node* n) {
        return n->parent() ? n->parent()->node_to_world_transform().apply(n->bounding_box())
                           : n->bounding_box();
    };
    if (engine::Sprite* tool = tool_picture(selected_tool);
        tool && tool->is_visible() && shown(tool).contains(p))
        return true;
    if (!tool_list || !tool_list->contains(p)) return false;
    float shelf_top = panel_background ? shown(panel_background).max_y() : 0;
    // The higher of the panel and the tallest button sets the edge. With a panel top of 250 and a
    // button top of 280, a touch at 290 inside the list goes to the scene and one at 270 stays
    // with the list. Slot 0 is null and is skipped.
    for (const engine::Button* b : buttons)
        if (b) shelf_top = std::max(shelf_top, shown(b).max_y());
    return p.y > shelf_top;
}

engine::Sprite* ToolScene::add_tool(const char* picture, float x, float y, Vec2 anchor, int z) {
    engine::Sprite* tool = add_on_character(picture, x, y, z);
    tool->set_anchor_point(anchor);
    return tool;
}

engine::Sprite* ToolScene::add_probe(float x, float y) {
    probe = add_on_character("Pimpal.png", x, y, 1);
    probe->set_visible(false);
    return probe;
}

// Has to run after add_tool_panel: the two button calls pass over null slots, so before it they
// would change nothing.
void ToolScene::start_with_first_button() {
    MainTool_Button_Desable();
    enable_button(1);
    next_step = 1;
    start_hint_clock();
}

void ToolScene::add_corner_buttons(Vec2 more_at, Vec2 rate_at) {
    corner = activities::add_corner_buttons(this, more_at, rate_at);
    // The scene's own callbacks, so that a scene could add to them.
    corner.more_item->set_callback([this](engine::Node* sender) { MoreGame_clicked(sender); });
    corner.rate_item->set_callback([this](engine::Node* sender) { RateUs_clicked(sender); });
}

// ---- buttons ----

void ToolScene::Main_Button_clicked(engine::Node* sender, engine::TouchEventType type) {
    using namespace engine;
    if (type != TouchEventType::Ended || !sender) return;
    const int tag = sender->tag();
    if (tag < 1 || tag > button_count()) return;
    note_progress();  // before the press pulse, so the hint's pulse gives the button back first
    play_once("click.mp3");
    selected_tool = tag;
    const float s = average_scale();
    sender->run_action(Sequence::create({ScaleTo::create(0.3f, 0.8f * s), ScaleTo::create(0.3f, s)}));
    on_tool_button(tag);
}

// start_with_first_button and complete_step call this first and then enable one button, which
// keeps the order of the steps. After the last step no button is enabled again.
void ToolScene::MainTool_Button_Desable() {
    for (int tag = 1; tag <= button_count(); ++tag) {
        if (!buttons[tag]) continue;
        buttons[tag]->set_enabled(false);
        buttons[tag]->set_opacity(150);
    }
}

void ToolScene::enable_button(int tag) {
    if (tag < 1 || tag > button_count() || !buttons[tag]) return;
    buttons[tag]->set_enabled(true);
    buttons[tag]->set_opacity(255);
}

// The qualified name matters: the member hides the free function of the same name, and without it
// this would call itself without end.
void ToolScene::MoreGame_clicked(engine::Node* sender) { activities::MoreGame_clicked(sender); }

void ToolScene::RateUs_clicked(engine::Node* sender) { activities::RateUs_clicked(sender); }

// ---- play ----

void ToolScene::bring_tool(engine::Sprite* tool) {
    using namespace engine;
    if (!tool) return;
    tool->run_action(EaseBackInOut::create(MoveTo::create(0.5f, design_point(kToolInX, kToolInY))));
}

void ToolScene::complete_step(int k, const StepEnd& end) {
    using namespace engine;
    if (end.stops_loop) stop_tool_loop();
    if (end.probe_to_own_size && probe) probe->set_scale(1);
    // From here step_in_hand gives 0, so further moves of the same finger play nothing and the
    // lift of the finger cannot end the step a second time.
    selected_tool = kStepDone;
    if (Sprite* tool = tool_picture(k)) {
        // Only x is scaled from the design; y is the tool's height at this moment, so it leaves
        // sideways from where it was used. With scaleX 0.5 the default park_x of 1200 becomes 600.
        const Vec2 away(end.park_x * scaleX, tool->position().y);
        tool->run_action(
            Sequence::create({DelayTime::create(0.3f), EaseBackInOut::create(MoveTo::create(0.5f, away))}));
    }
    particle_point = {384, 512};
    // A timer of its own per step: a quick next step must not put this celebration off.
    schedule_once([this](float dt) { Particle(dt); }, end.particle_after, "Particle" + std::to_string(k));
    MainTool_Button_Desable();
    if (k < button_count()) {
        enable_button(k + 1);
        next_step = k + 1;
        bring_button_into_view(k + 1);
    } else {
        // Zero makes step_to_hint return 0, so no hint appears while the overlay is on its way.
        next_step = 0;
        schedule_once([this](float dt) { ComleteView(dt); }, 1.0f, "ComleteView");
    }
}

// The tool in hand comes first. With button 2 pressed the hint is for step 2; once that step ends,
// next_step is 3 and the hint moves to button 3.
int ToolScene::step_to_hint() const {
    const int k = step_in_hand();
    return k ? k : next_step;
}

engine::Node* ToolScene::hint_tool() const {
    if (const int k = step_in_hand()) return tool_picture(k);
    const int k = step_to_hint();
    return k >= 1 && k <= button_count() && buttons[k] && buttons[k]->is_enabled() ? buttons[k] : nullptr;
}

void ToolScene::bring_button_into_view(int tag) {
    engine::Button* b = tag >= 1 && tag <= button_count() ? buttons[tag] : nullptr;
    if (!b || !tool_list) return;
    // The button's extent in the list's visible area, the list scrolled as it is now.
    const engine::Rect box = b->bounding_box();
    // The offset goes negative as the list scrolls towards its later buttons. Take a width of 768
    // and a margin of 40, so room is 10: at offset 0 a button from 700 to 850 sticks out by 82,
    // the target is -92, and it then spans 608 to 758. At offset -300 a button from 200 to 350
    // starts at -100, the target is -190, and it then spans 10 to 160.
    const float offset = tool_list->offset();
    const float left = box.min_x() + offset, right = box.max_x() + offset;
    const float width = tool_list->content_size().width;
    const float room = panel_layout().item_margin / 4;  // a little of the gap shows beside it
    if (left >= 0 && right <= width) return;
    const float to = right > width ? offset - (right - width) - room : offset - left + room;
    tool_list->scroll_to(to, 0.6f);
}

int ToolScene::step_in_hand() const {
    return selected_tool >= 1 && selected_tool <= button_count() ? selected_tool : 0;
}

// The row's own part runs last, so it finds the step closed and next_step moved on, and what it
// sets is not overwritten by the common end.
void ToolScene::end_step(int k, const Step& row) {
    complete_step(k, row.end);
    if (row.then) (this->*row.then)();
}

void ToolScene::onTouchMoved(Vec2 p) {
    // The probe moves before the step's move is played, so a move or goal that tests its box sees
    // the finger's present place and not the one before.
    if (probe) probe->set_position(p);
    play_move(p);
}

void ToolScene::Particle(float) {
    // The particle and the voice line are drawn independently, so any pairing can come up, and the
    // same one may come twice running.
    const uint32_t r1 = engine::random_u32() % kCelebrationParticles.size();
    engine::ParticleSystem* p = engine::ParticleSystem::create(kCelebrationParticles[r1]);
    p->set_position(static_cast<float>(particle_point.x), static_cast<float>(particle_point.y));
    p->set_scale(scaleX, scaleY);
    add_child(p, 100);
    const uint32_t r2 = engine::random_u32() % kVoiceLines.size();
    play_once(kVoiceLines[r2]);
}

void ToolScene::ComleteView(float) { activities::ComleteView(this, completion_scene(), overlay); }

bool ToolScene::hits(const engine::Node* a, const engine::Node* b) {
    return a->bounding_box().intersects(b->bounding_box());
}

// Only fades started through here carry the tag. A fade run on the node in another way is not
// replaced, and its other actions, such as a bubble's pulse, go on.
void ToolScene::fade_to(engine::Node* node, float seconds, uint8_t opacity) {
    node->stop_action_by_tag(kFadeTag);
    node->run_action(engine::FadeTo::create(seconds, opacity)->tagged(kFadeTag));
}

void ToolScene::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) ask_host_to_leave(true);
}

}  // namespace activities
