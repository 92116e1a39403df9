/*
 * Plays a face treatment as eleven steps in a fixed order. current_tool is the step in play and
 * picked_tool the tool in hand: a touch on the step's picture on the sliding strip calls pick(),
 * which parks that picture and brings out a second sprite to drag. The table in step() then names
 * the method for a move, the test for the goal and the method that ends the step. Progress is kept
 * in the target sprites themselves, as opacity, scale or visibility, so a tool put down early can
 * be taken up again. Ends put the tool away, praise, block touches for a moment and move
 * current_tool on; the cucumbers and the steam do that last part from timers.
 */
#include "activities/facespa/spa_screen_playarea.h"

#include "app/game_state.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/scene_registry.h"
#include "menus/Setting_Playarea.h"
#include "menus/level_screen.h"

namespace {

using engine::Vec2;

struct Point {
    float x, y;
};

// Shared by the pimples and the red spots, so index i is the same place on the face in both
// arrays.
constexpr std::array<Point, 6> kPimplePoints{{{395.979919f, 723.652344f},
                                              {323.099609f, 722.668762f},
                                              {361.037323f, 601.852417f},
                                              {468.860199f, 495.027924f},
                                              {398.974976f, 403.178741f},
                                              {290.232437f, 491.034454f}}};
// build() indexes this list by the size of drops, so it must hold at least as many points as there
// are drops.
constexpr std::array<Point, 5> kDropPoints{{{370.99469f, 680.696655f},
                                            {500.0f, 480.0f},
                                            {420.912689f, 505.011505f},
                                            {350.025818f, 550.896729f},
                                            {265.165192f, 500.914734f}}};

struct HairRow {
    const char* file;
    Point at;
    float rotation;
};
constexpr std::array<HairRow, 6> kHairs{{
    {"Hair-1_Right-Wyw-Brow.png", {268.189819f, 731.639282f}, 0},
    {"Hair-2_Left-Eye-Brow.png", {284.163544f, 724.650757f}, 0},
    {"hair-3_Left-Eye-Brow.png", {333.083221f, 717.66217f}, 180},
    {"Hair-1_Right-Wyw-Brow.png", {452.886414f, 711.672058f}, 0},
    {"Hair-2_Right-Eye-Brow.png", {487.829071f, 722.654053f}, 0},
    {"Hair-3_Right-Eye-Brow.png", {526.765137f, 717.66217f}, 0},
}};

// Only the size of this picture matters: scaled for a tool, its box is the part of the tool that
// works.
constexpr const char* kMarker = "1471709227_Star Red.png";

// Compares upright bounding boxes, not pixels, so transparent corners count. Hidden markers and
// fully transparent masks meet as well, and the steps depend on that.
bool meet(const engine::Node* a, const engine::Node* b) {
    return a->bounding_box().intersects(b->bounding_box());
}

void play(const char* file) { engine::Audio::get().play_effect(file, false); }
// Every effect, the tool loop included.
void stop_all() { activities::StepScene::stop_every_effect(); }

// Opacity steps in int so that no step can wrap around.
uint8_t clamp_opacity(int o) { return static_cast<uint8_t>(o < 0 ? 0 : (o > 255 ? 255 : o)); }

}  // namespace

