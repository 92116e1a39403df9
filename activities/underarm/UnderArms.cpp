#include "activities/underarm/UnderArms.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "activities/common/tool_pictures.h"
#include "app/game_state.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/scene_registry.h"

namespace {

using engine::Vec2;

struct Point {
    float x, y;
};

// Also the centre of the smell cloud on that side.
constexpr Point kLeftTuft{218.272751f, 532.965515f};
constexpr Point kRightTuft{572.689453f, 518.988464f};
constexpr std::array<Point, UnderArms::kPimples> kPimplePoints{{{121.432129f, 617.825867f},
                                                                {128.42067f, 834.469299f},
                                                                {615.618774f, 633.799561f},
                                                                {580.676331f, 812.505432f},
                                                                {51.547173f, 757.595886f}}};
// 0 to 6 on the left underarm, 7 to 13 on the right.
constexpr std::array<Point, UnderArms::kBubbles> kBubblePoints{{{207.290833f, 528.972046f},
                                                                {163.363113f, 601.852112f},
                                                                {117.438728f, 675.73053f},
                                                                {75.507729f, 752.604004f},
                                                                {55.5406f, 824.485718f},
                                                                {129.418991f, 836.466003f},
                                                                {218.272751f, 860.426575f},
                                                                {571.691162f, 821.490662f},
                                                                {637.582642f, 794.535034f},
                                                                {704.472595f, 766.581055f},
                                                                {702.475891f, 701.687866f},
                                                                {667.533325f, 645.779846f},
                                                                {632.59082f, 590.870239f},
                                                                {590.659912f, 528.972046f}}};

// Right of the 768-wide design area: tools are created here and finish() sends them back here.
constexpr float kParkedX = 1200;

// How each step ends beyond the common end.
constexpr activities::StepEnd ends(bool stops_loop, float particle_after, bool probe_to_own_size = false) {
    activities::StepEnd e;
    e.stops_loop = stops_loop;
    e.particle_after = particle_after;
    e.park_x = kParkedX;
    e.probe_to_own_size = probe_to_own_size;
    return e;
}

void play(const char* file) { engine::Audio::get().play_effect(file, false); }

}  // namespace

ENGINE_REGISTER_SCENE(UnderArms);

const activities::ToolPanelLayout& UnderArms::panel_layout() const {
    static const activities::ToolPanelLayout kLayout{"UnderArms_UnderArms_MainTool_%d.png", kTools, 500, 100};
    return kLayout;
}

// Tag 0 and tags above 8 give null. Tags 5 and 8 give the same towel sprite.
engine::Sprite* UnderArms::tool_picture(int tag) const {
    return tag >= 1 && tag <= kTools ? tools[tag] : nullptr;
}

bool UnderArms::build() {
    add_settings_panel(::Setting_UnderArms);
    add_backdrop("UnderArms_bg.jpg");
    Create_Character();
    Create_MainToolPanel();

    // The paste canvas: transparent (the girl shows through) until button 7 snapshots her. It
    // covers the paste only, in whole pixels: the snapshot, and the frame that first shows it,
    // cost that part of the screen rather than all of it.
    const engine::Rect area = paste->node_to_world_transform().apply(
        engine::Rect(0, 0, paste->content_size().width, paste->content_size().height));
    const float left = std::floor(area.min_x()), bottom = std::floor(area.min_y());
    const float right = std::ceil(area.max_x()), top = std::ceil(area.max_y());
    render_texture =
        engine::RenderTexture::create(static_cast<int>(right - left), static_cast<int>(top - bottom));
    render_texture->set_origin(Vec2(left, bottom));
    render_texture->set_position((left + right) / 2, (bottom + top) / 2);
    // Shown only while it holds the snapshot: a clear canvas over the whole screen would cost
    // a picture's worth of drawing in every frame and change nothing.
    render_texture->set_visible(false);
    add_child(render_texture, 3);
    brush = engine::Sprite::create("fire.png");
    brush->set_position(12000, 12000);
    brush->set_scale(5);
    brush->set_blend_func(engine::BlendFunc::erase());
    add_child(brush, -1);

    start_with_first_button();
    add_corner_buttons(Vec2(60, 500), Vec2(60, 380));
    activities::prepare_completion(this);
    return true;
}

