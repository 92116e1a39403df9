#include "activities/underarm/UnderArms.h"

#include <cstdio>
#include <string>

#include "app/game_state.h"
#include "app/scene_registry.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/random.h"
#include "menus/Setting_Playarea.h"

namespace {

using engine::Vec2;

struct Point {
    float x, y;
};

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

// Where a pressed tool comes in.
constexpr Point kToolStage{700, 854};
constexpr float kOffStageX = 1200;

// What completing each step does beyond the common end (loop stopped where a loop runs,
// `selected_tool` done, tool out, celebration, buttons).
struct StepEnd {
    bool stops_loop;
    bool probe_back_to_one;
    float particle_after;
    int next_button;  // 0: none; the overlay follows
};
constexpr std::array<StepEnd, UnderArms::kTools + 1> kStepEnds{{
    {false, false, 0, 0},     // no step 0
    {false, false, 1.0f, 2},  // spray: each cloud plays its own one-shot sound
    {true, false, 1.0f, 3},   // trimmer
    {true, false, 1.0f, 4},   // soap
    {true, true, 1.0f, 5},    // shower
    {true, true, 1.0f, 6},    // towel
    {false, false, 2.0f, 7},  // picker: each pimple plays its own tap
    {true, false, 1.0f, 8},   // paste
    {true, false, 2.0f, 0},   // towel again
}};

constexpr std::array<const char*, 6> kCelebrations{{"attrection_star.plist", "dress.plist",
                                                    "ExplodingRing.plist", "like.plist",
                                                    "Tool_Completion.plist", "ToolCompleteParticle.plist"}};
constexpr std::array<const char*, 10> kPraise{{"cool.mp3", "Fantastic!.mp3", "good.mp3", "nice.mp3",
                                               "nice1.mp3", "ohwow.mp3", "owsome.mp3", "Perfect.mp3",
                                               "pretty.mp3", "nice1.mp3"}};

engine::Audio& audio() { return engine::Audio::get(); }
void play(const char* file) { audio().play_effect(file, false); }

uint8_t minus(uint8_t opacity, int step) { return static_cast<uint8_t>(opacity > step ? opacity - step : 0); }

}  // namespace

GP_REGISTER_SCENE(UnderArms)

bool UnderArms::build() {
    ::Setting_UnderArms = Setting_Playarea::create();
    if (::Setting_UnderArms) {
        ::Setting_UnderArms->set_position(0, 0);
        add_child(::Setting_UnderArms, 1000);
    }

    engine::Sprite* bg = add_sprite("UnderArms_bg.jpg", 384, 512);
    bg->set_position(visibleSize.width / 2, visibleSize.height / 2);
    engine::ParticleSystem* saffron = engine::ParticleSystem::create("Saffron_bg.plist");
    saffron->set_scale(scaleX, scaleY);
    saffron->set_position(design_point(384, 512));
    add_child(saffron, 0);

    Create_Character();
    Create_MainToolPanel();

    // The paste canvas: transparent (the girl shows through) until button 7 snapshots her.
    render_texture = engine::RenderTexture::create(768, 1024);
    render_texture->set_position(384, 512);
    add_child(render_texture, 3);
    brush = engine::Sprite::create("fire.png");
    brush->set_position(12000, 12000);
    brush->set_scale(5);
    brush->set_blend_func(engine::BlendFunc::erase());
    add_child(brush, -1);

    MainTool_Button_Desable();
    buttons[1]->set_enabled(true);
    buttons[1]->set_opacity(255);

    corner = activities::add_corner_buttons(this, Vec2(60, 500), Vec2(60, 380));
    return true;
}