bool spa_screen_playarea::build() {
    // Leaving stops the last loop it started, whatever stopped it since.
    exit_stops_last_loop_ = true;
    start_hint_clock();
    steam_started = false;
    // Seconds that block() keeps touches off, as long as the strip takes to slide.
    touch_delay = 1.0f;
    // Steps count from 1 to 11; the last timer sets 12, which means that no step is in play.
    current_tool = 1;
    picked_tool = 0;
    // 1 means that the tool's loop may start, 2 that it has started in this drag. pick() sets it
    // back to 1.
    sound_started = 1;

    // Character and targets, bottom to top.
    background = add_sprite("spa_I Pad Size.png", 384, 512);
    eye_white = add_sprite("Eye-White-Part.png", 383.001221f, 642.785156f);
    eye_ball = add_sprite("Eye-Ball.png", 382.002869f, 634.79834f);
    character = add_sprite("spa_character.png", 385, 483);
    towel = add_sprite("Towel.png", 376.012695f, 777.563843f);
    lips = add_sprite("Lips 1_Use.png", 385.996307f, 479.054138f);
    bottom_panel_low = add_sprite("Bottom-Penall.png", 384, -10);
    bottom_panel_low->set_anchor_point(Vec2(0.5f, 0.0f));
    bottom_panel_up = add_sprite("Bottom-Penall.png", 384, 140.637901f);
    // Stays on the face until the rinse of step 2 hides it.
    dirty_mask = add_sprite("Face-Dirty-Mask.png", 384.997955f, 608.841003f);
    dirty_mask->set_visible(true);
    for (size_t i = 0; i < kHairs.size(); ++i) {
        hairs[i] = add_sprite(kHairs[i].file, kHairs[i].at.x, kHairs[i].at.y);
        hairs[i]->set_rotation(kHairs[i].rotation);
    }
    // The spots are added before the pimples, so each lies under its pimple until step 5 has
    // shrunk that away.
    for (auto*& s : red_spots) s = add_sprite("Pimple-Red-Part.png", 0, 0);
    for (size_t i = 0; i < red_spots.size(); ++i) place(red_spots[i], kPimplePoints[i].x, kPimplePoints[i].y);
    for (auto*& s : pimples) s = add_sprite("Pimple.png", 0, 0);
    for (size_t i = 0; i < pimples.size(); ++i) place(pimples[i], kPimplePoints[i].x, kPimplePoints[i].y);
    left_dark = add_sprite("Left Eye Dark part.png", 281.168488f, 620.821289f);
    left_dark->set_opacity(255);
    right_dark = add_sprite("Right Eye Dark Part.png", 485.832306f, 621.819641f);
    right_dark->set_opacity(255);
    face_mask = add_sprite("Face Mask.png", 394.981567f, 598.857361f);
    // The opacity is the step's progress: step 1 raises it from 0 to 255 and step 2 brings it back
    // to 0.
    face_mask->set_opacity(0);

    // Dragged tools and their markers, all off screen until picked. The markers are never drawn:
    // only their boxes count.
    auto marker = [this](float f, int z, float x, float y) {
        engine::Sprite* m = add_sprite(kMarker, x, y, f, z);
        m->set_visible(false);
        return m;
    };
    auto particle = [this](const char* file, float x, float y, int z) {
        engine::ParticleSystem* p = engine::ParticleSystem::create(file);
        p->set_scale(scaleX, scaleY);
        place(p, x, y);
        add_child(p, z);
        return p;
    };

    applier_marker = marker(0.7f, 0, -430, 150);
    applier = add_sprite("Applier.png", 158, -1000, 1.0f, 500);
    for (size_t i = 0; i < drops.size(); ++i) {
        drops[i] = add_sprite("Water_Drop.png", 0, 0);
        // Scale 0 keeps the drops out of sight until a shower sets them to size;
        // water_drop_finish() returns them to it.
        drops[i]->set_scale(0);
    }
    for (size_t i = 0; i < drops.size(); ++i) place(drops[i], kDropPoints[i].x, kDropPoints[i].y);

    shower_marker = marker(0.8f, 0, 414.948761f, -2000);
    shower = add_sprite("Shower.png", 414.948761f, -2000, 1.0f, 500);
    shower_particle = particle("shower_particle.plist", 414.948761f, -2000, 500);

    // Starts far above the screen while the remover waits far below it. The two must not meet
    // before the tool is picked, because touch_ended() takes their meeting as the sign that the
    // remover is in hand.
    dark_marker = marker(1.0f, 101, 255.211121f, 5400.952454f);
    dark_remover = add_sprite("Eye Dark Part Remover.png", 665.53717f, -2000, 1.0f, 101);

    pimple_marker = marker(0.8f, 0, 665.53717f, -2000);
    pimple_remover = add_sprite("Pimple Remover_Use.png", 665.53717f, -2000, 1.0f, 500);

    tweezers_marker = marker(0.7f, 0, 665.53717f, -2000);
    tweezers = add_sprite("Twizzer_use 2.png", 665.53717f, -2000, 1.0f, 500);

    dot_marker = marker(0.8f, 0, 665.53717f, -2000);
    dot_remover = add_sprite("Pimple Dot remover.png", 665.53717f, -2000, 1.0f, 500);

    cream_mask = add_sprite("Cream 2 Face mask.png", 394.981567f, 598.857361f);
    cream_mask->set_opacity(0);
    cream_marker = marker(0.8f, 0, 364.03241f, -2000);
    cream_applier = add_sprite("Cream 2 Applier.png", 364.03241f, -2000, 1.0f, 500);

    shower2_marker = marker(0.6f, 0, 4140.948761f, -2000);
    shower2 = add_sprite("Shower.png", 414.948761f, -5000, 1.0f, 500);
    shower2_particle = particle("shower_particle.plist", 414.948761f, -2000, 500);

    steamer = add_sprite("Stemer.png", 665.53717f, -2000, 1.0f, 500);
    // One layer above the steamer at 500, so the steam is drawn over it.
    steam_particle = particle("steam.plist", 665.53717f, -2000 - 200, 501);

    // The pair lying on the eyes, separate from the pair that is dragged. While hidden they
    // already serve as the landing targets, and their visibility records that a cucumber has
    // landed.
    left_eye_cucumber = add_sprite("LEft Cuce Use.png", 279.171753f, 640.788452f, 1.0f, 101);
    left_eye_cucumber->set_visible(false);
    right_eye_cucumber = add_sprite("Right Cuce Use.png", 483.835602f, 639.7901f, 1.0f, 101);
    right_eye_cucumber->set_visible(false);
    left_cucumber = add_sprite("LEft Cuce Use.png", 665.53717f, -2000, 1.0f, 101);
    right_cucumber = add_sprite("Right Cuce Use.png", 665.53717f, -2000, 1.0f, 101);

    // Has to run before the first touch, since onTouchBegan() uses tool_strip without a test.
    TOOL_PANEL(0);

    // The settings panel stands above everything, the completion overlay included.
    Setting_Playarea = Setting_Playarea::create();
    if (Setting_Playarea) add_child(Setting_Playarea, 50000);

    corner = activities::add_corner_buttons(this, Vec2(60, 400), Vec2(700, 400));
    activities::prepare_completion(this);
    return true;
}