void UnderArms::Create_Character() {
    add_character_layer();
    body = add_on_character("UnderArms_char.png", 384, 512, 1);
    dirt = add_on_character("UnderArms_dart.png", 389.990143f, 638.791321f, 1);
    paste = add_on_character("UnderArms_Haldi.png", 384, 632.801208f, 1);
    // Stays hidden until setMask() has taken its snapshot. Its size and place can be measured
    // while hidden.
    paste->set_visible(false);
    left_tuft = add_on_character("UnderArms_bal_Left.png", kLeftTuft.x, kLeftTuft.y, 1);
    right_tuft = add_on_character("UnderArms_bal_Right.png", kRightTuft.x, kRightTuft.y, 1);
    left_smell = add_on_character("UnderArms_Smell_Left.png", kLeftTuft.x, kLeftTuft.y, 1);
    right_smell = add_on_character("UnderArms_Smell_Right.png", kRightTuft.x, kRightTuft.y, 1);
    // spray() and trim() accept a target only with this tag.
    for (engine::Sprite* s : {left_tuft, right_tuft, left_smell, right_smell})
        s->set_tag(activities::kWaiting);
    for (int i = 0; i < kPimples; ++i) {
        pimples[i] = add_on_character("Pimpal.png", kPimplePoints[i].x, kPimplePoints[i].y, 1);
        pimples[i]->set_tag(activities::kWaiting);
    }
    for (int i = 0; i < kBubbles; ++i) {
        bubbles[i] = add_bubble(kBubblePoints[i].x, kBubblePoints[i].y, 3);
        // Made at the origin, then moved onto its bubble in the loop below, copying a position
        // that is already converted from design units.
        drops[i] = add_waiting("Feet_Spa_drop_feetspa.png", 0, 0, 3);
    }
    for (int i = 0; i < kBubbles; ++i) drops[i]->set_position(bubbles[i]->position());
    // Invisible markers spread over the paste. paint() does not measure the erased area; it counts
    // how many of these the probe has reached.
    for (int i = 0; i < underarm::kPaintPointCount; ++i)
        paint_points[i] =
            add_waiting("fire.png", underarm::kPaintPoints[i].x, underarm::kPaintPoints[i].y, 20, 2);
}

void UnderArms::Create_MainToolPanel() {
    add_tool_panel();
    const Vec2 centre(0.5f, 0.5f);
    tools[1] = add_tool("UnderArms_sprey_Use.png", kParkedX, 854.436462f, centre, 100);
    tools[2] = add_tool("UnderArms_Trimmer_use_1.png", kParkedX, 854.436462f, centre, 100);
    tools[2]->run_action(engine::RepeatForever::create(
        engine::Animate::create({"UnderArms_Trimmer_use_1.png", "UnderArms_Trimmer_use_2.png"}, 0.2f)));
    tools[3] = add_tool("Feet_Spa_soap_Use.png", kParkedX, 854.436462f, centre, 100);
    // The shower and the paste bowl stand on the scene itself, above the paste canvas.
    // Held at the grip as in the hair spa, so that its water falls on the point it rinses, 150
    // above the finger.
    tools[4] = add_sprite("face_spa_Shower_Use.png", kParkedX, 480.722351f, 1, 100);
    tools[4]->set_anchor_point(Vec2(activities::kShowerGripX, activities::kShowerGripY));
    shower_particle = engine::ParticleSystem::create("shower_particle.plist");
    shower_particle->set_scale(scaleX, scaleY);
    shower_particle->set_position(activities::kShowerWaterX, activities::kShowerWaterY);
    shower_particle->set_rotation(activities::kShowerWaterTurn);
    tools[4]->add_child(shower_particle, 1);
    tools[5] = add_tool("Feet_Spa_towel_Use.png", kParkedX, 480.722351f, centre, 100);
    tools[8] = tools[5];
    tools[6] = add_tool("BackSpa_pimpleRemover_Use.png", kParkedX, 480.722351f, centre, 100);
    tools[7] = add_sprite("UnderArms_Use_Haldi.png", kParkedX, 478.055878f, 1, 100);

    probe = add_probe(kParkedX, 854.436462f);
    probe->set_local_z_order(100);
}

// Preparation for a step happens before bring_tool(), so that the tool arrives with counters,
// probe and canvas ready.
void UnderArms::on_tool_button(int tag) {
    if (tag == 5 && !drying_started) {
        // The towel's pass starts from nothing, once: a second press mid-step keeps what is
        // dried, since a dried drop is never counted again.
        drying_started = true;
        // rinse() counts down to 0, but dry() counts up to all the drops, so the count must start
        // at exactly 0.
        touched_count = 0;
        probe->set_scale(3);
    }
    // Before the bowl is brought in, so that the snapshot does not catch it over the girl.
    if (tag == 7) setMask();
    bring_tool(tools[tag]);
    // Another press would run setMask() again and cover the paste already uncovered with a fresh
    // snapshot.
    if (tag == 7) MainTool_Button_Desable();
}