void UnderArms::Create_Character() {
    character_layer = engine::ColorLayer::create(engine::Color4B(123, 23, 22, 2),
                                                 visibleSize.width * visibleSize.width / 768,
                                                 visibleSize.height * visibleSize.height / 1024);
    character_layer->set_position(0, 0);
    add_child(character_layer, 1);
    engine::Node* layer = character_layer;

    body = add_sprite("UnderArms_char.png", 384, 512, 1, 1, layer);
    dirt = add_sprite("UnderArms_dart.png", 389.990143f, 638.791321f, 1, 1, layer);
    paste = add_sprite("UnderArms_Haldi.png", 384, 632.801208f, 1, 1, layer);
    paste->set_visible(false);
    left_tuft = add_sprite("UnderArms_bal_Left.png", kLeftTuft.x, kLeftTuft.y, 1, 1, layer);
    right_tuft = add_sprite("UnderArms_bal_Right.png", kRightTuft.x, kRightTuft.y, 1, 1, layer);
    left_smell = add_sprite("UnderArms_Smell_Left.png", kLeftTuft.x, kLeftTuft.y, 1, 1, layer);
    right_smell = add_sprite("UnderArms_Smell_Right.png", kRightTuft.x, kRightTuft.y, 1, 1, layer);
    for (engine::Sprite* s : {left_tuft, right_tuft, left_smell, right_smell}) s->set_tag(1);
    for (int i = 0; i < kPimples; ++i) {
        pimples[i] = add_sprite("Pimpal.png", kPimplePoints[i].x, kPimplePoints[i].y, 1, 1, layer);
        pimples[i]->set_tag(1);
    }

    const float avg = average_scale();
    for (int i = 0; i < kBubbles; ++i) {
        bubbles[i] = add_sprite("face_spa_babble.png", kBubblePoints[i].x, kBubblePoints[i].y, 1, 3, layer);
        bubbles[i]->set_opacity(0);
        bubbles[i]->set_tag(1);
        bubbles[i]->run_action(engine::RepeatForever::create(engine::Sequence::create(
            {engine::ScaleTo::create(0.5f, 0.95f * avg), engine::ScaleTo::create(0.5f, avg)})));
        drops[i] = add_sprite("Feet_Spa_drop_feetspa.png", 0, 0, 1, 3, layer);
        drops[i]->set_opacity(0);
        drops[i]->set_tag(1);
    }
    for (int i = 0; i < kBubbles; ++i) drops[i]->set_position(bubbles[i]->position());

    for (int i = 0; i < underarm::kPaintPointCount; ++i) {
        const underarm::PaintPoint& at = underarm::kPaintPoints[i];
        paint_points[i] = add_sprite("fire.png", at.x, at.y, 2, 20, layer);
        paint_points[i]->set_opacity(0);
        paint_points[i]->set_tag(1);
    }
}