// Lays the tools out on a transparent layer at z 100, below the dragged tools at 101 and 500.
// Positions are in the strip's own space: what lies beyond the window's width comes into view as
// slide_strip() moves the layer left.
void spa_screen_playarea::TOOL_PANEL(float) {
    tool_strip = engine::ColorLayer::create(engine::Color4B{0, 0, 0, 0});
    place(tool_strip, 0, 10);
    add_child(tool_strip, 100);

    auto on_strip = [this](const char* file, float x, float y) {
        return add_sprite(file, x, y, 1.0f, 0, tool_strip);
    };
    // The methods that put tools back use fixed numbers that match a width of 768: 768 + 154 = 922
    // for the dark circle remover and 768 + 600 = 1368 for the tweezers.
    const float w = visibleSize.width;
    panel_applier = on_strip("Applier.png", 158.376724f, 180);
    panel_shower = on_strip("Shower.png", 550.53717f, 230.496857f);
    panel_dark_remover = on_strip("Eye Dark Part Remover.png", w + 154, 192.549347f);
    panel_tweezers = on_strip("Twizzer_use 2.png", w + 600, 192.549347f);
    panel_pimple_remover = on_strip("Pimple Remover Penal.png", 1736, 192.549347f);
    // The plate is what step 6 tests for a touch; the remover lying on it is what pick() lifts.
    panel_dot_plate = on_strip("Plate.png", 2136, 192.549347f);
    panel_dot_remover = on_strip("Pimple Dot remover.png", 2139.638855f, 222.47554f);
    panel_cream = on_strip("Cream 2.png", 2458, 187.549347f);
    panel_shower2 = on_strip("Shower.png", 2699, 240.549347f);
    panel_cucumber_plate = on_strip("Plate.png", 2904, 200.416504f);
    panel_left_cucumber = on_strip("Cuce 1 Plate.png", 2854, 200.416504f);
    panel_right_cucumber = on_strip("Cuce 2 Plate.png", 2904, 200.416504f);
    panel_steamer = on_strip("Stemer.png", 3442, 230);
}

// Maps a step to the strip picture that starts it. Steps outside 1 to 11 give nullptr, which the
// callers must test; pick() may skip the test because onTouchBegan() calls it only after finding a
// picture.
engine::Sprite* spa_screen_playarea::touch_area(int step) const {
    switch (step) {
        case 1:
            return panel_applier;
        case 2:
            return panel_shower;
        case 3:
            return panel_dark_remover;
        case 4:
            return panel_tweezers;
        case 5:
            return panel_pimple_remover;
        case 6:
            return panel_dot_plate;
        case 7:
            return panel_cream;
        case 8:
            return panel_shower2;
        case 9:
            return panel_left_cucumber;
        case 10:
            return panel_right_cucumber;
        case 11:
            return panel_steamer;
        default:
            return nullptr;
    }
}

bool spa_screen_playarea::onTouchBegan(Vec2 p) {
    // Panel pictures live on the sliding strip: test the touch in its space.
    const Vec2 on_strip = tool_strip->convert_to_node_space(p);
    engine::Sprite* area = touch_area(current_tool);
    if (area && area->bounding_box().contains(on_strip)) {
        pick(current_tool);
        return true;
    }
    // Another step's tool in view is not ready yet: it shakes.
    for (int k = 1; k <= 11; ++k) {
        // The current step's own picture is left out, as its box was tested above.
        engine::Sprite* other = k == current_tool ? nullptr : touch_area(k);
        if (!other || !other->bounding_box().contains(on_strip)) continue;
        // The pictures keep their strip positions when the strip slides, so the world position
        // tells whether the picture's own point is within the window now.
        const float x = tool_strip->convert_to_world_space(other->position()).x;
        if (x < 0 || x > visibleSize.width) continue;
        shake_locked(other);
        break;
    }
    return true;
}

// Gives nullptr when there is nothing to point at, which covers the time after the last step.
engine::Node* spa_screen_playarea::hint_tool() const {
    const int k = step_to_hint();
    if (!k) return nullptr;
    // The dot remover lying on its plate is the tool a child sees.
    engine::Sprite* tool = k == 6 ? panel_dot_remover : touch_area(k);
    // A tool in hand has left its place on the strip.
    return tool && tool->position() != Vec2(2000, 2000) ? tool : nullptr;
}

// Returns 0 for no hint.
int spa_screen_playarea::step_to_hint() const {
    const int k = step_in_play();
    return k == 11 && steam_started ? 0 : k;  // the steam runs out on its own
}

