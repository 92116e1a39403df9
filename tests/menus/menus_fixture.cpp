/*
 * Turns harness calls into one-line steps for menu tests and reads the outcome back. Input helpers
 * step a frame after acting, so a test can check results at once. State comes from the director's
 * running scene, history from the recorded trace, so clearing the trace empties what the event
 * helpers return.
 */
#include "menus_fixture.h"

#include "app/game_state.h"
#include "app/scene_registry.h"
#include "engine/jni.h"

namespace menustest {

void MenusTest::start(engine::Scene* scene) {
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_NE(scene, nullptr);
    // Read before run_scene, which may change the answer.
    const bool first = engine::Director::get().running_scene() == nullptr;
    h_->run_scene(scene);
    if (!first) h_->frames(1);  // the replacement happens at the end of the frame
}

void MenusTest::start(const std::string& class_name) {
    ASSERT_TRUE(app::has_scene(class_name)) << class_name;
    start(app::find_scene(class_name));
}

void MenusTest::frames(int n) { h_->frames(n); }

void MenusTest::run(double seconds) { h_->advance(seconds); }

void MenusTest::tap(float x, float y) {
    h_->tap(x, y);
    frames(1);
}

void MenusTest::back_key() {
    h_->key_back();
    frames(1);
}

double MenusTest::now() const { return h_->time(); }

engine::Node* MenusTest::layer() const {
    engine::Scene* s = engine::Director::get().running_scene();
    // Null passes through the dynamic_cast in layer_as, so callers check one pointer for both no
    // scene and a wrong type.
    if (!s || s->children().empty()) return nullptr;
    return s->children().front();
}

std::string MenusTest::scene_class() const {
    engine::Scene* s = engine::Director::get().running_scene();
    return s ? s->scene_class() : "";
}

std::vector<engine::TraceEvent> MenusTest::events(const char* ev) const { return h_->events(ev); }

std::vector<engine::TraceEvent> MenusTest::host_calls(const std::string& method) const {
    std::vector<engine::TraceEvent> out;
    for (const auto& e : events("host"))
        if (e["method"].as_string() == method) out.push_back(e);
    return out;
}

std::vector<std::string> MenusTest::scenes() const {
    std::vector<std::string> out;
    for (const auto& e : events("scene")) out.push_back(e["class"].as_string());
    return out;
}

std::vector<std::string> MenusTest::missing_scenes() const {
    std::vector<std::string> out;
    for (const auto& e : events("scene_missing")) out.push_back(e["class"].as_string());
    return out;
}

void MenusTest::clear_trace() { h_->clear_trace(); }

engine::Vec2 centre_of(const engine::Node* node) {
    const engine::Rect r = node->bounding_box();
    return {r.mid_x(), r.mid_y()};
}

engine::Vec2 world_position(const engine::Node* node) {
    // A node's position is relative to its parent, so the parent does the converting; a root's
    // position is used as it is.
    return node->parent() ? node->parent()->convert_to_world_space(node->position()) : node->position();
}

}  // namespace menustest