void UnderArms::Create_MainToolPanel() {
    panel_background = add_sprite("MakeUp_MainPanel.png", 0, 0, 1, 10);
    panel_background->set_position(visibleSize.width / 2, 125);

    tool_list = engine::ListView::create();
    tool_list->set_direction(engine::ListView::Direction::Horizontal);
    tool_list->set_bounce_enabled(true);
    tool_list->set_scroll_bar_enabled(false);
    tool_list->set_touch_enabled(true);
    tool_list->set_content_size(engine::Size(visibleSize.width, 300));
    tool_list->set_position(0, visibleSize.height / 2 - 500);
    tool_list->set_items_margin(100);
    add_child(tool_list, 10);
    for (int n = 1; n <= kTools; ++n) {
        char file[64];
        std::snprintf(file, sizeof file, "UnderArms_UnderArms_MainTool_%d.png", n);
        engine::Button* b = engine::Button::create(file, file);
        b->set_tag(n);
        b->add_touch_event_listener(
            [this](engine::Node* sender, engine::TouchEventType type) { Main_Button_clicked(sender, type); });
        tool_list->push_back_item(b);
        buttons[n] = b;
    }

    engine::Node* layer = character_layer;
    tools[1] = add_sprite("UnderArms_sprey_Use.png", kOffStageX, 854.436462f, 1, 100, layer);
    tools[2] = add_sprite("UnderArms_Trimmer_use_1.png", kOffStageX, 854.436462f, 1, 100, layer);
    tools[2]->run_action(engine::RepeatForever::create(
        engine::Animate::create({"UnderArms_Trimmer_use_1.png", "UnderArms_Trimmer_use_2.png"}, 0.2f)));
    tools[3] = add_sprite("Feet_Spa_soap_Use.png", kOffStageX, 854.436462f, 1, 100, layer);
    tools[4] = add_sprite("face_spa_Shower_Use.png", kOffStageX, 480.722351f, 1, 100);
    tools[4]->set_anchor_point(Vec2(0.6f, 0.8f));
    shower_particle = engine::ParticleSystem::create("shower_particle.plist");
    shower_particle->set_scale(scaleX, scaleY);
    shower_particle->set_position(30, 150);
    tools[4]->add_child(shower_particle, 1);
    tools[5] = add_sprite("Feet_Spa_towel_Use.png", kOffStageX, 480.722351f, 1, 100, layer);
    tools[8] = tools[5];
    tools[6] = add_sprite("BackSpa_pimpleRemover_Use.png", kOffStageX, 480.722351f, 1, 100, layer);
    tools[7] = add_sprite("UnderArms_Use_Haldi.png", kOffStageX, 478.055878f, 1, 100);

    probe = add_sprite("Pimpal.png", kOffStageX, 854.436462f, 1, 100, layer);
    probe->set_visible(false);
}

void UnderArms::MainTool_Button_Desable() {
    for (int n = 1; n <= kTools; ++n) {
        buttons[n]->set_enabled(false);
        buttons[n]->set_opacity(150);
    }
}

void UnderArms::Main_Button_clicked(engine::Node* sender, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || !sender) return;
    press(sender->tag());
}

void UnderArms::press(int tag) {
    if (tag < 1 || tag > kTools) return;
    play("click.mp3");
    const int was = selected_tool;
    selected_tool = tag;
    const float avg = average_scale();
    buttons[tag]->run_action(engine::Sequence::create(
        {engine::ScaleTo::create(0.3f, 0.8f * avg), engine::ScaleTo::create(0.3f, avg)}));
    if (tag == 5 && was != 5) {
        // The towel's pass starts from nothing; a second press of the same button mid-step keeps
        // what is dried, since the dried drops are not counted again.
        touched_count = 0;
        probe->set_scale(3);
    }
    if (tag == 7) setMask();
    tools[tag]->run_action(engine::EaseBackInOut::create(
        engine::MoveTo::create(0.5f, design_point(kToolStage.x, kToolStage.y))));
    if (tag == 7) MainTool_Button_Desable();
}

void UnderArms::setMask() {
    render_texture->begin_with_clear(engine::Color4B(0, 0, 0, 0));
    for (engine::Node* n : {static_cast<engine::Node*>(body), static_cast<engine::Node*>(panel_background),
                            static_cast<engine::Node*>(paste), static_cast<engine::Node*>(tools[7]),
                            static_cast<engine::Node*>(left_tuft), static_cast<engine::Node*>(right_tuft),
                            static_cast<engine::Node*>(left_smell), static_cast<engine::Node*>(right_smell)})
        render_texture->visit(*n);
    for (engine::Sprite* p : pimples) render_texture->visit(*p);
    render_texture->end();
    paste->set_visible(true);
}

bool UnderArms::onTouchBegan(Vec2 p) {
    previous_point = p;
    return true;
}

bool UnderArms::hits(const engine::Node* target) const {
    return probe->bounding_box().intersects(target->bounding_box());
}

void UnderArms::touch_moved(Vec2 p) {
    probe_to(p.x, p.y);
    switch (selected_tool) {
        case 1:
            spray(p);
            break;
        case 2:
            trim(p);
            break;
        case 3:
            soap(p);
            break;
        case 4:
            rinse(p);
            break;
        case 5:
            dry(p);
            break;
        case 6:
            pick(p);
            break;
        case 7:
            paint(p);
            break;
        case 8:
            wipe(p);
            break;
        default:
            break;
    }
    previous_point = p;
}