// Swaps the strip picture for the dragged tool of the same step. Markers and particles are set at
// once only where a case does so; the tweezers, the two pimple tools and the cream applier leave
// theirs parked until the first move.
void spa_screen_playarea::pick(int step) {
    note_progress();
    picked_tool = step;
    // Every pick starts a new drag, the first one included: an applier taken up again after an
    // early lift would otherwise rub the mask on in silence.
    sound_started = 1;
    play("click.mp3");
    if (step == 9) panel_left_cucumber->stop_all_actions();
    // cucumber_method() left this picture in an endless pulse, which would go on while the picture
    // is parked.
    if (step == 10) panel_right_cucumber->stop_all_actions();

    engine::Sprite* area = touch_area(step);
    // The strip point taken as it is as a scene point: tools from later screens start to the right
    // of the screen and jump under the finger at the first move.
    const Vec2 at = area->position();
    // The picture to park. It differs from the touched one only in step 6.
    engine::Sprite* panel = area;
    switch (step) {
        case 1:
            applier->set_position(at);
            follow(applier_marker, at, 0, 0);
            break;
        case 2:
            shower->set_position(at);
            follow(shower_particle, at, -80, 30);
            follow(shower_marker, at, -80, 70);
            break;
        case 3:
            dark_remover->set_position(at);
            follow(dark_marker, at, -80, 70);
            break;
        case 4:
            tweezers->set_position(at);
            break;
        case 5:
            pimple_remover->set_position(at);
            break;
        case 6:
            dot_remover->set_position(at);
            panel = panel_dot_remover;  // the plate stays, the remover lying on it is lifted
            break;
        case 7:
            cream_applier->set_position(at);
            break;
        case 8:
            shower2->set_position(at);
            follow(shower2_particle, at, -80, 30);
            follow(shower2_marker, at, -80, 50);
            break;
        case 9:
            left_cucumber->set_position(at);
            break;
        case 10:
            right_cucumber->set_position(at);
            break;
        case 11:
            steamer->set_position(at);
            break;
        default:
            break;
    }
    // Parked only now, because the position was read from this picture above. The tool's way back
    // to the strip is through the put_away methods and touch_ended().
    place(panel, 2000, 2000);
}

void spa_screen_playarea::touch_moved(Vec2 q) { play_move(q); }

// Turns touches off at the director and on again by timer, so a tool can't be picked while the
// strip slides or the praise starts. The two calls belong together: without the second, touches
// would stay off.
void spa_screen_playarea::block() {
    engine::Director::get().set_touch_dispatch(false);
    schedule_once([this](float dt) { settouchenable_true(dt); }, touch_delay, "settouchenable_true");
}

// The move is relative, so the strip's place is the sum of the slides so far. It is called once
// after steps 2, 4, 6 and 10; an extra or a dropped call would shift the tools of the later steps
// out of place.
void spa_screen_playarea::slide_strip() {
    tool_strip->run_action(
        engine::EaseBackInOut::create(engine::MoveBy::create(1.0f, Vec2(-kStripScreen, 0))));
}

// Both values change together: a tool still under the finger no longer matches the step in play,
// and step_in_hand() returns 0 for it.
void spa_screen_playarea::go_to_tool(int step) {
    current_tool = step;
    picked_tool = kNoTool;
}

// Silence comes first, since stop_all() after play() would cut off the praise itself. The stars
// bring a sound of their own and so also follow it.
void spa_screen_playarea::praise(const char* line, Stars stars) {
    stop_all();
    play(line);
    if (stars == Stars::Yes) complition_particle();
}

// The common ending of steps 1, 4, 5 and 6. The caller puts its tool away first; steps with
// another line, order or timer write their ending out.
void spa_screen_playarea::finish_step(int next, Slide slide, Stars stars) {
    go_to_tool(next);
    if (slide == Slide::Yes) slide_strip();
    praise("ohwow.mp3", stars);
    block();
}

// Called on every move of a rub or rinse. The flag lets only the first call after a pick through;
// otherwise the loop would start again with each move.
void spa_screen_playarea::start_loop_once(const char* file) {
    if (sound_started != 1) return;
    sound_started = 2;
    stop_all();
    start_tool_loop(file);
}

// Adds 3 to the opacity per move and jumps to full from 240 on. From 0 that takes 80 moves: the
// 79th gives 237, the 80th reaches 240 and becomes 255. The early return keeps later moves from
// calling stop_all() again.
void spa_screen_playarea::rub_in(engine::Sprite* mask) {
    if (mask->opacity() == 255) return;
    int o = mask->opacity() + 3;
    if (o >= 240) {
        o = 255;
        stop_all();
    }
    mask->set_opacity(clamp_opacity(o));
}

void spa_screen_playarea::shrink_first_met(const engine::Sprite* marker,
                                           const std::array<engine::Sprite*, 6>& targets) {
    // A shrunk target still covers its point and holds the ones after it back.
    for (engine::Sprite* t : targets) {
        // One target per move, the first in array order.
        if (!meet(marker, t)) continue;
        stop_all();
        // A further move over the same target replaces the running shrink with a new one of a full
        // second, starting from the size reached so far.
        t->stop_all_actions();
        // The last one may finish shrinking after the finger has lifted: the step ends then.
        then_check_goal(t, engine::ScaleTo::create(1.0f, 0.0f));
        break;
    }
}

// True only at exactly 0, the value the shrink ends on; a target still shrinking keeps the step
// open.
bool spa_screen_playarea::all_shrunk(const std::array<engine::Sprite*, 6>& targets) {
    bool all = true;
    for (const engine::Sprite* t : targets) all = all && t->scale_x() == 0;
    return all;
}

// Serves both the end of the step and an early lift, like the other put_away methods. It touches
// only the tool, its marker and its strip picture, so the opacity already rubbed on stays.
void spa_screen_playarea::put_away_applier() {
    place(applier, 154.376724f, -2000);
    // The marker leaves with its tool, so it can't go on meeting the mask.
    applier_marker->set_position(applier->position());
    place(panel_applier, 158.376724f, 180);
}