void UnderArms::setMask() {
    // Drawn in the scene's own units, as the canvas itself is shown: the host's squeeze of the
    // scene applies once, when the canvas is drawn, and the snapshot lies on the girl.
    render_texture->begin_with_clear(engine::Color4B(0, 0, 0, 0));
    for (engine::Node* n : std::initializer_list<engine::Node*>{
             body, panel_background, paste, tools[7], left_tuft, right_tuft, left_smell, right_smell})
        render_texture->visit(*n, *this);
    for (engine::Sprite* p : pimples) render_texture->visit(*p, *this);
    render_texture->end();
    render_texture->set_visible(true);
    paste->set_visible(true);
}

bool UnderArms::onTouchBegan(Vec2 p) {
    // Starts a new stroke at this touch; otherwise the first move would draw a line from where the
    // last stroke ended.
    previous_point = p;
    return true;
}

void UnderArms::onTouchMoved(Vec2 p) {
    ToolScene::onTouchMoved(p);
    previous_point = p;
}

// ---- the steps, in the order of play ----

const activities::Step* UnderArms::step(int k) const {
    using U = UnderArms;
    using activities::step;
    static const activities::Step kSteps[] = {
        // Each row: the move, the goal, the end, and where the helping hand takes the tool.
        {},  // no step 0
        // spray: each cloud plays its own one-shot sound
        step(&U::spray, &U::sprayed, ends(false, 1.0f)).toward(218, 533),
        step(&U::trim, &U::trimmed, ends(true, 1.0f)).toward(218, 533),
        step(&U::soap, &U::soaped, ends(true, 1.0f)).toward(163, 602),
        step(&U::rinse, &U::rinsed, ends(true, 1.0f, true)).toward(163, 452),
        step(&U::dry, &U::dried, ends(true, 1.0f, true)).toward(163, 602),
        // picker: each pimple plays its own tap
        step(&U::pick, &U::picked, ends(false, 2.0f)).toward(196, 513),
        step(&U::paint, &U::painted, ends(true, 1.0f), &U::paste_shows_whole).toward(240, 620),
        // towel again; the overlay follows
        step(&U::wipe, &U::wiped, ends(true, 2.0f)).toward(384, 633),
    };
    return k >= 1 && k <= kTools ? &kSteps[k] : nullptr;
}

// Step 1: the spray, one smell cloud at a time.
void UnderArms::spray(Vec2 p) {
    tools[1]->set_position(p);
    engine::Sprite* cloud = nullptr;
    if (probe_hits(left_smell) && left_smell->tag() == activities::kWaiting)
        cloud = left_smell;
    else if (probe_hits(right_smell) && right_smell->tag() == activities::kWaiting)
        cloud = right_smell;
    if (!cloud) return;
    play("Spray_particle.mp3");
    ++sprayed_count;
    cloud->set_tag(activities::kTreated);
    fade_to(cloud, 1.0f, 0);
}
bool UnderArms::sprayed() const { return sprayed_count >= 2; }

// Step 2: the trimmer, buzzing from the first move.
void UnderArms::trim(Vec2 p) {
    tools[2]->set_position(p);
    start_tool_loop("trimmer sound.mp3");
    engine::Sprite* tuft = nullptr;
    if (probe_hits(left_tuft) && left_tuft->tag() == activities::kWaiting)
        tuft = left_tuft;
    else if (probe_hits(right_tuft) && right_tuft->tag() == activities::kWaiting)
        tuft = right_tuft;
    if (!tuft) return;
    ++trimmed_count;
    tuft->set_tag(activities::kTreated);
    fade_to(tuft, 0.5f, 0);
    engine::ParticleSystem* hairs = engine::ParticleSystem::create("eyebrow.plist");
    hairs->set_scale(scaleX, scaleY);
    hairs->set_position(tuft->position());
    add_child(hairs, 100);
}
bool UnderArms::trimmed() const { return trimmed_count >= 2; }

// Step 3: the soap lathers the fourteen spots.
void UnderArms::soap(Vec2 p) {
    tools[3]->set_position(p);
    for (engine::Sprite* b : bubbles) {
        if (!probe_hits(b) || b->tag() != activities::kWaiting) continue;
        start_tool_loop("Bubble_playing.mp3");
        ++touched_count;
        b->set_tag(activities::kTreated);
        fade_to(b, 1.0f, 255);
    }
}
bool UnderArms::soaped() const { return touched_count >= kBubbles; }