void UnderArms::touch_ended(Vec2) { stop_loop(); }

void UnderArms::spray(Vec2 p) {
    tools[1]->set_position(p);
    engine::Sprite* cloud = nullptr;
    if (hits(left_smell) && left_smell->tag() == 1)
        cloud = left_smell;
    else if (hits(right_smell) && right_smell->tag() == 1)
        cloud = right_smell;
    if (!cloud) return;
    play("Spray_particle.mp3");
    ++sprayed_count;
    cloud->set_tag(2);
    cloud->run_action(engine::FadeOut::create(1.0f));
    if (sprayed_count == 2) complete_step(1);
}

void UnderArms::trim(Vec2 p) {
    tools[2]->set_position(p);
    start_loop("trimmer sound.mp3");
    engine::Sprite* tuft = nullptr;
    if (hits(left_tuft) && left_tuft->tag() == 1)
        tuft = left_tuft;
    else if (hits(right_tuft) && right_tuft->tag() == 1)
        tuft = right_tuft;
    if (!tuft) return;
    ++trimmed_count;
    tuft->set_tag(2);
    tuft->run_action(engine::FadeOut::create(0.5f));
    engine::ParticleSystem* hairs = engine::ParticleSystem::create("eyebrow.plist");
    hairs->set_scale(scaleX, scaleY);
    hairs->set_position(tuft->position());
    add_child(hairs, 100);
    if (trimmed_count == 2) complete_step(2);
}

void UnderArms::soap(Vec2 p) {
    tools[3]->set_position(p);
    for (engine::Sprite* b : bubbles) {
        if (selected_tool != 3) break;
        if (!hits(b) || b->tag() != 1) continue;
        start_loop("Bubble_playing.mp3");
        ++touched_count;
        b->set_tag(2);
        b->run_action(engine::FadeIn::create(1.0f));
        if (touched_count >= kBubbles) complete_step(3);
    }
}

void UnderArms::rinse(Vec2 p) {
    tools[4]->set_position(p);
    probe_to(p.x, p.y + 150);
    probe->set_scale(3);
    const float drip = 30 * visibleSize.height / 1024;
    for (int i = 0; i < kBubbles && selected_tool == 4; ++i) {
        engine::Sprite* b = bubbles[i];
        if (!hits(b) || b->tag() != 2) continue;
        start_loop("shower_playing.mp3");
        --touched_count;
        b->set_tag(1);
        b->run_action(engine::FadeOut::create(0.5f));
        if (i % 2 == 1) {
            engine::Sprite* d = drops[i];
            d->run_action(engine::Sequence::create(
                {engine::FadeIn::create(0.5f), engine::CallFunc::create([d, drip] {
                     d->run_action(engine::RepeatForever::create(
                         engine::Sequence::create({engine::MoveBy::create(1.0f, Vec2(0, -drip)),
                                                   engine::MoveBy::create(0, Vec2(0, drip))})));
                 })}));
        }
        if (touched_count <= 0) complete_step(4);
    }
}

void UnderArms::dry(Vec2 p) {
    tools[5]->set_position(p);
    for (engine::Sprite* d : drops) {
        if (selected_tool != 5) break;
        if (!hits(d) || d->tag() != 1) continue;
        start_loop("towel_playing.mp3");
        ++touched_count;
        d->set_tag(2);
        d->run_action(engine::FadeOut::create(0.5f));
        dirt->stop_all_actions();
        dirt->run_action(engine::FadeOut::create(0.5f));
        if (touched_count >= kBubbles) complete_step(5);
    }
}