void spa_screen_playarea::put_away_tweezers() {
    place(panel_tweezers, 1368, 177.549347f);
    place(tweezers, 660.53717f, -2000);
    place(tweezers_marker, 660.53717f, -2000);
}

void spa_screen_playarea::put_away_pimple_remover() {
    place(panel_pimple_remover, 1736, 177.549347f);
    place(pimple_remover, 665.53717f, -2000);
    place(pimple_marker, 665.53717f, -2000);
}

void spa_screen_playarea::put_away_dot_remover() {
    place(panel_dot_remover, 2139.638855f, 222.47554f);
    place(dot_remover, 665.53717f, -2000);
    place(dot_marker, 665.53717f, -2000);
}

void spa_screen_playarea::put_away_steamer() {
    // The same point that TOOL_PANEL() gave it, so the steamer can be picked again while the steam
    // timer runs.
    place(panel_steamer, 3442, 230);
    place(steamer, 190.948761f, -2000);
    place(steam_particle, 170.948761f, -2000);
}

// Both showers rest at the same spot above the screen; each keeps its own panel picture.
void spa_screen_playarea::park_shower(engine::Sprite* tool, engine::Node* particle, engine::Sprite* marker) {
    place(tool, 414.948761f, -2000);
    // The water is not switched off, only carried out of view with the shower.
    place(particle, 414.948761f, -2000);
    place(marker, 414.948761f, -2000);
}

// ---- the steps, in the order of play ----

const activities::Step* spa_screen_playarea::step(int k) const {
    using S = spa_screen_playarea;
    using activities::step;
    // Built on the first call and kept, so the returned pointers stay valid. The index is the
    // step's number, and toward() must follow the offsets in the move methods. In step 2 the
    // marker hangs at (-80, 70) from the finger: 475 - 80 = 395 and 530 + 70 = 600, the middle of
    // the face mask. In step 5 it is 516 - 120 = 396 and 694 + 30 = 724, the first pimple.
    static const activities::Step kSteps[] = {
        // Each row: the move, the goal, the end, and where the helping hand takes the tool (the
        // finger's point that puts the tool's marker on its target).
        {},  // no step 0
        step(&S::rub_on_face_mask, &S::face_mask_on, {}, &S::end_face_mask).toward(395, 600),
        step(&S::rinse_face_mask, &S::face_mask_off, {}, &S::end_rinse).toward(475, 530),
        step(&S::lighten_dark_circles, &S::dark_circles_gone, {}, &S::end_dark_circles).toward(326, 581),
        step(&S::pluck_hairs, &S::hairs_gone, {}, &S::end_hairs).toward(318, 682),
        step(&S::pop_pimples, &S::pimples_gone, {}, &S::end_pimples).toward(516, 694),
        step(&S::dab_red_spots, &S::red_spots_gone, {}, &S::end_red_spots).toward(446, 704),
        step(&S::rub_on_cream, &S::cream_on, {}, &S::end_cream).toward(395, 600),
        step(&S::rinse_cream, &S::cream_off, {}, &S::end_rinse_cream).toward(475, 560),
        step(&S::carry_left_cucumber, &S::left_cucumber_lands, {}, &S::land_left_cucumber).toward(279, 641),
        step(&S::carry_right_cucumber, &S::right_cucumber_lands, {}, &S::land_right_cucumber)
            .toward(484, 640),
        // The steam ends on its own timer.
        step(&S::steam, static_cast<bool (S::*)() const>(nullptr)).toward(385, 560),
    };
    // nullptr outside the table, for example for 12 once the steam has ended.
    return k >= 1 && k <= 11 ? &kSteps[k] : nullptr;
}

// Returns 0 unless the tool in hand belongs to the step in play. After the left cucumber lands,
// step 9 stays in play for another second, but picked_tool is already cleared and the result is 0.
int spa_screen_playarea::step_in_hand() const { return picked_tool == step_in_play() ? picked_tool : 0; }

int spa_screen_playarea::step_in_play() const {
    return current_tool >= 1 && current_tool <= 11 ? current_tool : 0;
}

void spa_screen_playarea::end_step(int, const activities::Step& row) {
    // The steam row names no end method, and calling through a null member pointer is undefined,
    // hence the test.
    if (row.then) (this->*row.then)();
}

// Step 1: the face mask rubbed on.
void spa_screen_playarea::rub_on_face_mask(Vec2 q) {
    applier->set_position(q);
    follow(applier_marker, q, 0, 0);
    // The applier follows the finger anywhere, but sound and opacity wait until its marker is on
    // the mask.
    if (!meet(applier_marker, face_mask)) return;
    start_loop_once("Cream_playing.mp3");
    rub_in(face_mask);
}
bool spa_screen_playarea::face_mask_on() const { return face_mask->opacity() == 255; }
void spa_screen_playarea::end_face_mask() {
    put_away_applier();
    finish_step(2, Slide::No, Stars::Yes);
}

