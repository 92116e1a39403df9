/*
 * Plays the face spa's steps through simulated touches, so tests can reach a given step or finish
 * one without spelling out its moves. The scene's current_tool tells where play stands; from there
 * each step becomes a finger path, aimed by subtracting the marker's offset, and a drag sends that
 * path to the harness one move per frame. Start the scene before using the play helpers, since
 * they read its nodes directly.
 */
#include "facespa_fixture.h"

#include "app/game_state.h"
#include "app/scene_registry.h"
#include "engine/director.h"
#include "engine/jni.h"

namespace facespatest {

using engine::Vec2;

void FaceSpaTest::start() {
    ASSERT_TRUE(h_->run_scene("spa_screen_playarea"));
    h_->frames(1);
    ASSERT_NE(spa(), nullptr);
}

// The marker sits at tool plus offset, so the offset is subtracted: for step 2 and target (400,
// 500) the tool goes to (480, 430). The step indexes the table unchecked and must stay within 0 to
// 11.
Vec2 FaceSpaTest::tool_for_marker(int step, Vec2 target) {
    // The marker's offset from the tool while it is moved.
    static const Vec2 kOffsets[] = {{0, 0},    {0, 0}, {-80, 70}, {-45, 40}, {-50, 50}, {-120, 30},
                                    {-50, 20}, {0, 0}, {-80, 40}, {0, 0},    {0, 0},    {0, 30}};
    return target - kOffsets[step];
}

void FaceSpaTest::drag_from_strip(engine::Node* panel, const std::vector<Vec2>& path, bool lift) {
    const Vec2 from = on_screen(panel);
    h_->down(from.x, from.y);
    h_->frames(1);
    Vec2 last = from;
    for (Vec2 p : path) {
        h_->move(p.x, p.y);
        h_->frames(1);
        last = p;
    }
    if (lift) {
        h_->up(last.x, last.y);
        h_->frames(1);
    }
}

// Starts one pixel left, then alternates, so neighbouring points lie two pixels apart.
std::vector<Vec2> FaceSpaTest::wiggle(Vec2 at, int n) {
    std::vector<Vec2> out;
    for (int i = 0; i < n; ++i) out.push_back(at + Vec2(i % 2 ? 1.0f : -1.0f, 0));
    return out;
}

// Begins at the step in play, so a `last` already passed plays nothing.
void FaceSpaTest::play_through(int last) {
    for (int step = spa()->current_tool; step <= last; ++step) play_step(step);
}

// Node pointers taken before this call belong to the old scene; use the returned one. Step 1 plays
// nothing beforehand.
spa_screen_playarea* FaceSpaTest::restart_at(int step) {
    TearDown();
    SetUp();
    start();
    play_through(step - 1);
    return spa();
}

engine::Node* FaceSpaTest::strip_picture(int step) const {
    spa_screen_playarea* s = spa();
    engine::Node* const pictures[] = {
        s->panel_applier,        s->panel_shower,         s->panel_dark_remover, s->panel_tweezers,
        s->panel_pimple_remover, s->panel_dot_plate,      s->panel_cream,        s->panel_shower2,
        s->panel_left_cucumber,  s->panel_right_cucumber, s->panel_steamer};
    return step >= 1 && step <= 11 ? pictures[step - 1] : nullptr;
}

void FaceSpaTest::play_step(int step) {
    spa_screen_playarea* s = spa();
    auto marker_on = [&](int step, const engine::Node* target, int n) {
        return wiggle(tool_for_marker(step, target->position()), n);
    };
    // Visits the targets in order, so five targets at two moves each give a path of ten points.
    auto visit = [&](int step, const auto& targets, int per_target) {
        std::vector<Vec2> path;
        for (const engine::Node* t : targets)
            for (Vec2 p : wiggle(tool_for_marker(step, t->position()), per_target)) path.push_back(p);
        return path;
    };
    {
        switch (step) {
            case 1:
                // The mask gains 3 opacity a move: 79 moves leave it at 237 and the 80th ends the
                // step.
                drag_from_strip(s->panel_applier, marker_on(1, s->face_mask, 80));
                break;
            case 2: {
                std::vector<Vec2> path = visit(2, s->drops, 2);
                for (Vec2 p : marker_on(2, s->face_mask, 69)) path.push_back(p);
                drag_from_strip(s->panel_shower, path);
                break;
            }
            case 3: {
                // Both circles must fade before the step ends, so one drag covers the left and
                // then the right.
                std::vector<Vec2> path = marker_on(3, s->left_dark, 103);
                for (Vec2 p : marker_on(3, s->right_dark, 103)) path.push_back(p);
                drag_from_strip(s->panel_dark_remover, path);
                break;
            }
            case 4:
                drag_from_strip(s->panel_tweezers, visit(4, s->hairs, 2));
                break;
            case 5:
            case 6: {
                // Each spot shrinks for a second after the marker last covered it, so the finger
                // visits them all, rests off the face, and moves once more to finish.
                auto& targets = step == 5 ? s->pimples : s->red_spots;
                engine::Node* panel = strip_picture(step);
                // The finger stays down here because the lift comes only after the spots have
                // shrunk.
                drag_from_strip(panel, visit(step, targets, 2), false);
                h_->move(700, 900);
                h_->frames(70);
                h_->move(701, 900);
                h_->frames(1);
                h_->up(701, 900);
                h_->frames(1);
                break;
            }
            case 7:
                drag_from_strip(s->panel_cream, marker_on(7, s->cream_mask, 80));
                break;
            case 8:
                // Each move takes 10 opacity off: 23 leave 25, and the 24th ends the step.
                drag_from_strip(s->panel_shower2, marker_on(8, s->cream_mask, 24));
                break;
            case 9:
                drag_from_strip(s->panel_left_cucumber, marker_on(9, s->left_eye_cucumber, 2));
                break;
            case 10:
                drag_from_strip(s->panel_right_cucumber, marker_on(10, s->right_eye_cucumber, 2));
                break;
            case 11:
                // These are plain tool positions with no marker offset; the first move starts the
                // steam's timer.
                drag_from_strip(s->panel_steamer, {{384, 600}, {390, 600}, {384, 610}});
                break;
        }
        // Touches come back and the strip settles; the cucumbers wait for their timers.
        const double wait[] = {0, 1.2, 1.2, 1.2, 1.2, 1.2, 1.2, 1.2, 1.2, 1.2, 3.3, 0};
        // Step 11 returns with the steam still running, so the caller advances the clock itself.
        if (step < 11) h_->advance(wait[step]);
    }
}

std::vector<bool> FaceSpaTest::dispatch_switches() const {
    std::vector<bool> out;
    for (const auto& e : h_->events("touch_dispatch")) out.push_back(e["on"].as_bool());
    return out;
}

}  // namespace facespatest