void UnderArms::pick(Vec2 p) {
    tools[6]->set_position(p.x - 30, p.y + 50);
    probe_to(p.x - 75, p.y + 105);
    for (engine::Sprite* pm : pimples) {
        if (!hits(pm) || pm->tag() != 1) continue;
        play("Tap sound.mp3");
        pm->set_tag(2);
        pm->set_visible(false);
        ++picked_count;
        engine::ParticleSystem* like = engine::ParticleSystem::create("like.plist");
        like->set_scale(scaleX, scaleY);
        like->set_position(pm->position());
        add_child(like, 100);
    }
    if (picked_count == kPimples && selected_tool == 6) complete_step(6);
}

void UnderArms::paint(Vec2 p) {
    probe->set_scale(4 * average_scale());
    const bool left = p.x <= visibleSize.width / 768 * 384;
    const float side = left ? -1.0f : 1.0f;
    engine::Sprite* tool = tools[7];
    tool->set_flipped_x(!left);
    tool->set_position(p.x + side * 40, p.y + 40);
    probe_to(p.x + side * 80, p.y + 80);
    last_stamps = underarm::stamp_stroke(*render_texture, *brush, p, previous_point, Vec2(side * 80, 80));

    for (engine::Sprite* pt : paint_points) {
        if (!hits(pt) || pt->tag() != 1) continue;
        start_loop("Cream_playing.mp3");
        pt->set_tag(2);
        if (++painted_count >= underarm::kPaintPointCount) {
            paste->set_visible(true);
            render_texture->clear(engine::Color4B(0, 0, 0, 0));
            complete_step(7);
            break;
        }
    }
}

void UnderArms::wipe(Vec2 p) {
    tools[8]->set_position(p);
    if (!hits(paste)) return;
    if (paste->opacity() < 5) {
        paste->set_opacity(0);
        complete_step(8);
        return;
    }
    start_loop("towel_playing.mp3");
    paste->set_opacity(minus(paste->opacity(), 5));
}

void UnderArms::complete_step(int step) {
    const StepEnd& end = kStepEnds[step];
    if (end.stops_loop) stop_loop();
    if (end.probe_back_to_one) probe->set_scale(1);
    selected_tool = kStepDone;
    engine::Sprite* tool = tools[step];
    tool->run_action(
        engine::Sequence::create({engine::DelayTime::create(0.3f),
                                  engine::EaseBackInOut::create(engine::MoveTo::create(
                                      0.5f, Vec2(design_point(kOffStageX, 0).x, tool->position_y())))}));
    particle_point = Vec2(384, 512);
    schedule_once([this](float dt) { Particle(dt); }, end.particle_after, "Particle");
    MainTool_Button_Desable();
    if (end.next_button) {
        buttons[end.next_button]->set_enabled(true);
        buttons[end.next_button]->set_opacity(255);
    } else {
        schedule_once([this](float dt) { ComleteView(dt); }, 1.0f, "ComleteView");
    }
}

void UnderArms::start_loop(const char* file) {
    if (::Is_Effect_Sound_Playing) return;
    ::Is_Effect_Sound_Playing = true;
    ::Effect_sound = audio().play_effect(file, true);
}

void UnderArms::stop_loop() {
    ::Is_Effect_Sound_Playing = false;
    audio().stop_effect(::Effect_sound);
}

void UnderArms::Particle(float) {
    const char* file = kCelebrations[engine::random_u32() % kCelebrations.size()];
    particle = engine::ParticleSystem::create(file);
    particle->set_position(particle_point);
    particle->set_scale(scaleX, scaleY);
    add_child(particle, 100);
    play(kPraise[engine::random_u32() % kPraise.size()]);
}

void UnderArms::ComleteView(float) {
    activities::ComleteView(this, activities::CompletionScene::UnderArms, overlay);
}

void UnderArms::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) ask_host_to_leave(true);
}

void UnderArms::on_exit() {
    // Leaving with a tool in hand never gets the lift that stops its loop.
    if (::Is_Effect_Sound_Playing) stop_loop();
    app::SceneClass<UnderArms>::on_exit();
}