// Step 2: the shower washes the mask off and wets the face.
void spa_screen_playarea::rinse_face_mask(Vec2 q) {
    using namespace engine;
    shower->set_position(q);
    follow(shower_marker, q, -80, 70);
    follow(shower_particle, q, -75, 30);
    start_loop_once("shower.mp3");
    for (Sprite* d : drops) {
        // Drops appear one by one where the water passes; the action is replaced so that repeated
        // moves don't pile up.
        if (meet(shower_marker, d)) {
            d->stop_all_actions();
            d->run_action(ScaleTo::create(0.2f, average_scale()));
        }
    }
    // The test for 0 keeps the closing block below from running again if the finger goes on moving
    // after the mask is gone.
    if (meet(shower_marker, face_mask) && face_mask->opacity() != 0) {
        int o = face_mask->opacity() - 3;
        // Each move takes 3 off, and 49 or less counts as gone. From 255, 68 moves leave 51; the
        // 69th gives 48, which becomes 0.
        if (o <= 49) {
            o = 0;
            // Any drops the water missed are shown now, so the whole face ends up wet.
            for (Sprite* d : drops) {
                d->stop_all_actions();
                d->set_scale(1.0f);
            }
            dirty_mask->set_visible(false);
            // sound_started stays at 2, so the loop doesn't start again before the next pick.
            stop_all();
        }
        face_mask->set_opacity(clamp_opacity(o));
    }
}
// The mask also starts at opacity 0. The test means "rinsed" only because step 1 has left it at
// 255.
bool spa_screen_playarea::face_mask_off() const { return face_mask->opacity() == 0; }
void spa_screen_playarea::end_rinse() {
    park_shower(shower, shower_particle, shower_marker);
    place(panel_shower, 550.53717f, 230.496857f);
    stop_all();
    play("cool.mp3");
    go_to_tool(3);
    // The drops stay for two seconds and then shrink, while the next step is already in play.
    schedule_once([this](float dt) { water_drop_finish(dt); }, 2.0f, "water_drop_finish");
    slide_strip();
    complition_particle();
    block();
}

// Step 3: the dark circles lightened, one circle per move, the left one first.
void spa_screen_playarea::lighten_dark_circles(Vec2 q) {
    dark_remover->set_position(q);
    follow(dark_marker, q, -45, 40);
    auto fade = [](engine::Sprite* circle) {
        // Without this return a finished circle would silence the effects on every further move.
        if (circle->opacity() == 0) return;
        int o = circle->opacity() - 2;
        // Each move takes 2 off. From 255, 102 moves leave 51; the 103rd gives 49, which becomes
        // 0.
        if (o <= 50) {
            o = 0;
            stop_all();
        }
        circle->set_opacity(clamp_opacity(o));
    };
    // A left circle that is already gone still takes the move, so the right one fades only while
    // the marker is clear of the left one's box.
    if (meet(dark_marker, left_dark))
        fade(left_dark);
    else if (meet(dark_marker, right_dark))
        fade(right_dark);
}
bool spa_screen_playarea::dark_circles_gone() const {
    return left_dark->opacity() == 0 && right_dark->opacity() == 0;
}
void spa_screen_playarea::end_dark_circles() {
    place(dark_remover, 154.376724f, -2000);
    place(panel_dark_remover, 922, 167.549347f);
    play("ohwow.mp3");  // no stop here: the last fade has stopped every effect already
    go_to_tool(4);
    complition_particle();
    // No slide here: the tweezers of step 4 are on the same stretch of the strip.
    block();
}

// Step 4: the stray eyebrow hairs plucked.
void spa_screen_playarea::pluck_hairs(Vec2 q) {
    tweezers->set_position(q);
    follow(tweezers_marker, q, -50, 50);
    // The loop doesn't stop at the first hit, so one move can pluck neighbouring hairs together.
    for (size_t i = 0; i < hairs.size(); ++i) {
        if (!meet(tweezers_marker, hairs[i])) continue;
        if (i == 0) stop_all();
        // Scale 0 both hides the hair and marks it as plucked for hairs_gone().
        hairs[i]->set_scale(0);
        // Each plucked hair gets a burst of its own, added as a child of the scene; the member
        // keeps only the newest.
        eyebrow_particle = engine::ParticleSystem::create("eyebrow.plist");
        eyebrow_particle->set_position(tweezers_marker->position());
        eyebrow_particle->set_scale(scaleX, scaleY);
        add_child(eyebrow_particle, 0);
    }
}
bool spa_screen_playarea::hairs_gone() const {
    bool all = true;
    for (const engine::Sprite* h : hairs) all = all && h->scale_x() == 0 && h->scale_y() == 0;
    return all;
}
void spa_screen_playarea::end_hairs() {
    put_away_tweezers();
    tweezers->stop_all_actions();
    finish_step(5, Slide::Yes, Stars::No);
}

// Step 5: the pimples popped.
void spa_screen_playarea::pop_pimples(Vec2 q) {
    pimple_remover->set_position(q);
    // The tip of the picture lies up and to the left of the finger, so the pimple met is 120 left
    // and 30 above the touch.
    follow(pimple_marker, q, -120, 30);
    shrink_first_met(pimple_marker, pimples);
}
bool spa_screen_playarea::pimples_gone() const { return all_shrunk(pimples); }
void spa_screen_playarea::end_pimples() {
    // The shrink can finish after the lift, when the tool is already away; putting it away twice
    // does no harm because the positions are fixed.
    put_away_pimple_remover();
    finish_step(6, Slide::No, Stars::Yes);
}