// Step 4: the shower rinses the lather; every other spot leaves a dripping drop.
void UnderArms::rinse(Vec2 p) {
    tools[4]->set_position(p);
    probe->set_position(p.x, p.y + 150);
    probe->set_scale(3);
    const float drip = 30 * visibleSize.height / 1024;
    for (int i = 0; i < kBubbles; ++i) {
        engine::Sprite* b = bubbles[i];
        if (!probe_hits(b) || b->tag() != activities::kTreated) continue;
        start_tool_loop("shower_playing.mp3");
        --touched_count;
        b->set_tag(activities::kWaiting);
        fade_to(b, 0.5f, 0);
        if (i % 2 == 1) {
            engine::Sprite* d = drops[i];
            fade_to(d, 0.5f, 255);
            d->run_action(engine::Sequence::create(
                {engine::DelayTime::create(0.5f), engine::CallFunc::create([d, drip] {
                     d->run_action(engine::RepeatForever::create(
                         engine::Sequence::create({engine::MoveBy::create(1.0f, Vec2(0, -drip)),
                                                   engine::MoveBy::create(0, Vec2(0, drip))})));
                 })}));
        }
    }
}
bool UnderArms::rinsed() const { return touched_count <= 0; }

// Step 5: the towel dries all fourteen spots, the seven without a drop included.
void UnderArms::dry(Vec2 p) {
    tools[5]->set_position(p);
    for (engine::Sprite* d : drops) {
        if (!probe_hits(d) || d->tag() != activities::kWaiting) continue;
        start_tool_loop("towel_playing.mp3");
        ++touched_count;
        d->set_tag(activities::kTreated);
        fade_to(d, 0.5f, 0);
        fade_to(dirt, 0.5f, 0);  // restarted at every drop: gone 0.5 s after the first
    }
}
bool UnderArms::dried() const { return touched_count >= kBubbles; }

// Step 6: the picker, pimple by pimple.
void UnderArms::pick(Vec2 p) {
    tools[6]->set_position(p.x - 30, p.y + 50);
    probe->set_position(p.x - 75, p.y + 105);
    for (engine::Sprite* pm : pimples) {
        if (!probe_hits(pm) || pm->tag() != activities::kWaiting) continue;
        play("Tap sound.mp3");
        pm->set_tag(activities::kTreated);
        pm->set_visible(false);
        ++picked_count;
        engine::ParticleSystem* like = engine::ParticleSystem::create("like.plist");
        like->set_scale(scaleX, scaleY);
        like->set_position(pm->position());
        add_child(like, 100);
    }
}
bool UnderArms::picked() const { return picked_count >= kPimples; }

// Step 7: the paste, painted through the snapshot along the finger's path.
void UnderArms::paint(Vec2 p) {
    probe->set_scale(4 * average_scale());
    const bool left = p.x <= visibleSize.width / 768 * 384;
    const float side = left ? -1.0f : 1.0f;
    engine::Sprite* bowl = tools[7];
    bowl->set_flipped_x(!left);
    bowl->set_position(p.x + side * 40, p.y + 40);
    probe->set_position(p.x + side * 80, p.y + 80);
    const uint64_t frame = engine::Director::get().frames();
    if (frame != stamp_frame) stamp_frame = frame, frame_stamps = 0;
    last_stamps = underarm::stamp_stroke(*render_texture, *brush, p, previous_point, Vec2(side * 80, 80),
                                         underarm::kMaxStampsPerFrame - frame_stamps);
    frame_stamps += last_stamps;

    for (engine::Sprite* pt : paint_points) {
        if (!probe_hits(pt) || pt->tag() != activities::kWaiting) continue;
        start_tool_loop("Cream_playing.mp3");
        pt->set_tag(activities::kTreated);
        if (++painted_count >= underarm::kPaintPointCount) break;
    }
}
bool UnderArms::painted() const { return painted_count >= underarm::kPaintPointCount; }
void UnderArms::paste_shows_whole() {
    paste->set_visible(true);
    render_texture->clear(engine::Color4B(0, 0, 0, 0));
    render_texture->set_visible(false);
}

// Step 8: the towel wipes the paste off; the hitting move that finds it all but gone ends it.
void UnderArms::wipe(Vec2 p) {
    tools[8]->set_position(p);
    if (!probe_hits(paste)) return;
    if (paste->opacity() < 5) {
        paste->set_opacity(0);
        paste_wiped = true;
        return;
    }
    start_tool_loop("towel_playing.mp3");
    paste->set_opacity(static_cast<uint8_t>(paste->opacity() - 5));
}
bool UnderArms::wiped() const { return paste_wiped; }