// Step 6: the red spots under them dabbed away.
void spa_screen_playarea::dab_red_spots(Vec2 q) {
    dot_remover->set_position(q);
    follow(dot_marker, q, -50, 20);
    // The spots share the pimples' points, but this marker hangs closer to the finger, so the hand
    // is held elsewhere for the same place.
    shrink_first_met(dot_marker, red_spots);
}
bool spa_screen_playarea::red_spots_gone() const { return all_shrunk(red_spots); }
void spa_screen_playarea::end_red_spots() {
    put_away_dot_remover();
    finish_step(7, Slide::Yes, Stars::Yes);
}

// Step 7: the cream mask rubbed on.
void spa_screen_playarea::rub_on_cream(Vec2 q) {
    cream_applier->set_position(q);
    follow(cream_marker, q, 0, 0);
    if (!meet(cream_marker, cream_mask)) return;
    start_loop_once("Cream_playing.mp3");
    // Same pace as the face mask: 80 moves on the cream take it from 0 to full.
    rub_in(cream_mask);
}
bool spa_screen_playarea::cream_on() const { return cream_mask->opacity() == 255; }
void spa_screen_playarea::end_cream() {
    place(cream_applier, 154.376724f, -2000);
    cream_marker->set_position(cream_applier->position());
    place(panel_cream, 2458, 187.549347f);
    praise("ohwow.mp3", Stars::Yes);
    // The strip stays where it is after this step, so the second shower is picked from the same
    // stretch.
    go_to_tool(8);
    block();
}

// Step 8: the second shower rinses the cream off.
void spa_screen_playarea::rinse_cream(Vec2 q) {
    shower2->set_position(q);
    follow(shower2_marker, q, -80, 40);
    follow(shower2_particle, q, -75, 30);
    start_loop_once("shower.mp3");
    // Every drop round tests the marker again, until the cream is rinsed off.
    for (engine::Sprite* d : drops) {
        // The marker is tested against the cream, not the drop, so one move on the cream can wet
        // several drops.
        if (!meet(shower2_marker, cream_mask)) continue;
        d->stop_all_actions();
        d->set_scale(1.0f);
        // Taken once per drop, not per move. With five drops a move removes up to 10: from 255 it
        // takes 118 subtractions to reach 19, so the 24th move gets there.
        if (cream_mask->opacity() != 0) cream_mask->set_opacity(clamp_opacity(cream_mask->opacity() - 2));
        if (cream_off()) break;
    }
}
// A remainder of up to 20 counts as rinsed off; end_rinse_cream() then clears it.
bool spa_screen_playarea::cream_off() const { return cream_mask->opacity() <= 20; }
void spa_screen_playarea::end_rinse_cream() {
    cream_mask->set_opacity(0);
    park_shower(shower2, shower2_particle, shower2_marker);
    place(panel_shower2, 2699, 240.549347f);
    praise("cool.mp3", Stars::Yes);
    go_to_tool(9);
    schedule_once([this](float dt) { water_drop_finish(dt); }, 2.0f, "water_drop_finish");
    block();
}

// Steps 9 and 10: a cucumber carried onto each eye. A cucumber lands once: landing again would
// re-arm the timer and put the next step off.
void spa_screen_playarea::carry_left_cucumber(Vec2 q) { left_cucumber->set_position(q); }
bool spa_screen_playarea::left_cucumber_lands() const {
    return !left_eye_cucumber->is_visible() && meet(left_cucumber, left_eye_cucumber);
}
// current_tool stays at 9 here. cucumber_method() moves it on a second later, and clearing
// picked_tool keeps the finger from dragging the cucumber in between.
void spa_screen_playarea::land_left_cucumber() {
    place(left_cucumber, 2000, 2000);
    left_eye_cucumber->set_visible(true);
    picked_tool = kNoTool;
    block();
    schedule_once([this](float dt) { cucumber_method(dt); }, 1.0f, "cucumber_method");
}

void spa_screen_playarea::carry_right_cucumber(Vec2 q) { right_cucumber->set_position(q); }
bool spa_screen_playarea::right_cucumber_lands() const {
    return !right_eye_cucumber->is_visible() && meet(right_cucumber, right_eye_cucumber);
}
// Touches come back after touch_delay, one second, but step 11 starts only after two. In between
// step 10 is still in play, and the visible cucumber on the eye keeps its goal from being met
// again.
void spa_screen_playarea::land_right_cucumber() {
    place(right_cucumber, 2000, 2000);
    right_eye_cucumber->set_visible(true);
    picked_tool = kNoTool;
    block();
    schedule_once([this](float dt) { cucumber_method2(dt); }, 2.0f, "cucumber_method2");
}

// Step 11: the steam lasts six seconds from the first move, whatever the player does then.
void spa_screen_playarea::steam(Vec2 q) {
    steamer->set_position(q);
    follow(steam_particle, q, 0, 30);
    // Written out instead of calling start_loop_once(), which would first stop the effects still
    // playing.
    if (sound_started == 1) {
        sound_started = 2;
        start_tool_loop("steam_playing.mp3");
    }
    // Set once per scene, so neither more moves nor a new pick starts the six seconds again.
    if (!steam_started) {
        steam_started = true;
        schedule_once([this](float dt) { tool_7_complitions(dt); }, 6.0f, "tool_7_complitions");
    }
}

void spa_screen_playarea::touch_ended(Vec2) {
    // A step whose goal is reached ends at the lift; its end puts the tool away, and the next
    // step's release would only cut the praise short.
    if (end_if_goal_reached()) return;
    // The release row of the step in play runs for every touch that ends, held tool or not.
    switch (current_tool) {
        // An early lift in step 1: the tool returns to the strip while the opacity already rubbed
        // on stays, so the next pick carries on from there.
        case 1:
            stop_all();
            put_away_applier();
            picked_tool = kNoTool;
            break;
        case 2:
            stop_all();
            place(panel_shower, 550.53717f, 230.496857f);
            park_shower(shower, shower_particle, shower_marker);
            picked_tool = kNoTool;
            break;
        case 3:
            place(panel_dark_remover, 922, 192.549347f);
            // True only while the remover is in hand, since its marker travels with it. Once the
            // remover is parked at (2000, 2000) and the marker left behind, a lift without the
            // tool skips this block.
            if (meet(dark_remover, dark_marker)) {
                place(dark_remover, 2000, 2000);
                picked_tool = kNoTool;
                play("ohwow.mp3");
            }
            break;
        case 4:
            stop_all();
            put_away_tweezers();
            picked_tool = kNoTool;
            break;
        case 5:
            stop_all();
            put_away_pimple_remover();
            picked_tool = kNoTool;
            break;
        case 6:
            stop_all();
            put_away_dot_remover();
            picked_tool = kNoTool;
            break;
        case 7:
            stop_all();
            place(cream_applier, 154.376724f, -2000);
            place(panel_cream, 2458, 187.549347f);
            cream_marker->set_position(cream_applier->position() + Vec2(0, -200 * scaleY));
            picked_tool = kNoTool;
            break;
        case 8:
            stop_all();
            place(panel_shower2, 2699, 240.549347f);
            park_shower(shower2, shower2_particle, shower2_marker);
            picked_tool = kNoTool;
            break;
        case 9:
            // Once the cucumber lies on the eye its plate stays empty: a second one there would
            // be a third cucumber to play with.
            if (!left_eye_cucumber->is_visible()) place(panel_left_cucumber, 2854, 200.416504f);
            place(left_cucumber, 2000, 2000);
            break;
        case 10:
            if (!right_eye_cucumber->is_visible()) place(panel_right_cucumber, 2904, 200.416504f);
            place(right_cucumber, 2000, 2000);
            break;
        case 11:
            // Only the sound and the tool go. The timer started in steam() runs on and ends the
            // step even if the steamer is not picked again.
            stop_all();
            put_away_steamer();
            break;
        default:
            break;
    }
}

// Call it after any stop_all(), which would otherwise cut its sound.
void spa_screen_playarea::complition_particle() {
    play("Particle_sound.mp3");
    star_particle = engine::ParticleSystem::create("attrection_star.plist");
    place(star_particle, 384, 512);
    star_particle->set_scale(scaleX, scaleY);
    add_child(star_particle, 0);
}

void spa_screen_playarea::settouchenable_true(float) { engine::Director::get().set_touch_dispatch(true); }

void spa_screen_playarea::water_drop_finish(float) {
    for (engine::Sprite* d : drops) d->run_action(engine::ScaleTo::create(1.0f, 0.0f));
}

void spa_screen_playarea::cucumber_method(float) {
    using namespace engine;
    // Step 10 opens here and not at the landing, so the right cucumber can't be picked until this
    // timer fires.
    current_tool = 10;
    note_progress();
    place(panel_left_cucumber, 2000, 2000);
    // The right cucumber pulses to invite the next pick.
    panel_right_cucumber->run_action(RepeatForever::create(Sequence::create(
        {ScaleTo::create(0.5f, 0.9f * scaleX, 0.9f * scaleY), ScaleTo::create(0.5f, scaleX, scaleY)})));
}

void spa_screen_playarea::cucumber_method2(float) {
    current_tool = 11;
    note_progress();
    // Moved below the strip for good, as step 10 is over.
    place(panel_right_cucumber, 2904, -2000.416504f);
    play("cool.mp3");
    left_cucumber->set_visible(false);
    right_cucumber->set_visible(false);
    // Hiding these would let the landing tests succeed again, but current_tool is already 11, so
    // steps 9 and 10 are no longer in play.
    left_eye_cucumber->set_visible(false);
    right_eye_cucumber->set_visible(false);
    // The same pairing as in block(), with its own wait of 0.8 seconds.
    engine::Director::get().set_touch_dispatch(false);
    schedule_once([this](float dt) { settouchenable_true(dt); }, 0.8f, "settouchenable_true");
    slide_strip();
}

void spa_screen_playarea::tool_7_complitions(float) {
    // 12 lies past the last step: step_in_play() gives 0 and touch_area() nullptr, so no tool can
    // be picked or hinted at from here on.
    go_to_tool(12);
    note_progress();
    // The timer may fire with the steamer still under the finger, so it is put away here as well
    // as at the lift.
    put_away_steamer();
    praise("ohwow.mp3", Stars::No);
    // Leaves the praise a second to be heard before the completion overlay opens.
    schedule_once([this](float dt) { ComleteView(dt); }, 1.0f, "ComleteView");
}

void spa_screen_playarea::ComleteView(float) {
    activities::ComleteView(this, activities::CompletionScene::FaceSpa, overlay);
}

void spa_screen_playarea::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) go_to(level_screen::createScene());
}

ENGINE_REGISTER_SCENE(spa_screen_playarea);
